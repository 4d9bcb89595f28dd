/*
 * Looks up colours by name in list order, for callers that reach the manager through instance.
 */
#include "core/ColourManager.h"

namespace vexla {

ColourManager* ColourManager::instance = nullptr;

void ColourManager::Awake() { instance = this; }

void ColourManager::OnDestroy() {
    // A manager that woke later keeps its place.
    if (instance == this) instance = nullptr;
}

Colour ColourManager::GetColour(std::string_view identifier) const {
    for (const auto& c : colours)
        if (c.identifier == identifier) return c.colour;
    return Colour::Black();
}

}  // namespace vexla
