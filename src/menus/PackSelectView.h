#pragma once
// The pages of sticker packs in pack select: packCount tiles per page laid out under the
// prompt, an arrow at each side to turn the page, and the page kept between visits (also
// across quizzes). The menu controller builds the frame around it and handles the moves
// between views; this view owns the tiles and the arrows.
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "layout/GridDefinition.h"
#include "platform/Ref.h"

namespace vexla {

class PackSelectTile;
class PageTurnArrow;

class PackSelectView : public CustomBehaviour {
public:
    static PackSelectView* instance;

    int packCount = 4;
    int pageIndex = 0;
    // The tiles' area before the top banner is taken off.
    Vec2 relativeScreenDimsToFit{0.72f, 0.62f};
    Vec2 relativeScreenDimsForArrows{0.13f, 0.13f};
    // Centre of the tiles' area before the top banner shift.
    Vec2 viewCentrePos{0, 0};
    std::vector<Ref<PackSelectTile>> packSelectTiles;
    // Gap taken off each side of a grid cell, in units, before a tile is fitted to it.
    float unitInset = 0.1f;
    Ref<PageTurnArrow> leftArrow;
    Ref<PageTurnArrow> rightArrow;
    // The last grid computed, kept only to look at while debugging.
    GridDefinition DEBUG_gridDef;

    void Awake() override;
    void OnDestroy() override;
    ~PackSelectView() override;

    // Sends the tiles on screen away and brings in the page pageIndex from fromSide
    // (−1 left, 1 right), the first tile after delay.
    void GeneratePage(int fromSide, float delay);
    void GeneratePageTurnArrows();
    void PositionPackSelectTiles();
    void FitToScreen();
    // The tiles on screen leave towards toSide, the first after delay.
    void DismissPage(int toSide, float delay);
    void DismissArrows();
    int GetTotalPages() const;
    void UpdatePageTurnVisibility();
    void TurnPage(int direction);

    void OnPageTurnPressed(const std::string& direction);
    void OnSelectPack(const std::string& packId);
    void OnScreenResize() { FitToScreen(); }

    // The tile on screen showing that pack, or nothing.
    PackSelectTile* TileForPack(const std::string& packId) const;

    VEXLA_MESSAGES(PackSelectView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnPageTurnPressed),
        VEXLA_EVENT_HANDLER(OnSelectPack),
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    // Centre and size of the tiles' area: viewCentrePos shifted down by half the top banner
    // and relativeScreenDimsToFit less its height, kept between the prompt and the strip.
    void LayoutArea(Vec2& centre, Vec2& dims) const;
    // The arrows sit level with the tiles' centre.
    Vec2 LayoutCentre() const;
    // The arrows' width on screen, raised to the touch size.
    float ArrowWidth() const;
};

}  // namespace vexla
