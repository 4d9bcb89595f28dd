/*
 * Gives a component access to the parts that share its node and passes layout flags down its
 * subtree. Lookups are cached in Refs and repeated when a Ref no longer yields its target. Tween
 * requests go through TweenConductorBehaviour to the first behaviour on the node that acts as a
 * conductor; on a node without one they do nothing, or return null or false. The flag setters walk
 * the node tree instead and ask each behaviour for a pointer to its flag, null meaning it has
 * none.
 */
#include "layout/CustomBehaviour.h"

#include <algorithm>
#include <set>
#include <typeindex>

#include "layout/UIRegistryElement.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"

namespace vexla {

// For sx 2 and sy 3, OUTSIDE gives 3 on both axes, INSIDE gives 2 on both, and MATCH_PROPORTIONS
// gives 2 and 3, which distorts the content. z stays 1 in each case, and an unlisted style is
// treated as INSIDE.
Vec3 ScaleForFitStyle(FitStyle style, float sx, float sy) {
    switch (style) {
        case FitStyle::OUTSIDE: {
            const float s = std::max(sx, sy);
            return {s, s, 1};
        }
        case FitStyle::MATCH_PROPORTIONS: return {sx, sy, 1};
        case FitStyle::INSIDE:
        default: {
            const float s = std::min(sx, sy);
            return {s, s, 1};
        }
    }
}

// A miss is not remembered: the next call searches again, so a component added later is still
// found. A hit is kept for as long as the Ref yields it, even if an earlier match joins the node
// meanwhile.
template <class T>
T* CustomBehaviour::CachedOnNode(Ref<T>& cache) {
    if (T* c = cache.Get()) return c;
    T* found = GetNode().GetComponent<T>();
    cache = found;
    return found;
}

template <class T>
T* CustomBehaviour::CachedInChildren(Ref<T>& cache) {
    if (T* c = cache.Get()) return c;
    T* found = GetNode().GetComponentInChildren<T>();
    cache = found;
    return found;
}

TextDrawable* CustomBehaviour::GetTextDrawable() { return CachedInChildren(textDrawableCache); }
Drawable* CustomBehaviour::GetDrawable() { return CachedOnNode(drawableCache); }
SpriteDrawable* CustomBehaviour::GetSpriteDrawable() { return CachedOnNode(spriteDrawableCache); }
ClickArea* CustomBehaviour::GetClickArea() { return CachedOnNode(clickAreaCache); }
TweenConductor* CustomBehaviour::GetTweenConductor() {
    CustomBehaviour* conductor = TweenConductorBehaviour();
    return conductor ? conductor->AsTweenConductor() : nullptr;
}
UIRegistryElement* CustomBehaviour::GetUIRegistryElement() { return CachedOnNode(uiRegistryElementCache); }

// Returns the conductor as a CustomBehaviour because the tween calls here use methods reachable on
// that base; GetTweenConductor does the conversion.
CustomBehaviour* CustomBehaviour::TweenConductorBehaviour() {
    if (CustomBehaviour* c = tweenConductorCache.Get()) return c;
    for (CustomBehaviour* b : GetNode().GetComponents<CustomBehaviour>()) {
        if (b->AsTweenConductor()) {
            tweenConductorCache = b;
            return b;
        }
    }
    return nullptr;
}

Tween* CustomBehaviour::GetTween(std::string_view tweenId) {
    CustomBehaviour* conductor = TweenConductorBehaviour();
    return conductor ? conductor->ContainedTween(tweenId) : nullptr;
}

void CustomBehaviour::ActivateTween(std::string_view tweenId) {
    if (CustomBehaviour* conductor = TweenConductorBehaviour()) conductor->ActivateContainedTween(tweenId);
}

void CustomBehaviour::StopTween(std::string_view tweenId) {
    if (CustomBehaviour* conductor = TweenConductorBehaviour()) conductor->StopContainedTween(tweenId);
}

// False also covers a node without a conductor, so it does not prove that the tween has moved.
bool CustomBehaviour::TweenYetToMove(std::string_view tweenId) {
    CustomBehaviour* conductor = TweenConductorBehaviour();
    return conductor && conductor->ContainedTweenYetToMove(tweenId);
}

void CustomBehaviour::SetUIRegistryID(const std::string& identifier) {
    if (UIRegistryElement* e = GetUIRegistryElement()) e->identifier = identifier;
}

void CustomBehaviour::ApplyEnterTween(Vec2 startPos, Vec2 endPos) {
    if (CustomBehaviour* conductor = TweenConductorBehaviour())
        conductor->SetContainedTweenPath("enter", startPos, endPos, true);
}

void CustomBehaviour::ApplyLeaveTween(Vec2 startPos, Vec2 endPos) {
    if (CustomBehaviour* conductor = TweenConductorBehaviour())
        conductor->SetContainedTweenPath("leave", startPos, endPos, false);
}

void CustomBehaviour::SetZPosition(float zPos) { GetNode().localPosition.z = zPos; }

namespace {
// Depth-first over the node and its descendants, components in node order: the order in
// which GetComponentInChildren finds things.
template <class F>
void ForEachBehaviour(const Node& node, F&& f) {
    // A dead node hides its whole subtree, while a dead component is skipped alone.
    if (!node.IsAlive()) return;
    for (auto& c : node.Components())
        if (c->IsAlive())
            if (auto* b = dynamic_cast<CustomBehaviour*>(c.get())) f(*b);
    for (auto& child : node.Children()) ForEachBehaviour(*child, f);
}

// Writes the flag into the first component of each kind that has one.
template <class Flag>
void WriteFirstOfEachKind(const Node& node, bool value, Flag flagOf) {
    std::set<std::type_index> done;
    ForEachBehaviour(node, [&](CustomBehaviour& b) {
        bool* flag = flagOf(b);
        if (!flag) return;
        // Kind means the dynamic class. A behaviour without the flag has already returned, so it
        // does not use up its class's turn. With two of class A and one of class B, the first A
        // and the B are written and the second A keeps its value.
        if (!done.insert(std::type_index(typeid(b))).second) return;
        *flag = value;
    });
}
}  // namespace

void CustomBehaviour::AddEnterSound(const std::string& soundId, float volume) { SetTweenSound("enter", soundId, volume); }
void CustomBehaviour::AddLeaveSound(const std::string& soundId, float volume) { SetTweenSound("leave", soundId, volume); }
void CustomBehaviour::AddPulseSound(const std::string& soundId, float volume) { SetTweenSound("pulse", soundId, volume); }

void CustomBehaviour::SetTweenSound(std::string_view tweenId, const std::string& soundId, float volume) {
    if (CustomBehaviour* conductor = TweenConductorBehaviour()) conductor->SetContainedTweenSound(tweenId, soundId, volume);
}

void CustomBehaviour::ApplyMinimumInches(bool toState) {
    WriteFirstOfEachKind(GetNode(), toState, [](CustomBehaviour& b) { return b.MinimumInchesFlag(); });
}

void CustomBehaviour::ApplyPositionRelativeToBoundingBanners(bool toState) {
    WriteFirstOfEachKind(GetNode(), toState, [](CustomBehaviour& b) { return b.BoundingBannersFlag(); });
    // Unlike the pass above, this one writes to each behaviour found that offers a position
    // channel flag, so two of the same class both change.
    for (CustomBehaviour* b : GetNode().GetComponentsInChildren<CustomBehaviour>())
        if (bool* flag = b->PositionChannelBoundingBannersFlag()) *flag = toState;
}

}  // namespace vexla
