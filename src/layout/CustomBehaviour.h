#pragma once
// The base of every view component: cached lookups of what sits on its node, and the
// conveniences that views use all the time (the "enter", "leave" and "pulse" tweens,
// minimum touch sizes and bounding-banner layout for a whole subtree).
//
// Fields and the first frame: a view may set a component's public fields at any time,
// before or after its first frame. What a component reads from its fields on its first
// frame it applies again, in the Update of a later frame, whenever a field has changed
// since it was last applied (a button's text or colours, a box's size or template, a
// sprite or text fitter's box, a pinned screen position, a text input's colour or text);
// the Apply... operations take effect at once. A component that reads a field only in Start breaks this: remember what was
// applied (AppliedValues.h) and re-apply in Update when it differs.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Ref.h"

namespace vexla {

class ClickArea;
class Drawable;
class SpriteDrawable;
class TextDrawable;
class UIRegistryElement;
// Of the layers above: the tween layer answers the tween hooks below; the getters of the
// widget types are templates, complete only where they are called.
class Tween;
class TweenConductor;
class GridBoxHolder;
class RespondToClick;

// How a sprite (or text) meets a target box: sx and sy are box ÷ own size per axis.
enum class FitStyle {
    INSIDE = 0,             // uniform min(sx, sy): it fits inside the box
    OUTSIDE = 1,            // uniform max(sx, sy): it covers the box
    MATCH_PROPORTIONS = 2,  // (sx, sy): stretched to the box
};

// The node scale for a fit style, z always 1.
Vec3 ScaleForFitStyle(FitStyle style, float sx, float sy);

// A part of a panel, as fractions of the panel's size.
struct Bounds {
    Vec2 centre;
    Vec2 size;
};

class CustomBehaviour : public Component {
public:
    // ---- Cached lookups: the cached object while it lives, else looked up again ----
    // (GetNode, the component's own node, comes from Component.)
    // Node, then descendants depth-first.
    TextDrawable* GetTextDrawable();
    // The node's own drawable (sprite or text), whose world bounds the fitting measures.
    Drawable* GetDrawable();
    SpriteDrawable* GetSpriteDrawable();
    ClickArea* GetClickArea();
    TweenConductor* GetTweenConductor();
    UIRegistryElement* GetUIRegistryElement();
    // Node, then descendants depth-first. Templates so that the widget types need only be
    // complete where these are called.
    template <class T = GridBoxHolder>
    T* GetGridBoxHolder() {
        if (auto* c = dynamic_cast<T*>(gridBoxHolderCache.Get())) return c;
        T* found = GetNode().GetComponentInChildren<T>();
        gridBoxHolderCache = static_cast<Component*>(found);
        return found;
    }
    // The node itself.
    template <class T = RespondToClick>
    T* GetRespondToClick() {
        if (auto* c = dynamic_cast<T*>(respondToClickCache.Get())) return c;
        T* found = GetNode().GetComponent<T>();
        respondToClickCache = static_cast<Component*>(found);
        return found;
    }

    // ---- Conveniences ----
    // The conductor's tween of that identifier, or nothing.
    Tween* GetTween(std::string_view tweenId);
    // Activates that tween directly (nothing when there is none).
    void ActivateTween(std::string_view tweenId);
    // Stops that tween where it is, without completion (nothing when there is none).
    void StopTween(std::string_view tweenId);
    // Whether that tween is still to move the node: it starts by itself on its first
    // frame, or it runs and still waits out its delay. False when there is none.
    bool TweenYetToMove(std::string_view tweenId);
    // The identifier under which the UI registry finds this node's element.
    void SetUIRegistryID(const std::string& identifier);
    // Start and end of the "enter" tween's position channel; initialises it at once when
    // it has initialiseOnStart (the node goes to the start position).
    void ApplyEnterTween(Vec2 startPos, Vec2 endPos);
    void ApplyLeaveTween(Vec2 startPos, Vec2 endPos);
    void SetZPosition(float zPos);
    void AddEnterSound(const std::string& soundId, float volume);
    void AddLeaveSound(const std::string& soundId, float volume);
    void AddPulseSound(const std::string& soundId, float volume);
    // Writes the flag into the first component of each kind (see MinimumInchesFlag) on
    // the node or, depth-first, below it. Nothing is refitted now.
    void ApplyMinimumInches(bool toState);
    // The same for the bounding-banner flag of the fitters, and for the position channel
    // of every tween on the node and below.
    void ApplyPositionRelativeToBoundingBanners(bool toState);

    // ---- Hooks for the components of later layers ----
    // The flag ApplyMinimumInches writes on this kind of component (buttons, grid box
    // holders, sprite and text fitters), or nothing.
    virtual bool* MinimumInchesFlag() { return nullptr; }
    // The flag ApplyPositionRelativeToBoundingBanners writes (sprite and text fitters).
    virtual bool* BoundingBannersFlag() { return nullptr; }
    // Runs on every component of an element's node when the UI registry dismisses the
    // element, after its "leave" tween started: click responders switch themselves off
    // and buttons disable their click here.
    virtual void OnDismissedByUIRegistry() {}

    // ---- Hooks the tween layer answers ----
    // Tweens are components of this base, so this layer cannot know their types: the
    // conveniences above reach a node's tweens through its conductor, which answers these
    // for its tweens by identifier (nothing when it has none of that identifier). Every
    // other component answers nothing.
    virtual TweenConductor* AsTweenConductor() { return nullptr; }
    virtual Tween* ContainedTween(std::string_view /*tweenId*/) { return nullptr; }
    virtual void ActivateContainedTween(std::string_view /*tweenId*/) {}
    virtual void StopContainedTween(std::string_view /*tweenId*/) {}
    virtual bool ContainedTweenYetToMove(std::string_view /*tweenId*/) { return false; }
    // Sets the position channel's start and end; with initialise, initialises the tween at
    // once when it has initialiseOnStart.
    virtual void SetContainedTweenPath(std::string_view /*tweenId*/, Vec2 /*startPos*/, Vec2 /*endPos*/,
                                       bool /*initialise*/) {}
    virtual void SetContainedTweenSound(std::string_view /*tweenId*/, const std::string& /*soundId*/,
                                        float /*volume*/) {}
    // A tween answers with its position channel's bounding-banner flag.
    virtual bool* PositionChannelBoundingBannersFlag() { return nullptr; }

private:
    template <class T>
    T* CachedOnNode(Ref<T>& cache);
    template <class T>
    T* CachedInChildren(Ref<T>& cache);
    // The node's first tween conductor, as the component it is.
    CustomBehaviour* TweenConductorBehaviour();
    void SetTweenSound(std::string_view tweenId, const std::string& soundId, float volume);

    Ref<TextDrawable> textDrawableCache;
    Ref<Drawable> drawableCache;
    Ref<SpriteDrawable> spriteDrawableCache;
    Ref<ClickArea> clickAreaCache;
    Ref<CustomBehaviour> tweenConductorCache;
    Ref<UIRegistryElement> uiRegistryElementCache;
    Ref<Component> gridBoxHolderCache;
    Ref<Component> respondToClickCache;
};

}  // namespace vexla
