#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace vexla {

namespace {

struct Collected {
    DrawItem item;
    float z;
};

bool DrawsSomething(const SpriteDrawable& s) { return s.sprite && s.sprite->texture && s.tint.a > 0; }
bool DrawsSomething(const TextDrawable& t) { return !t.text.empty() && t.colour.a > 0; }

// The drawables of the active tree, in tree order.
void Collect(const Node& node, std::vector<Collected>& out) {
    if (!node.IsAlive() || !node.IsActiveSelf()) return;
    bool haveTransform = false;
    DrawItem base;
    for (const auto& c : node.Components()) {
        if (!c->IsAlive()) continue;
        const auto* sprite = dynamic_cast<const SpriteDrawable*>(c.get());
        const auto* text = sprite ? nullptr : dynamic_cast<const TextDrawable*>(c.get());
        if (sprite ? !sprite->visible || !DrawsSomething(*sprite) : !text || !text->visible || !DrawsSomething(*text))
            continue;
        if (!haveTransform) {
            base.position = node.WorldPosition();
            base.scale = node.WorldScale();
            base.rotation = node.WorldRotation();
            haveTransform = true;
        }
        DrawItem item = base;
        item.sprite = sprite;
        item.text = text;
        out.push_back({item, base.position.z});
    }
    for (const auto& child : node.Children()) Collect(*child, out);
}

bool Placed(const DrawItem& item) {
    for (const float v : {item.position.x, item.position.y, item.position.z, item.scale.x, item.scale.y, item.rotation})
        if (!std::isfinite(v)) return false;
    return true;
}

// Whether the item certainly draws nothing on screen. The backend places texts by its own
// font metrics and rounds edges to pixels, so the drawable's bounds get a wide margin:
// only what lies well outside the view is left out.
bool WellOutside(const DrawItem& item, const Rect& view) {
    const Rect b = item.sprite ? item.sprite->WorldBounds() : item.text->WorldBounds();
    const float mx = b.w / 2 + view.w / 100, my = b.h / 2 + view.h / 100;
    return b.x + b.w + mx < view.x || b.x - mx > view.x + view.w || b.y + b.h + my < view.y ||
           b.y - my > view.y + view.h;
}

// 64-bit FNV-1a.
class Digest {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(Vec2 v) { Value(v.x), Value(v.y); }
    void Add(Vec3 v) { Value(v.x), Value(v.y), Value(v.z); }
    void Add(const Colour& c) { Value(c.r), Value(c.g), Value(c.b), Value(c.a); }
    void Add(const Rect& r) { Value(r.x), Value(r.y), Value(r.w), Value(r.h); }
    uint64_t hash = 14695981039346656037ull;
};

}  // namespace

DrawList DrawList::Build(const Scene& scene) {
    DrawList list;
    list.screenPixels = scene.GetPlatform().Screen().PixelSize();
    list.camera = scene.MainCamera();
    if (!list.camera) return list;
    list.background = list.camera->backgroundColour;

    std::vector<Collected> collected;
    Collect(scene.Root(), collected);
    std::stable_sort(collected.begin(), collected.end(), [](const Collected& a, const Collected& b) { return a.z > b.z; });
    const Rect view = list.camera->WorldView();
    list.items.reserve(collected.size());
    for (const Collected& c : collected) {
        // Something placed at no number at all (a lift or a tween fed a value beyond a
        // float's range) is not drawn, and said once: no renderer can place it.
        if (!Placed(c.item)) {
            static bool reported = false;
            if (!std::exchange(reported, true))
                LogError("A drawable of " +
                         (c.item.sprite ? c.item.sprite->GetNode().name : c.item.text->GetNode().name) +
                         " has a position, scale or turn that is not a number: not drawn");
            continue;
        }
        if (!WellOutside(c.item, view)) list.items.push_back(c.item);
    }
    return list;
}

namespace {

// How a sprite lands on screen, to whole pixels, as the renderer places it: an unrotated
// sprite by its rounded edges; a turned one by its rounded pivot and size and its angle in
// steps that move its farthest point by about a pixel. Slow movement then changes the
// signature only when the picture would change visibly.
void AddPlacement(Digest& d, const Camera& camera, const DrawItem& item) {
    const float upp = camera.UnitsPerPixel();
    if (!(upp > 0)) {
        d.Add(item.position), d.Add(item.scale), d.Value(item.rotation);
        return;
    }
    const Rect local = item.sprite->LocalBounds();
    const Vec2 pivot = camera.WorldToScreen(item.position.xy());
    const float x0 = local.x * item.scale.x / upp, x1 = (local.x + local.w) * item.scale.x / upp;
    const float y0 = local.y * item.scale.y / upp, y1 = (local.y + local.h) * item.scale.y / upp;
    auto whole = [](float v) { return static_cast<long long>(std::lround(std::clamp(v, -1e9f, 1e9f))); };
    d.Value(item.position.z);
    d.Value(item.scale.x < 0), d.Value(item.scale.y < 0);
    const float turn = std::fmod(item.rotation, 360.0f);
    if (std::fabs(turn) < 1e-3f || std::fabs(std::fabs(turn) - 360.0f) < 1e-3f) {
        d.Value(whole(pivot.x + std::min(x0, x1))), d.Value(whole(pivot.x + std::max(x0, x1)));
        d.Value(whole(pivot.y + std::min(y0, y1))), d.Value(whole(pivot.y + std::max(y0, y1)));
        return;
    }
    d.Value(whole(pivot.x)), d.Value(whole(pivot.y));
    d.Value(whole(std::fabs(x1 - x0))), d.Value(whole(std::fabs(y1 - y0)));
    // Half its longer side: the tip of a turning hand, the rim of a turning disc or burst
    // (whose square's corners are clear).
    const float reach = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) / 2;
    const float step = reach > 1 ? 57.29578f / reach : 1.0f;  // degrees per pixel there
    d.Value(whole(turn / step));
}

}  // namespace

uint64_t DrawList::Signature() const { return Digested(false); }

uint64_t DrawList::ExactSignature() const { return Digested(true); }

uint64_t DrawList::Digested(bool exact) const {
    Digest d;
    d.Add(screenPixels);
    d.Value(camera != nullptr);
    d.Add(background);
    if (camera) {
        d.Add(camera->GetNode().WorldPosition());
        d.Value(camera->orthographicSize);
    }
    for (const DrawItem& item : items) {
        if (const SpriteDrawable* s = item.sprite) {
            d.Value('s');
            if (camera && !exact)
                AddPlacement(d, *camera, item);
            else
                d.Add(item.position), d.Add(item.scale), d.Value(item.rotation);
            d.Value(s->sprite->texture.get());
            d.Add(s->sprite->rect);
            d.Add(s->sprite->pivot);
            d.Value(s->sprite->pixelsPerUnit);
            d.Add(s->tint);
        } else {
            const TextDrawable* t = item.text;
            d.Value('t');
            d.Add(item.position);
            d.Add(item.scale);
            d.Value(item.rotation);
            d.Text(t->text);
            d.Text(t->font);
            d.Value(t->fontSize);
            d.Add(t->colour);
            d.Value(t->alignment);
        }
    }
    return d.hash;
}

}  // namespace vexla
