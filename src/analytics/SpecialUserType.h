#pragma once
// Who is playing: a real player, a tester, or a development installation.
#include <optional>
#include <string>
#include <string_view>

namespace vexla {

enum class SpecialUserType { NONE = 0, TESTER = 1, DEV_ENVIRONMENT = 2, _endOfList = 3 };

// "NONE", "TESTER", "DEV_ENVIRONMENT" (the end marker has no user-type name).
std::string SpecialUserTypeName(SpecialUserType type);
// The user type whose name equals the text exactly; nothing otherwise.
std::optional<SpecialUserType> SpecialUserTypeFromName(std::string_view name);

}  // namespace vexla
