/*
 * Clones a box template under its own node and keeps the clone fitted and coloured as the public
 * fields change. Start generates and fits; Update compares the fields with the values last applied
 * and redoes what differs. FitToScreen and ApplyColour record what they apply, so a direct call is
 * not repeated by the next Update.
 */
#include "widgets/GridBoxHolder.h"

#include "core/PrefabManager.h"
#include "layout/ScreenManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "widgets/AssignGridBoxSprites.h"
#include "widgets/GridBox.h"

namespace vexla {

void GridBoxHolder::Start() {
    GenerateGridBox();
    FitToScreen();
}

void GridBoxHolder::Update(float) {
    if (generated && boxTemplateId != generatedFrom) {
        if (GridBox* old = gridBox.Get()) GetScene().Destroy(&old->GetNode());
        // Both gridBox and generated must be cleared first, because GenerateGridBox returns early
        // while either is set.
        gridBox.Reset();
        generated = false;
        GenerateGridBox();
        FitToScreen();
    }
    if (appliedFit.Changed(screenDimsToFit, unitInset, curveSize, fitStyle, enforceMinimumInches)) FitToScreen();
    if (appliedColour.Changed(boxColour)) ApplyColour(boxColour);
}

void GridBoxHolder::GenerateGridBox() {
    if (generated || gridBox) return;
    // Set before anything can fail, so a missing manager or template is logged once and not tried
    // again until boxTemplateId changes.
    generated = true;
    generatedFrom = boxTemplateId;
    if (!PrefabManager::instance) {
        LogError("GridBoxHolder: no PrefabManager to make the box " + boxTemplateId);
        return;
    }
    Node* clone = PrefabManager::instance->Instantiate(boxTemplateId, &GetNode());
    if (!clone) {
        LogError("GridBoxHolder: no object template named " + boxTemplateId);
        return;
    }
    gridBox = clone->GetComponent<GridBox>();
    if (auto* assign = clone->GetComponent<AssignGridBoxSprites>()) assign->Apply();
    if (GridBox* box = gridBox.Get()) box->ApplyColour(boxColour);
}

void GridBoxHolder::FitToScreen() {
    appliedFit.Remember(screenDimsToFit, unitInset, curveSize, fitStyle, enforceMinimumInches);
    GridBox* box = gridBox.Get();
    if (!box) return;
    // The minimum and the inset work in units, so the size goes to units and back; the inset comes
    // off last.
    Vec2 size = ScreenManager::RelativePosToUnitPos(screenDimsToFit);
    if (enforceMinimumInches) size = ScreenManager::BoundUnitDimsForMinInches(size);
    size = ScreenManager::UnitPosToRelativePos(size - unitInset);
    if (fitStyle == GridBoxFitStyle::AROUND) box->FitAroundScreenRelativeSize(size, curveSize);
    else box->FitInsideScreenRelativeSize(size, curveSize);
}

void GridBoxHolder::ApplyRelativeScreenDims(Vec2 screenDims, float curve) {
    screenDimsToFit = screenDims;
    curveSize = curve;
    FitToScreen();
}

void GridBoxHolder::ApplyColour(Colour colour) {
    boxColour = colour;
    appliedColour.Remember(colour);
    if (GridBox* box = gridBox.Get()) box->ApplyColour(colour);
}

}  // namespace vexla
