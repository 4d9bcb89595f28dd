#pragma once
// The widget scene with what the menus stand on: a recording analytics service, the quiz
// engine, the menu controller and the table select view (tables 1 to 12), all on the bus.
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "core/EventManager.h"
#include "fixtures/SceneFixture.h"
#include "layout/EnforceRelativeScreenPosition.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "menus/TableSelectView.h"
#include "platform/AnalyticsService.h"
#include "platform/fake/FakeAnalyticsService.h"
#include "quiz/QuestionManager.h"

namespace vexla::testing {

class MenuTest : public WidgetTest {
protected:
    std::shared_ptr<FakeAnalyticsService> service = std::make_shared<FakeAnalyticsService>();
    GameMenuView* menu = nullptr;
    TableSelectView* tables = nullptr;
    QuestionManager* quiz = nullptr;

    void SetUp() override {
        service->checkMode = FakeAnalyticsService::CheckMode::Immediate;
        platform.SetAnalytics(service);
        WidgetTest::BuildScene();
        managers->AddComponent<AnalyticsManager>();
        quiz = managers->AddComponent<QuestionManager>();
        Node* menuNode = Listener("GameMenuView");
        menu = menuNode->AddComponent<GameMenuView>();
        menu->promptBannerHeights = {{GameMenuViewID::NONE, 0.12f}};
        // The school-code input hangs from anchor 1, its heading stops at anchor 2.
        Node* anchorNode = menuNode->CreateChild("LowerAnchors");
        anchorNode->AddComponent<EnforceRelativeScreenPosition>()->screenPosition = {0, -0.5f};
        auto* anchors = anchorNode->AddComponent<InchRelativeAnchorHolder>();
        anchors->offsets = {0, 1.5f, 2};
        menu->lowerAnchorHolder = anchors;
        Node* tableNode = Listener("TableSelectView");
        tables = tableNode->AddComponent<TableSelectView>();
        tables->sourceTables = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        tables->relativeScreenDims = {0.9f, 0.6f};
        menu->tableSelectView = tables;
        Tick();
    }

    static bool Exists(const std::string& id) { return UIRegistry::instance->GetElement(id) != nullptr; }
    static size_t CountOf(const std::string& id) {
        size_t n = 0;
        for (auto& e : UIRegistry::instance->elements)
            if (e && e->identifier == id) ++n;
        return n;
    }
    // The screen names sent so far, in order.
    std::vector<std::string> ScreenViews() const {
        std::vector<std::string> out;
        for (const auto* r : service->Events(IAnalyticsService::kScreenViewEvent))
            if (const auto* p = r->Param(IAnalyticsService::kScreenNameParameter); p && p->Text()) out.push_back(*p->Text());
        return out;
    }
    void Fire(std::string_view name) {
        EventManager::FireEvent(name);
        Tick();
    }
    // Fires the request and lets the view's elements slide in.
    void Show(std::string_view request) {
        Fire(request);
        Run(2);
    }
};

}  // namespace vexla::testing
