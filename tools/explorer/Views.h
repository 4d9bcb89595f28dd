#pragma once
// Which view owns what is drawn, in one table: for every view of the game, the UI registry
// identifiers of its elements and the persistent components whose node trees it owns, and
// on which of the menu controller's views (GameMenuView.activeMenu) each may be on screen.
// The explorer flags what is drawn when no view on screen owns it. When a screen gets a
// class of its own, its row moves there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/GameMenuViewID.h"

namespace vexla {
class Node;
}

namespace vexla::explorer {

// The owners of what can be drawn.
enum class Part {
    Title,        // the title screen
    MenuFrame,    // prompt backing, prompt banner and "Back" of table select, pack select, gallery
    BottomStrip,  // the strip behind the bottom buttons (menus, overlays, the quiz's "I don't know")
    TopBanner,    // the banner across the top with the feedback and school-code buttons
    TableSelect,  // the table buttons and "Next"
    PackSelect,   // the pack tiles and page-turn arrows
    Gallery,      // the sticker grid and "Play"
    CloseUp,      // "Back to Gallery"
    Reveal,       // the sticker packet, its stickers and "Continue"
    Quiz,         // keypads, the lesson, the progress bar, flying letters, "I don't know"
    Feedback,     // the feedback view
    SchoolCode,   // the school-code view
    Everywhere,   // the sky, the letterbox, alerts, the testers' frame-rate overlay
    Nobody,       // what no row of the table names
};

std::string_view PartName(Part part);

// Whether something of that part may be on screen while the menu controller shows `view`.
bool PartBelongsTo(Part part, GameMenuViewID view);

// The part a UI registry identifier belongs to; nothing for an identifier the table does
// not know (a new element: add it to the table).
std::optional<Part> PartOfIdentifier(std::string_view identifier);

// Every identifier of the table (for the test that each one the game registers is known).
std::vector<std::string> KnownIdentifiers();

// What a drawn node belongs to: its element (the nearest node above it, itself included,
// that is a registered element or the node of a persistent view) and that element's part.
struct Ownership {
    const Node* element = nullptr;  // nothing when no element holds it
    std::string name;               // the registry identifier, or the persistent view's class
    Part part = Part::Nobody;
};
Ownership OwnerOf(const Node& node);

// The buttons that move to another view when tapped once they look ready, whichever view
// is on screen: start, back, next, play, continue, the top banner's buttons and the
// overlays' "Back".
bool IsWayOn(std::string_view identifier);

}  // namespace vexla::explorer
