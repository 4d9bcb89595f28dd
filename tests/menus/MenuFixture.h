#pragma once
// The widget scene with what the menus stand on: a recording analytics service, the quiz
// engine, a sticker collection of ten packs "p0" … "p9" in that order (four stickers each;
// p0 and p1 open from the start, p2 opens at 3 distinct stickers), the menu controller,
// the table select view (tables 1 to 12) and the pack select view, all on the bus.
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
#include "menus/PackSelectView.h"
#include "menus/TableSelectView.h"
#include "platform/AnalyticsService.h"
#include "platform/fake/FakeAnalyticsService.h"
#include "quiz/QuestionManager.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/StickerTestSupport.h"

namespace vexla::testing {

class MenuTest : public WidgetTest {
protected:
    std::shared_ptr<FakeAnalyticsService> service = std::make_shared<FakeAnalyticsService>();
    GameMenuView* menu = nullptr;
    TableSelectView* tables = nullptr;
    PackSelectView* packs = nullptr;
    QuestionManager* quiz = nullptr;
    StickerCollectionManager* stickers = nullptr;

    void SetUp() override {
        service->checkMode = FakeAnalyticsService::CheckMode::Immediate;
        platform.SetAnalytics(service);
        WidgetTest::BuildScene();
        managers->AddComponent<AnalyticsManager>();
        quiz = managers->AddComponent<QuestionManager>();
        const auto packList = Packs(10, 4);
        platform.resources.texts[StickerCollectionManager::kDefaultSourceAsset] =
            MakeSource({.packs = packList, .automatic = {"p0", "p1"}, .thresholds = {3, 6, 9, 12, 15, 18, 21, 24}})
                .dump();
        platform.prefs.SetString(StickerCollectionManager::kOrderedPackIdsKey, "p0,p1,p2,p3,p4,p5,p6,p7,p8,p9");
        // The packs' pictures, so unlocked tiles show them.
        for (const auto& pack : packList) platform.resources.textureSizes["stickers/previews/" + pack.id + ".png"] = {256, 256};
        stickers = managers->AddComponent<StickerCollectionManager>();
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
        Node* packNode = Listener("PackSelectView");
        packs = packNode->AddComponent<PackSelectView>();
        packs->relativeScreenDimsToFit = {0.72f, 0.62f};
        packs->relativeScreenDimsForArrows = {0.13f, 0.13f};
        menu->packSelectView = packs;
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
