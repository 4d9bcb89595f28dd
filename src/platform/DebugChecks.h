#pragma once
// Checks of the engine's contracts that development builds make at run time and release
// builds leave out: VEXLA_DEBUG_CHECKS is 1 in every build type but Release (see the
// top-level CMakeLists.txt).
#include <string_view>

#ifndef VEXLA_DEBUG_CHECKS
#define VEXLA_DEBUG_CHECKS 0
#endif

namespace vexla {

// Writes the message as an error line and stops the program: for a broken contract that
// would otherwise go on as undefined behaviour (a null dereference, say).
[[noreturn]] void FailDebugCheck(std::string_view message);

}  // namespace vexla
