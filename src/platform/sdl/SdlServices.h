#pragma once
// The services of the SDL machine, one header each; this one includes them all. SDL types
// are only declared in them, so the backend's tests can reach the concrete classes without
// SDL headers.
#include "platform/sdl/RendererLife.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlDeviceInfo.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/SdlRandom.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlResources.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlScreenshots.h"
#include "platform/sdl/SdlSyntheticEvents.h"
#include "platform/sdl/SdlTextMetrics.h"
