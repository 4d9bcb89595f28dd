/*
 * Enters its element in the registry; without a registry it logs a warning and lookups will not
 * find the element.
 */
#include "layout/UIRegistryElement.h"

#include "layout/UIRegistry.h"
#include "platform/Log.h"

namespace vexla {

void UIRegistryElement::Start() {
    if (!UIRegistry::instance) {
        LogWarning("No UIRegistry to register UI element " + identifier);
        return;
    }
    UIRegistry::instance->AddElement(this);
}

}  // namespace vexla
