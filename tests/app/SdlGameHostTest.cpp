// Closing the game: the close request ends the loop, and whatever the game holds in memory
// at that moment is in the preference database afterwards, mid-quiz included.
#include "app/SdlGameHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/LayoutVerbs.h"
#include "app/MenuVerbs.h"
#include "app/Startup.h"
#include "app/QuizVerbs.h"
#include "app/ScriptDriver.h"
#include "core/AudioManager.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "platform/Drawables.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlServices.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "widgets/AlertOverlay.h"
#include "fixtures/ScratchDir.h"

namespace vexla::app {
namespace {

namespace fs = std::filesystem;

// The game on SDL's dummy video driver, without sound, its data in data.
std::unique_ptr<SdlGameHost> StartSilent(unsigned seed, const fs::path& data, std::string& error) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    AppOptions options;
    options.assetsDir = DefaultAssetsDirectory();
    options.seed = seed;
    SdlOptions sdl = ToSdlOptions(options, data.string(), true);
    sdl.audio = false;
    return SdlGameHost::Create(sdl, nullptr, &error);
}

TEST(SdlGameHost, ClosingMidQuizKeepsEverythingTheGameHeld) {
    const vexla::fixtures::ScratchDir scratch("vexla-close-mid-quiz");
    const fs::path data = scratch.path;

    std::string error;
    auto host = StartSilent(5, data, error);
    ASSERT_TRUE(host) << error;

    ScriptDriver driver(*host, 1.0f / 60);
    RegisterQuizVerbs(driver);
    ASSERT_TRUE(driver.LoadText("wait 2\nstart-quiz\nwait 2\nanswer right\nwait 0.3\nanswer wrong\nwait 0.05\n",
                                "quiz", &error))
        << error;
    ASSERT_TRUE(driver.Run(&error)) << error;

    // The window's close button, while answers are being judged.
    sdl::synthetic::Quit();
    host->Tick(1.0f / 60);
    EXPECT_TRUE(host->QuitRequested());
    // A write after the last tick, as a component going away might make: not yet committed.
    host->GetPlatform().Prefs().SetString("closingTest", "written after the last tick");
    const auto held = host->GetPlatform().Prefs().Entries();
    ASSERT_GT(held.size(), 3u);  // the quiz stored its progress
    host.reset();

    SqlitePreferenceStore reopened(PreferenceDatabasePath(data.string()));
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.Entries(), held);
}

// The window closed in the two seconds between a quiz's last answer and its sticker
// packet: the quiz's stickers were stored with its completion, so they are all there.
TEST(SdlGameHost, ClosingBetweenTheLastAnswerAndThePacketKeepsTheQuizsStickers) {
    const vexla::fixtures::ScratchDir scratch("vexla-close-before-packet");
    const fs::path data = scratch.path;

    std::string error;
    auto host = StartSilent(6, data, error);
    ASSERT_TRUE(host) << error;

    ScriptDriver driver(*host, 1.0f / 60);
    MenuVerbs menuVerbs(driver);
    RegisterQuizVerbs(driver);
    std::string script = "wait 2\nselect-pack animals\nstart-quiz\nwait 1.6\n";
    for (int i = 0; i < 10; ++i) script += "answer right\nwait 0.3\n";  // a first quiz asks 10
    ASSERT_TRUE(driver.LoadText(script, "quiz", &error)) << error;
    ASSERT_TRUE(driver.Run(&error)) << error;
    auto& prefs = host->GetPlatform().Prefs();
    ASSERT_EQ(prefs.GetInt("sequenceCompletionCount", 0), 1);
    ASSERT_NE(GameMenuView::instance, nullptr);
    EXPECT_NE(GameMenuView::instance->activeMenu, GameMenuViewID::STICKER_REVEAL) << "the packet is up already";

    sdl::synthetic::Quit();
    host->Tick(1.0f / 60);
    EXPECT_TRUE(host->QuitRequested());
    host.reset();

    SqlitePreferenceStore reopened(PreferenceDatabasePath(data.string()));
    EXPECT_EQ(reopened.GetInt("sequenceCompletionCount", 0), 1);
    EXPECT_EQ(reopened.GetInt("stickercollector_animals:completionCount", 0), 1);
    int owned = 0;
    for (const auto& [key, value] : reopened.Entries())
        if (key.rfind("stickercollector_animals_", 0) == 0 && value.rfind("1_", 0) == 0) ++owned;
    EXPECT_EQ(owned, 3);  // the first award of a pack: three new stickers
}

// The feedback address given on the command line is what "Send Feedback" hands over; the
// headless machine starts no browser, so the child is told the page cannot open.
TEST(SdlGameHost, FeedbackAddressFromTheCommandLineAndTheMessageWhenNothingOpensIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    const vexla::fixtures::ScratchDir scratch("vexla-feedback-url");
    const fs::path data = scratch.path;
    AppOptions options;
    options.assetsDir = DefaultAssetsDirectory();
    options.feedbackUrl = "https://school.example/feedback";
    SdlOptions sdl = ToSdlOptions(options, data.string(), true);
    sdl.audio = false;
    std::string error;
    auto host = SdlGameHost::Create(sdl, nullptr, &error);
    ASSERT_TRUE(host) << error;
    ApplySceneOptions(options);

    ScriptDriver driver(*host, 1.0f / 30);
    LayoutVerbs layoutVerbs(driver);
    MenuVerbs menuVerbs(driver);
    ASSERT_TRUE(driver.LoadText("wait 3\ntap privacyPolicyButton\n"
                                "expect-log Not opening file://\n"
                                "tap startButton\nwait 2.5\ntap feedbackButton\nwait 2.5\n"
                                "tap sendFeedbackButton\nexpect-log Not opening https://school.example/feedback\n"
                                "wait 0.5\n",
                                "feedback", &error))
        << error;
    ASSERT_TRUE(driver.Run(&error)) << error;
    EXPECT_FALSE(menuVerbs.ExpectationFailed());
    // One message for each address that did not open.
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 2);
    UIRegistryElement* message = UIRegistry::instance->GetElement("alertText2");
    ASSERT_NE(message, nullptr);
    std::string shown = message->GetNode().GetComponentInChildren<TextDrawable>()->text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, GameMenuView::kCannotOpenPageMessage);
    host.reset();
}

// The game opens its sound device after the title is up: the effects the scene asked for
// at start are silent until then and play once it is open.
TEST(SdlGameHost, SoundEffectsLoadedBeforeTheDeviceOpensPlayAfterIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const vexla::fixtures::ScratchDir scratch("vexla-deferred-sound");
    const fs::path data = scratch.path;
    AppOptions options;
    options.assetsDir = DefaultAssetsDirectory();
    SdlOptions sdl = ToSdlOptions(options, data.string(), true);
    sdl.deferSound = true;
    std::string error;
    auto host = SdlGameHost::Create(sdl, nullptr, &error);
    ASSERT_TRUE(host) << error;
    auto& audio = dynamic_cast<sdl::SdlAudio&>(host->GetPlatform().Audio());

    host->Tick(1.0f / 60);
    EXPECT_TRUE(host->RenderIfChanged());
    EXPECT_FALSE(audio.DeviceOpened());
    ASSERT_TRUE(AudioManager::instance);
    auto click = AudioManager::instance->GetClip("short_click");
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->handle);
    EXPECT_EQ(audio.Play(*click, 1, 1), 0);

    host->Sdl().OpenSound();
    ASSERT_TRUE(audio.Audible());
    EXPECT_GT(click->length, 0);
    const int id = audio.Play(*click, 1, 1);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(audio.IsPlaying(id));
    host.reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace vexla::app
