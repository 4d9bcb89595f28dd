// libasound's complaints go to the log, not to the terminal.
#include "platform/sdl/SdlAlsaMessages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlServices.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "SdlTestSupport.h"

using namespace vexla;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVariable {
public:
    EnvVariable(const char* name, const char* value) : name(name) {
        // The value is copied into a string before setenv, because the pointer from getenv may not
        // survive a change of the variable.
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value, 1);
    }
    // An empty optional means the variable was not set, so it is removed again rather than left as
    // an empty string.
    ~EnvVariable() {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

TEST(SdlAlsaMessages, AlsaErrorsAreTakenInsteadOfPrinted) {
    if (!sdl::CaptureAlsaMessages()) GTEST_SKIP() << "no libasound on this machine";
    // Opening a library that is already loaded gives the same copy, so a handler set in it also
    // sees the call below.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    ASSERT_TRUE(alsa);
    using PcmOpen = int (*)(void**, const char*, int, int);
    auto open = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_TRUE(open);
    // Drops lines left from earlier calls, so that the last line taken below comes from this open.
    sdl::TakeAlsaMessages();

    void* pcm = nullptr;
    ::testing::internal::CaptureStderr();
    EXPECT_LT(open(&pcm, "vexla_no_such_device", 0, 0), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const auto taken = sdl::TakeAlsaMessages();
    ASSERT_FALSE(taken.lines.empty());
    EXPECT_NE(taken.lines.back().find("vexla_no_such_device"), std::string::npos) << taken.lines.back();
    EXPECT_TRUE(sdl::TakeAlsaMessages().lines.empty());  // each line is taken once
    dlclose(alsa);
}

// The variables must be set before Create, which is where the sound device is tried. A missing
// device must not make Create fail: the platform comes up, only not audible.
TEST(SdlAlsaMessages, NoSoundDeviceIsOneLogLineAndNothingOnStderr) {
    EnvVariable video("SDL_VIDEODRIVER", "dummy");
    EnvVariable audio("SDL_AUDIODRIVER", "alsa");
    EnvVariable device("AUDIODEV", "vexla_no_such_device");  // no machine has this one
    vexla::testing::TempDir data, assets;
    SdlOptions o;
    o.headless = true;
    o.size = {100, 100};
    o.dataDir = data.path;
    o.assetsDir = assets.path;
    o.audio = true;

    LogCapture log;
    ::testing::internal::CaptureStderr();
    std::string error;
    auto p = SdlPlatform::Create(o, std::make_unique<SqlitePreferenceStore>(data / "prefs.sqlite3"), &error);
    // The capture ends before the first assertion, so a failure message still reaches the real
    // stderr.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(dynamic_cast<sdl::SdlAudio&>(p->Audio()).Audible());
    EXPECT_EQ(log.Count("No sound device"), 1u);
    // The summary line can only be expected where libasound's messages can be captured; elsewhere
    // the single "No sound device" line is all there is.
    if (sdl::CaptureAlsaMessages()) {
        EXPECT_TRUE(log.Contains("ALSA reported")) << log.Lines().back();
    }
    // "ALSA lib" starts the lines libasound prints by itself; none may be copied raw into the log.
    EXPECT_EQ(log.Count("ALSA lib"), 0u);
}

}  // namespace
