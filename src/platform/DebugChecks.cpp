/*
 * Logs the message before aborting, so the reason is written first.
 */
#include "platform/DebugChecks.h"

#include <cstdlib>

#include "platform/Log.h"

namespace vexla {

void FailDebugCheck(std::string_view message) {
    LogError(message);
    std::abort();
}

}  // namespace vexla
