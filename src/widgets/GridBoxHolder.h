#pragma once
// Makes a grid box from an object template, sizes it in relative screen dimensions,
// colours it, and lets its owner (a button, an input area) refit it on resize.
#include <string>

#include "layout/AppliedValues.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"
#include "widgets/GridBoxFitStyle.h"

namespace vexla {

class GridBox;

class GridBoxHolder : public CustomBehaviour {
public:
    std::string boxTemplateId = "BasicGridBox";
    Vec2 screenDimsToFit;
    // Taken off the box size, per axis, in units, before fitting.
    Vec2 unitInset;
    // Border thickness as a relative distance: how round the corners look.
    float curveSize = 0.1f;
    Colour boxColour = Colour::White();
    Ref<GridBox> gridBox;
    GridBoxFitStyle fitStyle = GridBoxFitStyle::INSIDE;
    bool enforceMinimumInches = false;

    // First frame: generate and fit.
    void Start() override;
    // Applies again what changed since: another template makes the box anew; the size
    // fields refit it; boxColour colours it.
    void Update(float dt) override;

    // Clones the template once; later calls do nothing (a change of boxTemplateId after
    // that makes a new box in the next Update).
    void GenerateGridBox();
    void FitToScreen();
    void ApplyRelativeScreenDims(Vec2 screenDims, float curve);
    void ApplyColour(Colour colour);
    GridBox* GetGridBox() const { return gridBox.Get(); }

    bool* MinimumInchesFlag() override { return &enforceMinimumInches; }

private:
    bool generated = false;
    std::string generatedFrom;
    AppliedValues<Vec2, Vec2, float, GridBoxFitStyle, bool> appliedFit;
    AppliedValues<Colour> appliedColour;
};

}  // namespace vexla
