#pragma once
// The menu views. Only the names leave the program: they are the analytics screen names.
#include <optional>
#include <string_view>

namespace vexla {

enum class GameMenuViewID {
    NONE,
    TITLE,
    TABLE_SELECT,
    PACK_SELECT,
    GALLERY,
    ACTIVE_QUIZ,
    STICKER_CLOSEUP,
    STICKER_REVEAL,
    SCREEN_TRANSITION,
    FEEDBACK_PROMPT,
    SCHOOL_CODE,
};

// "TABLE_SELECT" for TABLE_SELECT.
std::string_view GameMenuViewIDName(GameMenuViewID id);
// The view of that name, or nothing.
std::optional<GameMenuViewID> GameMenuViewIDFromName(std::string_view name);

}  // namespace vexla
