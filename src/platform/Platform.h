#pragma once
// The services the game needs from the machine. platform/sdl/ implements them on SDL2,
// platform/fake/ implements them for tests. Nothing else talks to the machine.
#include <memory>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/IAudio.h"
#include "platform/IBrowser.h"
#include "platform/IClock.h"
#include "platform/IDeviceInfo.h"
#include "platform/IInput.h"
#include "platform/IOnScreenKeyboard.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRandom.h"
#include "platform/IResources.h"
#include "platform/IScreen.h"
#include "platform/IScreenshots.h"
#include "platform/ITextMetrics.h"
#include "platform/Touch.h"

namespace vexla {

class IAnalyticsService;  // platform/AnalyticsService.h

// ---- The whole platform ----------------------------------------------------------------
class Platform {
public:
    Platform();
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The platform the game runs on (the last one made and still alive).
    static Platform& Current();
    static bool HasCurrent();

    virtual IScreen& Screen() = 0;
    virtual IInput& Input() = 0;
    virtual IOnScreenKeyboard& Keyboard() = 0;
    virtual IAudio& Audio() = 0;
    virtual IResources& Resources() = 0;
    virtual ITextMetrics& Text() = 0;
    virtual IRandom& Random() = 0;
    virtual IClock& Clock() = 0;
    virtual IBrowser& Browser() = 0;
    virtual IDeviceInfo& Device() = 0;
    virtual IScreenshots& Screenshots() = 0;
    virtual IPreferenceStore& Prefs() = 0;

    // The analytics service client; none until one is installed (analytics off).
    IAnalyticsService* Analytics() const { return analytics.get(); }
    void SetAnalytics(std::shared_ptr<IAnalyticsService> service) { analytics = std::move(service); }

private:
    std::shared_ptr<IAnalyticsService> analytics;
};

}  // namespace vexla
