/*
 * Finds its progress bar among its children and gives particles a world-space target at the top of
 * the fill.
 */
#include "quizview/ProgressBarView.h"

#include "quizview/ProgressBar.h"
#include "widgets/GridBoxHolder.h"

namespace vexla {

void ProgressBarView::Awake() {
    if (!progressBar) progressBar = GetNode().GetComponentInChildren<ProgressBar>();
}

Vec3 ProgressBarView::GetWorldPositionOfTop() {
    const Vec3 origin = GetNode().WorldPosition();
    if (!progressBar) progressBar = GetNode().GetComponentInChildren<ProgressBar>();
    const ProgressBar* bar = progressBar.Get();
    // Without a bar the view's own position serves as the target.
    if (!bar) return origin;
    const Vec3 top = bar->GetPositionOfTop();
    // Plain addition holds as long as this node is neither rotated nor scaled.
    return {origin.x + top.x, origin.y + top.y, origin.z + top.z};
}

void ProgressBarView::OnScreenResize() {
    // The frame, and the track behind the fill.
    for (GridBoxHolder* box : GetNode().GetComponentsInChildren<GridBoxHolder>()) box->FitToScreen();
}

void ProgressBarView::OnDismissProgressBar() { ActivateTween("leave"); }

}  // namespace vexla
