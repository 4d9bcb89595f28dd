/*
 * Registers each platform on construction, so that code without a reference can reach it through
 * Current.
 */
#include "platform/Platform.h"

#include <cstdlib>
#include <cstdio>

namespace vexla {
namespace {
Platform* current = nullptr;
}

Platform::Platform() { current = this; }

Platform::~Platform() {
    // A newer platform may have taken over; destroying an older one must leave it registered.
    if (current == this) current = nullptr;
}

Platform& Platform::Current() {
    if (!current) {
        std::fprintf(stderr, "error: no platform has been created\n");
        std::abort();
    }
    return *current;
}

bool Platform::HasCurrent() { return current != nullptr; }

}  // namespace vexla
