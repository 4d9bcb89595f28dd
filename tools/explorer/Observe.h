#pragma once
// What the explorer sees of the running game between two steps: the view on screen, the
// question being asked, what can be tapped and how a script taps it, what is drawn and
// which view owns it, values that are not finite, and everything the preference store
// holds.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Views.h"
#include "menus/GameMenuViewID.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace vexla {
class ClickArea;
class Node;
class Scene;
}  // namespace vexla

namespace vexla::app {
class GameHost;
}

namespace vexla::explorer {

struct Tappable {
    // A name that stays the same from one look to the next: the element's registry
    // identifier, the driver's own ids ("table:7", "pack:space", "sticker:animals:dog",
    // "packet", "leftArrow"), "key:7" for a key of the keypad, else the node's path.
    std::string name;
    Vec2 pixel;     // the centre of its click area
    Vec2 relative;  // the same as a relative screen position (0,0 the safe area's centre)
    // The script line that taps it: "tap startButton", "tap table:7", "tap-key OK", or
    // "tap X Y" where no id finds this very area.
    std::string tapLine;
    // The registry identifier of its element; empty for parts of persistent views.
    std::string identifier;
    // Its element is in the UI registry (an element that was dismissed is not).
    bool registered = true;
    // How long its centre has stood where it is, in game time.
    double stillFor = 0;
};

struct Drawn {
    std::shared_ptr<Lifetime> element;  // the owning element's lifetime (nothing: no element)
    Ownership owner;
    bool registered = true;  // a registry element that is still registered
    std::string what;        // the drawable's node path and its text, for messages
};

struct Observation {
    double time = 0;  // game time
    GameMenuViewID view = GameMenuViewID::NONE;
    // Changes whenever another question is asked: quiz id, question index and identifier.
    std::string question;
    bool questionIsLesson = false;  // a Talk-and-Learn question
    bool keypadSettled = false;     // a keypad has slid in: `answer right` can type on it
    bool keyboardOpen = false;      // the on-screen keyboard takes keys and text
    bool anyTableSelected = true;
    // Game time so far in which the game had no event queued on its bus: the rest of the
    // time it was waiting on purpose (a countdown, a view on its way), not stuck.
    double idleClock = 0;
    std::vector<Tappable> tappables;  // frontmost under their centre, inside the safe area
    std::vector<Drawn> drawn;         // what is drawn inside the safe area
    std::vector<std::string> notFinite;  // nodes and drawn items with a position, scale or angle not finite
    std::map<std::string, std::string> stored;  // every key of the preference store
    std::string screen;  // "540x960" and the safe area, for messages
    // The state a step list reaches, roughly: the view, the screen, whether a question is
    // asked, whether the keyboard is open, the chosen pack and tables. Two points of a run
    // with the same state are likely to go on alike.
    std::string state;
};

// Watches every frame (from an end-of-tick hook of the scene), so that a look between two
// steps knows how long each click area's centre has stood still, and how much of the time
// the game had nothing queued on its bus.
class FrameWatch {
public:
    void Frame(const Scene& scene, double time, float dt);
    double StillFor(const ClickArea& area, double now) const;
    double IdleClock() const { return idle; }

private:
    struct Place {
        std::shared_ptr<Lifetime> life;
        Vec2 pixel;
        double since = 0;
        long seenInFrame = 0;
    };
    std::map<const Lifetime*, Place> places;
    long frame = 0;
    double idle = 0;
};

Observation Observe(app::GameHost& host, double time, const FrameWatch* watch = nullptr);

// The observation as text, for a person looking at where a run ended.
std::string Describe(const Observation& o);

// "SceneRoot/ViewsContainer/LiftHolder/GameMenuView/BasicButton".
std::string NodePath(const Node& node);

}  // namespace vexla::explorer
