/*
 * Turns a user type into its text and back; the way back compares with the text the first function
 * gives, so the two directions agree, and the end marker's text yields nothing.
 */
#include "analytics/SpecialUserType.h"

namespace vexla {

std::string SpecialUserTypeName(SpecialUserType type) {
    switch (type) {
        case SpecialUserType::NONE: return "NONE";
        case SpecialUserType::TESTER: return "TESTER";
        case SpecialUserType::DEV_ENVIRONMENT: return "DEV_ENVIRONMENT";
        case SpecialUserType::_endOfList: break;
    }
    return "_endOfList";
}

std::optional<SpecialUserType> SpecialUserTypeFromName(std::string_view name) {
    for (auto type : {SpecialUserType::NONE, SpecialUserType::TESTER, SpecialUserType::DEV_ENVIRONMENT})
        if (name == SpecialUserTypeName(type)) return type;
    return std::nullopt;
}

}  // namespace vexla
