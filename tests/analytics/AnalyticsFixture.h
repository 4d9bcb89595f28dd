#pragma once
// A fake machine with a recording analytics service and the scene's managers node
// (event bus, listener registration, analytics manager).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "core/EventManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakeAnalyticsService.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {

// The value of a recorded parameter, by kind; fails the test when absent or of another kind.
inline std::string TextParam(const FakeAnalyticsService::Record& r, const std::string& name) {
    const auto* p = r.Param(name);
    EXPECT_TRUE(p && p->Text()) << name << " missing or not text";
    return p && p->Text() ? *p->Text() : std::string("<absent>");
}
inline long long IntParam(const FakeAnalyticsService::Record& r, const std::string& name) {
    const auto* p = r.Param(name);
    EXPECT_TRUE(p && p->Integer()) << name << " missing or not integer";
    return p && p->Integer() ? *p->Integer() : -999999;
}
inline double FloatParam(const FakeAnalyticsService::Record& r, const std::string& name) {
    const auto* p = r.Param(name);
    EXPECT_TRUE(p && p->Float()) << name << " missing or not float";
    return p && p->Float() ? *p->Float() : -999999.0;
}

class AnalyticsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    std::shared_ptr<FakeAnalyticsService> service = std::make_shared<FakeAnalyticsService>();
    std::unique_ptr<Scene> scene;
    Node* managers = nullptr;
    AnalyticsManager* analytics = nullptr;
    AnalyticsQuizValues quiz;
    std::string selectedPack = "animals";

    void SetUp() override { platform.SetAnalytics(service); }

    // Builds the scene; with `ready` the service's check completes at once.
    void Boot(bool ready = true) {
        service->checkMode = ready ? FakeAnalyticsService::CheckMode::Immediate : FakeAnalyticsService::CheckMode::Manual;
        scene = std::make_unique<Scene>(platform);
        managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        analytics = managers->AddComponent<AnalyticsManager>();
        analytics->quizValuesSource = [this] { return quiz; };
        analytics->selectedPackSource = [this] { return selectedPack; };
    }

    // Ends the scene (as at the end of a run); the store stays.
    void Shutdown() {
        scene.reset();
        analytics = nullptr;
        managers = nullptr;
    }

    void Tick(float dt = 0.1f, int count = 1) {
        for (int i = 0; i < count; ++i) scene->Tick(dt);
    }
};

}  // namespace vexla::testing
