#pragma once
// The real main scene on the fake machine (the lessons' fixture), with the quiz engine at hand: what the
// progress bar, the letter particles and the Talk-and-Learn view need to run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/Instantiate.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "quiz/QuestionManager.h"
#include "scene/SceneBuilder.h"
#include "widgets/BasicButton.h"
#include "TestScreens.h"

namespace vexla::testing {

class LessonSceneTest : public ::testing::Test {
protected:
    FakePlatform platform;
    std::unique_ptr<Scene> scene;
    SceneNodes nodes;
    QuestionManager* quiz = nullptr;

    LessonSceneTest() {
        platform.screen.pixelSize = {600, 1000};
        platform.screen.dpi = 75;
        platform.resources.anyTextureSize = {100, 100};
        platform.audio.clipLengths["sounds/KRUV_small_pop"] = 0.2f;
    }

    void SetUp() override {
        scene = std::make_unique<Scene>(platform);
        nodes = SceneBuilder::Build(*scene);
        quiz = QuestionManager::instance;
        Tick();
    }

    // The scene built afresh on that screen, with the shipped keypad layouts.
    void BuildOn(const TestScreen& s) {
        scene.reset();
        if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
        platform.screen.pixelSize = s.pixels;
        platform.screen.dpi = s.dpi;
        platform.screen.safeArea = s.safeArea;
        LessonSceneTest::SetUp();
    }

    void Tick(int n = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene->Tick(dt);
    }
    void RunFor(float seconds, float dt = 1.0f / 60) { Tick(static_cast<int>(seconds / dt + 0.5f), dt); }

    // The volumes at which a sound was played, in order.
    std::vector<float> VolumesOf(const std::string& clip) const {
        std::vector<float> out;
        for (const auto& p : platform.audio.played)
            if (p.clip == clip) out.push_back(p.volume);
        return out;
    }

    static BasicButton* Button(std::string_view id) {
        UIRegistryElement* e = UIRegistry::instance ? UIRegistry::instance->GetElement(id) : nullptr;
        return e ? e->GetNode().GetComponent<BasicButton>() : nullptr;
    }
};

}  // namespace vexla::testing
