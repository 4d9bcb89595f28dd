/*
 * Turns menu view ids into their names and back by walking one small table, so both directions
 * share the same spelling.
 */
#include "menus/GameMenuViewID.h"

#include <array>
#include <utility>

namespace vexla {

namespace {
// The count has to match the rows: a larger one would add pairs of NONE and an empty name, and
// looking up "" would then succeed.
constexpr std::array<std::pair<GameMenuViewID, std::string_view>, 11> kNames{{
    {GameMenuViewID::NONE, "NONE"},
    {GameMenuViewID::TITLE, "TITLE"},
    {GameMenuViewID::TABLE_SELECT, "TABLE_SELECT"},
    {GameMenuViewID::PACK_SELECT, "PACK_SELECT"},
    {GameMenuViewID::GALLERY, "GALLERY"},
    {GameMenuViewID::ACTIVE_QUIZ, "ACTIVE_QUIZ"},
    {GameMenuViewID::STICKER_CLOSEUP, "STICKER_CLOSEUP"},
    {GameMenuViewID::STICKER_REVEAL, "STICKER_REVEAL"},
    {GameMenuViewID::SCREEN_TRANSITION, "SCREEN_TRANSITION"},
    {GameMenuViewID::FEEDBACK_PROMPT, "FEEDBACK_PROMPT"},
    {GameMenuViewID::SCHOOL_CODE, "SCHOOL_CODE"},
}};
}  // namespace

std::string_view GameMenuViewIDName(GameMenuViewID id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    // An id without a row also reads as NONE.
    return "NONE";
}

std::optional<GameMenuViewID> GameMenuViewIDFromName(std::string_view name) {
    for (const auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace vexla
