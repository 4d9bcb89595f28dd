/*
 * Takes a snapshot of the running game for the checks and for choosing the next step. Observe
 * reads the view and question from the managers' instances, walks the scene's click areas and
 * keeps those a tap at their centre would hit, then builds a draw list to see what is on screen
 * and who owns it. FrameWatch supplies what one look cannot know, stillness and idle time, and
 * must have been fed each frame before; without it those values stay zero. The pieces are last
 * condensed into a state string, and Describe prints the same snapshot for people.
 */
#include "Observe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "app/GameHost.h"
#include "app/MenuVerbs.h"
#include "app/QuizVerbs.h"
#include "core/EventManager.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/DrawList.h"
#include "platform/Drawables.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "quiz/QuestionManager.h"
#include "quizview/KeypadButton.h"
#include "stickers/StickerCollectionManager.h"

namespace vexla::explorer {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The format has to take doubles; the result is cut at 63 characters.
std::string Format(const char* format, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The driver's own tap ids of the elements on screen, by click area.
std::unordered_map<const ClickArea*, std::string> DriverTargets() {
    // First collects every id the driver might know in this situation, then keeps those that lead
    // to a click area now.
    std::vector<std::string> ids = {"leftArrow", "rightArrow", "packet"};
    for (int table = 1; table <= 12; ++table) ids.push_back("table:" + std::to_string(table));
    if (const StickerCollectionManager* collection = StickerCollectionManager::instance) {
        for (const auto& [pack, bundle] : collection->collection.pictureBundles) {
            ids.push_back("pack:" + pack);
            const GameMenuView* menu = GameMenuView::instance;
            // Stickers are listed for the selected pack only.
            if (menu && menu->selectedPackId == pack)
                for (const auto& [sticker, listing] : bundle.stickers) ids.push_back("sticker:" + pack + ":" + sticker);
        }
    }
    std::unordered_map<const ClickArea*, std::string> out;
    std::string problem;
    // An id without a target is simply left out, and its problem text is not used. When two ids
    // lead to the same area, emplace keeps the earlier one.
    for (const std::string& id : ids)
        if (const ClickArea* area = app::FindMenuTapTarget(id, &problem)) out.emplace(area, id);
    return out;
}

// Begins at the node itself. An element with an empty identifier is passed over and the search
// goes on to its parents.
const UIRegistryElement* ElementAbove(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent())
        if (const auto* e = n->GetComponent<UIRegistryElement>(); e && !e->identifier.empty()) return e;
    return nullptr;
}

// Compares the element itself, not its identifier, so a new element under the same identifier does
// not make a dismissed one count as registered. Without an element or a registry the answer is
// true, so that parts outside the registry are not taken for dismissed.
bool IsRegistered(const UIRegistryElement* element) {
    const UIRegistry* registry = UIRegistry::instance;
    if (!element || !registry) return true;
    return std::any_of(registry->elements.begin(), registry->elements.end(),
                       [element](const Ref<UIRegistryElement>& e) { return e.Get() == element; });
}

// The click area `tap ID` would tap for that identifier.
const ClickArea* AreaTappedById(const std::string& id) {
    // The element's own node is asked first and its children second, so of several click areas
    // under one element only one is returned. Observe compares it with the area at hand before it
    // trusts the identifier.
    UIRegistry* registry = UIRegistry::instance;
    UIRegistryElement* element = registry ? registry->GetElement(id) : nullptr;
    if (!element) return nullptr;
    Node& node = element->GetNode();
    const ClickArea* area = node.GetComponent<ClickArea>();
    return area ? area : node.GetComponentInChildren<ClickArea>();
}

// A node that is not alive ends the walk for its whole subtree. Inactive nodes are not skipped, so
// a bad value is found before the node is ever shown.
void CheckFinite(const Node& node, std::vector<std::string>& out) {
    if (!node.IsAlive()) return;
    if (!Finite(node.localPosition) || !Finite(node.localScale) || !std::isfinite(node.localRotation))
        out.push_back(NodePath(node) + " has position (" + std::to_string(node.localPosition.x) + ", " +
                      std::to_string(node.localPosition.y) + "), scale (" + std::to_string(node.localScale.x) + ", " +
                      std::to_string(node.localScale.y) + "), angle " + std::to_string(node.localRotation));
    for (const auto& child : node.Children()) CheckFinite(*child, out);
}

}  // namespace

// Siblings with equal names get equal paths, so a path is a label and not a unique key.
std::string NodePath(const Node& node) {
    std::string path = node.name;
    for (const Node* n = node.GetParent(); n; n = n->GetParent()) path = n->name + "/" + path;
    return path;
}

void FrameWatch::Frame(const Scene& scene, double time, float dt) {
    ++frame;
    // Counted before the camera is needed, so idle time also runs in frames without one. A missing
    // bus counts as idle.
    if (const EventManager* bus = EventManager::instance; !bus || bus->queuedEvents.empty()) idle += dt;
    const Camera* camera = scene.MainCamera();
    if (!camera) return;
    for (Component* c : scene.AllComponents()) {
        const auto* area = dynamic_cast<const ClickArea*>(c);
        if (!area || !area->IsAlive()) continue;
        const Vec2 pixel = camera->WorldToScreen(area->WorldCentre());
        auto [it, fresh] = places.try_emplace(area->GetLifetime().get());
        Place& p = it->second;
        // The stored pixel changes only on a restart, so slow drift adds up: at 0.2 pixels a
        // frame, the third frame is 0.6 away and restarts the clock. Comparisons with NaN are
        // false, hence the separate test, which keeps an area without a finite place from ever
        // gaining time.
        if (fresh || std::fabs(p.pixel.x - pixel.x) > 0.5f || std::fabs(p.pixel.y - pixel.y) > 0.5f ||
            !(std::isfinite(pixel.x) && std::isfinite(pixel.y))) {
            p.life = area->GetLifetime();
            p.pixel = pixel;
            p.since = time;
        }
        p.seenInFrame = frame;
    }
    // Forgets areas not met in this frame; one that comes back starts from zero. While an entry
    // exists it holds the lifetime, so the address used as key cannot pass to another object.
    for (auto it = places.begin(); it != places.end();)
        it = it->second.seenInFrame == frame ? std::next(it) : places.erase(it);
}

// An area not seen yet has stood still for 0 seconds. The time given must come from the same clock
// as the one passed to Frame.
double FrameWatch::StillFor(const ClickArea& area, double now) const {
    auto it = places.find(area.GetLifetime().get());
    return it == places.end() ? 0 : now - it->second.since;
}

Observation Observe(app::GameHost& host, double time, const FrameWatch* watch) {
    Observation o;
    o.time = time;
    Scene& scene = host.GetScene();
    Platform& platform = host.GetPlatform();
    if (const GameMenuView* menu = GameMenuView::instance) o.view = menu->activeMenu;
    if (const QuestionManager* quiz = QuestionManager::instance) {
        if (quiz->hasActiveQuestion && quiz->activeQuestion) {
            // An empty text means that no question is active; the code below relies on that.
            o.question = quiz->quizId + "#" + std::to_string(quiz->questionIndex) + " " + quiz->activeQuestion->identifier;
            o.questionIsLesson = quiz->activeQuestion->isTalkAndLearn;
        }
        o.anyTableSelected = !quiz->selectedTables.empty();
    }
    o.keypadSettled = app::SettledKeypadOnScreen() != nullptr;
    if (watch) o.idleClock = watch->IdleClock();
    o.keyboardOpen = platform.Keyboard().IsActive();

    const IScreen& screen = platform.Screen();
    const Vec2 pixels = screen.PixelSize();
    Rect safe = screen.SafeArea();
    // An empty safe area is replaced by the whole screen, which also keeps the divisions by its
    // width and height below from dividing by zero.
    if (safe.w <= 0 || safe.h <= 0) safe = {0, 0, pixels.x, pixels.y};
    o.screen = Format("%.0fx%.0f", pixels.x, pixels.y) + " safe area " + Format("%.0f,%.0f", safe.x, safe.y) + "," +
               Format("%.0f,%.0f", safe.w, safe.h);
    const Camera* camera = scene.MainCamera();

    // What a finger can reach.
    if (camera) {
        const auto targets = DriverTargets();
        for (Component* c : scene.AllComponents()) {
            auto* area = dynamic_cast<ClickArea*>(c);
            if (!area || !area->IsAlive() || !area->enabled || !area->HasStarted()) continue;
            if (!area->GetNode().IsActiveInHierarchy()) continue;
            const Vec2 pixel = camera->WorldToScreen(area->WorldCentre());
            // Only the centre counts: an area that reaches into the safe area with its centre
            // outside is not listed.
            if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y) || !safe.Contains(pixel)) continue;
            // Something else in front of the centre would get the tap instead.
            if (scene.HitTest(pixel) != area) continue;
            Tappable t;
            t.pixel = pixel;
            if (watch) t.stillFor = watch->StillFor(*area, time);
            // Edges lie at 0.5 and -0.5. With a safe area of 540 by 960 at the origin, pixel (405,
            // 240) gives 135/540 = 0.25 and -240/960 = -0.25, so the line is "tap 0.2500 -0.2500".
            t.relative = {(pixel.x - safe.Centre().x) / safe.w, (pixel.y - safe.Centre().y) / safe.h};
            const std::string at = Format("tap %.4f %.4f", t.relative.x, t.relative.y);
            const UIRegistryElement* element = ElementAbove(area->GetNode());
            // Driver ids win over the registry identifier, then come keypad keys and last the node
            // path.
            if (auto it = targets.find(area); it != targets.end()) {
                t.name = it->second;
                t.tapLine = "tap " + it->second;
            } else if (element) {
                t.name = element->identifier;
                t.identifier = element->identifier;
                // The identifier is used only if tapping by it reaches this very area; otherwise
                // the script must tap by position.
                t.tapLine = AreaTappedById(element->identifier) == area ? "tap " + element->identifier : at;
            } else if (const auto* key = area->GetNode().GetComponent<KeypadButton>()) {
                t.name = "key:" + key->listing.text;
                t.tapLine = at;
            } else {
                t.name = NodePath(area->GetNode());
                t.tapLine = at;
            }
            // Needed for areas named by a driver id, whose branch above does not set the
            // identifier.
            if (element) t.identifier = element->identifier;
            t.registered = IsRegistered(element);
            o.tappables.push_back(std::move(t));
        }
    }

    // What is drawn inside the safe area (the letterbox covers the rest).
    const DrawList frame = DrawList::Build(scene);
    if (camera) {
        const Vec2 a = camera->ScreenToWorld({safe.x, safe.y}), b = camera->ScreenToWorld({safe.x + safe.w, safe.y + safe.h});
        // The corners may come out in either order, depending on which way the axes run, so the
        // smaller value and the absolute difference make a proper rectangle.
        const Rect world{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        for (const DrawItem& item : frame.items) {
            const Drawable* drawable = item.sprite ? static_cast<const Drawable*>(item.sprite)
                                                   : static_cast<const Drawable*>(item.text);
            const Node& node = drawable->GetNode();
            // Tested before the bounds, because NaN would fail every comparison there and the item
            // would vanish unreported.
            if (!Finite(item.position) || !Finite(item.scale) || !std::isfinite(item.rotation)) {
                o.notFinite.push_back("drawn " + NodePath(node) + " at (" + std::to_string(item.position.x) + ", " +
                                      std::to_string(item.position.y) + ")");
                continue;
            }
            const Rect r = drawable->WorldBounds();
            // Partial overlap is enough, but an item that merely touches an edge is outside.
            const bool inside = r.x < world.x + world.w && r.x + r.w > world.x && r.y < world.y + world.h &&
                                r.y + r.h > world.y;
            if (!inside) continue;
            Drawn d;
            d.owner = OwnerOf(node);
            if (d.owner.element) d.element = d.owner.element->GetLifetime();
            d.registered = IsRegistered(ElementAbove(node));
            d.what = NodePath(node);
            if (item.text) d.what += " \"" + item.text->text + "\"";
            o.drawn.push_back(std::move(d));
        }
    }
    // Covers the whole tree, drawn or not, so a bad node that is also drawn can be listed twice,
    // once with "drawn" in front.
    CheckFinite(scene.Root(), o.notFinite);

    for (auto& [key, value] : platform.Prefs().Entries()) o.stored.emplace(key, value);
    // Whether the chosen pack has a sticker yet decides whether a close-up can open.
    const std::string pack = GameMenuView::instance ? GameMenuView::instance->selectedPackId : "";
    const StickerCollectionManager* collection = StickerCollectionManager::instance;
    const bool owns = collection && !pack.empty() && collection->GetUniqueOwnedStickerCountInPack(pack) > 0;
    // In a quiz, how far its bar has filled: the same question count still to go.
    std::string asking;
    if (!o.question.empty())
        asking = "asking " + std::to_string(QuestionManager::instance ? static_cast<int>(QuestionManager::instance->currentProgressBarFill) : 0) +
                 (o.questionIsLesson ? " lesson" : "");
    // Empty parts keep their separators, so each part has a fixed place: with no question, no
    // keyboard and no tables, an owned pack "space" gives view|screen|||space+| here. The
    // question's identifier and the time are left out, or hardly any two points of a run would
    // compare equal.
    o.state = std::string(GameMenuViewIDName(o.view)) + "|" + o.screen + "|" + asking + "|" +
              (o.keyboardOpen ? "keyboard" : "") + "|" + pack + (owns ? "+" : "") + "|" +
              (QuestionManager::instance ? QuestionManager::instance->GetSelectedTableList() : "");
    return o;
}

std::string Describe(const Observation& o) {
    // The format uses one number only; printf ignores the extra 0.
    std::string text = "at " + Format("%.2f", o.time, 0) + " s: " +
                       std::string(GameMenuViewIDName(o.view)) + ", screen " + o.screen;
    if (!o.question.empty()) text += ", question " + o.question + (o.questionIsLesson ? " (a lesson)" : "");
    if (o.keypadSettled) text += ", keypad in place";
    if (o.keyboardOpen) text += ", keyboard open";
    text += "\ntappable:";
    for (const Tappable& t : o.tappables)
        text += "\n  " + t.name + " (" + t.tapLine + ")" + (t.registered ? "" : " dismissed");
    text += "\ndrawn:";
    // By owner: how many pieces, and the first of them.
    std::map<std::string, std::pair<int, std::string>> owners;
    for (const Drawn& d : o.drawn) {
        auto& entry = owners[(d.owner.name.empty() ? "no owner" : d.owner.name) + " [" +
                             std::string(PartName(d.owner.part)) + "]" + (d.registered ? "" : " dismissed")];
        // The count is still 0 for the first piece of an owner, so that piece becomes the example.
        if (entry.first++ == 0) entry.second = d.what;
    }
    for (const auto& [owner, entry] : owners)
        text += "\n  " + owner + ": " + std::to_string(entry.first) + " piece(s), such as " + entry.second;
    text += "\ntexts:";
    for (const Drawn& d : o.drawn)
        if (d.what.find('"') != std::string::npos) text += "\n  " + d.what.substr(d.what.find('"'));
    return text + "\n";
}

}  // namespace vexla::explorer
