#include "quizview/ProgressBarView.h"

#include "platform/Scene.h"
#include "quizview/ProgressBar.h"
#include "tween/Tween.h"
#include "widgets/GridBoxHolder.h"

namespace vexla {

void ProgressBarView::Awake() {
    if (!progressBar) progressBar = GetNode().GetComponentInChildren<ProgressBar>();
}

Vec3 ProgressBarView::GetWorldPositionOfTop() {
    const Vec3 origin = GetNode().WorldPosition();
    if (!progressBar) progressBar = GetNode().GetComponentInChildren<ProgressBar>();
    const ProgressBar* bar = progressBar.Get();
    if (!bar) return origin;
    const Vec3 top = bar->GetPositionOfTop();
    return {origin.x + top.x, origin.y + top.y, origin.z + top.z};
}

void ProgressBarView::OnScreenResize() {
    // The frame, and the track behind the fill.
    for (GridBoxHolder* box : GetNode().GetComponentsInChildren<GridBoxHolder>()) box->FitToScreen();
}

void ProgressBarView::OnDismissProgressBar() { ActivateTween("leave"); }

ProgressBarView* FindProgressBarViewOnScreen(Scene& scene) {
    const auto& all = scene.AllComponents();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* view = dynamic_cast<ProgressBarView*>(*it);
        if (!view || !view->IsAlive()) continue;
        const Tween* leave = view->GetTween("leave");
        if (leave && leave->activated) continue;
        return view;
    }
    return nullptr;
}

}  // namespace vexla
