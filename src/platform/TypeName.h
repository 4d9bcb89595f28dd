#pragma once
// Readable C++ type names for diagnostic lines ("vexla::BasicButton").
#include <string>
#include <typeinfo>

namespace vexla {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace vexla
