/*
 * Adds each element to the registry once: in Awake when a registry exists, otherwise in Start,
 * with the flag preventing a second entry, which AddElement would not refuse.
 */
#include "layout/UIRegistryElement.h"

#include "layout/UIRegistry.h"
#include "platform/Log.h"

namespace vexla {

void UIRegistryElement::Awake() {
    if (!UIRegistry::instance) return;
    UIRegistry::instance->AddElement(this);
    registered = true;
}

void UIRegistryElement::Start() {
    if (registered) return;
    if (!UIRegistry::instance) {
        LogWarning("No UIRegistry to register UI element " + identifier);
        return;
    }
    UIRegistry::instance->AddElement(this);
    registered = true;
}

}  // namespace vexla
