/*
 * Finds who owns something on screen from one constant table of parts; nothing here keeps state
 * that changes. OwnerOf climbs from a drawn node through its ancestors, asking PartOfIdentifier
 * about the first registered element it meets and PersistentPart about the components along the
 * way, until one of them gives a part. That part can then be held against the menu's current view
 * with PartBelongsTo. RowOf serves PartName and PartBelongsTo, and relies on the Nobody row
 * standing last in the table. IsWayOn searches a short list of its own, so a renamed button may
 * need changing in both places.
 */
#include "Views.h"

#include <algorithm>
#include <initializer_list>

#include "layout/LetterboxOverlay.h"
#include "layout/UIRegistryElement.h"
#include "menus/PackSelectView.h"
#include "menus/PerformanceTracker.h"
#include "menus/TableSelectView.h"
#include "platform/Node.h"
#include "quizview/QuizView.h"
#include "quizview/TextParticleGenerator.h"
#include "scene/BackgroundSprite.h"
#include "stickers/views/StickerGalleryView.h"
#include "stickers/views/StickerRevealAnimation.h"
#include "widgets/AlertOverlay.h"

namespace vexla::explorer {
namespace {

using V = GameMenuViewID;

// One row of the table. The two lists only point at arrays that live as long as the row they were
// written in, so rows belong in the static kParts and not in a temporary.
struct PartRow {
    Part part;
    std::string_view name;
    // The views during which the part may be on screen.
    std::initializer_list<V> views;
    // The registry identifiers of its elements.
    std::initializer_list<std::string_view> identifiers;
};

// The table. A part's persistent components are in OwnerOf below.
const PartRow kParts[] = {
    {Part::Title, "title screen", {V::TITLE},
     {"titleBanner", "vexlaTablesBanner", "titleRadial", "TesterModeActivationButton", "versionBanner", "startButton",
      "privacyPolicyButton"}},
    {Part::MenuFrame, "menu frame", {V::TABLE_SELECT, V::PACK_SELECT, V::GALLERY, V::STICKER_CLOSEUP},
     {"promptBacking", "promptBanner", "backButton"}},
    {Part::BottomStrip, "bottom strip",
     {V::TABLE_SELECT, V::PACK_SELECT, V::GALLERY, V::STICKER_CLOSEUP, V::FEEDBACK_PROMPT, V::SCHOOL_CODE,
      V::ACTIVE_QUIZ},
     {"buttonBacking"}},
    {Part::TopBanner, "top banner", {V::TABLE_SELECT, V::PACK_SELECT, V::GALLERY, V::STICKER_CLOSEUP},
     {"topBannerBacking", "feedbackButton", "schoolCodeButton"}},
    {Part::TableSelect, "table select", {V::TABLE_SELECT}, {"continueButton"}},
    {Part::PackSelect, "pack select", {V::PACK_SELECT}, {}},
    // "Play" comes back while the close-up's view id still stands after "Back to Gallery".
    {Part::Gallery, "gallery", {V::GALLERY, V::STICKER_CLOSEUP}, {"playButton"}},
    {Part::CloseUp, "close-up", {V::STICKER_CLOSEUP}, {"dismissStickerButton"}},
    {Part::Reveal, "sticker reveal", {V::STICKER_REVEAL}, {"continueFromStickersButton"}},
    {Part::Quiz, "quiz", {V::ACTIVE_QUIZ},
     {"iDontKnowButton", "playSoundButton", "beginTaLButton", "noSoundButton", "reminderButton", "correctBanner",
      "canYouGoFasterBanner", "incorrectBanner", "letsLearnBanner"}},
    {Part::Feedback, "feedback", {V::FEEDBACK_PROMPT}, {"feedbackBackButton", "feedbackPromptBanner", "sendFeedbackButton"}},
    {Part::SchoolCode, "school code", {V::SCHOOL_CODE},
     {"schoolCodeBackButton", "schoolCodeHeadingBanner", "schoolCodeInputArea"}},
    {Part::Everywhere, "every screen", {}, {}},
    {Part::Nobody, "no view", {}, {}},
};

// A part without a row gets the last row, which must therefore stay Nobody: it has a printable
// name and no views.
const PartRow& RowOf(Part part) {
    for (const PartRow& row : kParts)
        if (row.part == part) return row;
    return kParts[std::size(kParts) - 1];
}

// Identifiers are compared whole and by case. Each of them also stands in a row of kParts, which
// gives it its part.
constexpr std::string_view kWaysOn[] = {
    "startButton",        "backButton",   "continueButton",       "playButton",          "continueFromStickersButton",
    "feedbackButton",     "schoolCodeButton", "feedbackBackButton", "schoolCodeBackButton",
};

// The persistent components whose whole node tree belongs to one part.
template <class T>
bool Has(const Node& node) {
    return node.GetComponent<T>() != nullptr;
}

// Looks at this node alone; OwnerOf does the climbing. If a node carries several of these
// components, the first test that matches decides. The names are literals, so the returned view
// stays valid.
std::optional<std::pair<Part, std::string_view>> PersistentPart(const Node& node) {
    if (Has<TableSelectView>(node)) return std::pair{Part::TableSelect, std::string_view("TableSelectView")};
    if (Has<PackSelectView>(node)) return std::pair{Part::PackSelect, std::string_view("PackSelectView")};
    if (Has<StickerGalleryView>(node)) return std::pair{Part::Gallery, std::string_view("StickerGalleryView")};
    if (Has<StickerRevealAnimation>(node)) return std::pair{Part::Reveal, std::string_view("StickerRevealAnimation")};
    if (Has<QuizView>(node)) return std::pair{Part::Quiz, std::string_view("QuizView")};
    if (Has<TextParticleGenerator>(node)) return std::pair{Part::Quiz, std::string_view("TextParticleGenerator")};
    if (Has<AlertOverlay>(node)) return std::pair{Part::Everywhere, std::string_view("AlertOverlay")};
    if (Has<LetterboxOverlay>(node)) return std::pair{Part::Everywhere, std::string_view("LetterboxOverlay")};
    if (Has<PerformanceTracker>(node)) return std::pair{Part::Everywhere, std::string_view("PerformanceTracker")};
    if (Has<BackgroundSprite>(node)) return std::pair{Part::Everywhere, std::string_view("BackgroundSprite")};
    return std::nullopt;
}

}  // namespace

std::string_view PartName(Part part) { return RowOf(part).name; }

bool PartBelongsTo(Part part, GameMenuViewID view) {
    // Has to come before the lookup: the Everywhere row lists no views and would otherwise fit
    // none. Nobody lists none either, and so belongs to no view.
    if (part == Part::Everywhere) return true;
    const auto& views = RowOf(part).views;
    return std::find(views.begin(), views.end(), view) != views.end();
}

std::optional<Part> PartOfIdentifier(std::string_view identifier) {
    // The first row that lists the identifier wins, so an identifier should stand in one row only.
    for (const PartRow& row : kParts)
        for (std::string_view id : row.identifiers)
            if (id == identifier) return row.part;
    return std::nullopt;
}

std::vector<std::string> KnownIdentifiers() {
    std::vector<std::string> out;
    for (const PartRow& row : kParts)
        for (std::string_view id : row.identifiers) out.emplace_back(id);
    return out;
}

Ownership OwnerOf(const Node& node) {
    // The nearest registered element names it; its identifier gives the part, or else the
    // persistent view it hangs under does (the alerts' numbered identifiers, say).
    Ownership found;
    // Starts at the node itself, so a registered element owns itself as well as what hangs under
    // it.
    for (const Node* n = &node; n; n = n->GetParent()) {
        const auto* element = n->GetComponent<UIRegistryElement>();
        // Only the nearest named element is taken. When the table does not know its identifier,
        // the climb goes on just for a persistent component; registered elements further up are
        // passed over.
        if (!found.element && element && !element->identifier.empty()) {
            found.element = n;
            found.name = element->identifier;
            if (auto part = PartOfIdentifier(element->identifier)) {
                found.part = *part;
                return found;
            }
        }
        // An unknown identifier "x" under an AlertOverlay ends as element "x" with part
        // Everywhere. With no named element on the way, the component's node and class name are
        // used instead.
        if (auto persistent = PersistentPart(*n)) {
            if (!found.element) {
                found.element = n;
                found.name = persistent->second;
            }
            found.part = persistent->first;
            return found;
        }
    }
    // Reached at the root without a part. It stays Nobody, though the element and name may be
    // filled in.
    return found;
}

bool IsWayOn(std::string_view identifier) {
    return std::find(std::begin(kWaysOn), std::end(kWaysOn), identifier) != std::end(kWaysOn);
}

}  // namespace vexla::explorer
