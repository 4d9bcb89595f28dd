#pragma once
// A scripted machine for tests: screen size, dpi and safe area are set by the test,
// touches and keys are pushed by the test, random numbers are seeded, the preference
// store lives in memory, text is measured with fixed-width metrics and audio only
// records what was played.
#include "platform/Platform.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeBrowser.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDeviceInfo.h"
#include "platform/fake/FakeInput.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeRandom.h"
#include "platform/fake/FakeResources.h"
#include "platform/fake/FakeScreen.h"
#include "platform/fake/FakeScreenshots.h"
#include "platform/fake/FakeTextMetrics.h"
#include "platform/fake/MemoryPreferenceStore.h"

namespace vexla {

class FakePlatform : public Platform {
public:
    explicit FakePlatform(unsigned seed = 1) : random(seed) {}

    FakeScreen screen;
    FakeInput input;
    FakeKeyboard keyboard;
    FakeAudio audio;
    FakeResources resources;
    FakeTextMetrics text;
    FakeRandom random;
    FakeClock clock;
    FakeBrowser browser;
    FakeDeviceInfo device;
    FakeScreenshots screenshots;
    MemoryPreferenceStore prefs;
    // A store other than the in-memory one (e.g. to test a restart over one store).
    IPreferenceStore* prefsOverride = nullptr;

    IScreen& Screen() override { return screen; }
    IInput& Input() override { return input; }
    IOnScreenKeyboard& Keyboard() override { return keyboard; }
    IAudio& Audio() override { return audio; }
    IResources& Resources() override { return resources; }
    ITextMetrics& Text() override { return text; }
    IRandom& Random() override { return random; }
    IClock& Clock() override { return clock; }
    IBrowser& Browser() override { return browser; }
    IDeviceInfo& Device() override { return device; }
    IScreenshots& Screenshots() override { return screenshots; }
    IPreferenceStore& Prefs() override { return prefsOverride ? *prefsOverride : prefs; }
};

}  // namespace vexla
