/*
 * Scales two text parts by one shared factor and sets them edge to edge from the left side of the
 * area. Start, new text and a screen resize all run the same fit; fades start separately, through
 * one conductor per part.
 */
#include "quizview/TalkAndLearnVisualHint.h"

#include <algorithm>

#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "tween/TweenConductor.h"

namespace vexla {

void TalkAndLearnVisualHint::Start() { FitToScreen(); }

void TalkAndLearnVisualHint::PopulateText(const std::string& left, const std::string& right) {
    if (TextDrawable* l = leftText.Get()) l->text = left;
    if (TextDrawable* r = rightText.Get()) r->text = right;
    FitToScreen();
}

void TalkAndLearnVisualHint::ShowLeft() {
    if (TweenConductor* c = leftConductor.Get()) c->Activate("fadeIn");
}

void TalkAndLearnVisualHint::ShowRight() {
    if (TweenConductor* c = rightConductor.Get()) c->Activate("fadeIn");
}

void TalkAndLearnVisualHint::OnScreenResize() { FitToScreen(); }

void TalkAndLearnVisualHint::FitToScreen() {
    Node* left = leftTextHolder.Get();
    Node* right = rightTextHolder.Get();
    TextDrawable* lt = leftText.Get();
    TextDrawable* rt = rightText.Get();
    if (!left || !right || !lt || !rt) return;
    // World bounds include the holders' scale, so each fit must measure from scale one; otherwise
    // the previous factor would distort the new one.
    left->localScale = Vec3::One();
    right->localScale = Vec3::One();
    const Vec2 area = ScreenManager::RelativePosToUnitPos(screenDimsToFit);
    const Rect lb = lt->WorldBounds(), rb = rt->WorldBounds();
    const float width = lb.w + rb.w, height = std::max(lb.h, rb.h);
    if (width <= 0 || height <= 0) return;
    const float s = std::min(area.x / width, area.y / height);
    left->localScale = {s, s, 1};
    right->localScale = {s, s, 1};
    const float wl = lt->WorldBounds().w, wr = rt->WorldBounds().w;
    // Positions are centres: in an area 8 wide, parts of 4 and 2 go to -2 and 1, and meet at 0.
    left->localPosition = {-area.x / 2 + wl / 2, 0, 0};
    right->localPosition = {-area.x / 2 + wl + wr / 2, 0, 0};
}

}  // namespace vexla
