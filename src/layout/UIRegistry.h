#pragma once
// Live UI elements by identifier, so that one view can find, and dismiss, an element that
// another call created.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace vexla {

class UIRegistryElement;

class UIRegistry : public Component {
public:
    static UIRegistry* instance;

    // In registration order; destroyed ones are pruned at lookups.
    std::vector<Ref<UIRegistryElement>> elements;

    void Awake() override;
    void OnDestroy() override;

    // Appends, without checking for duplicates. Elements add themselves when they are
    // made (UIRegistryElement).
    void AddElement(UIRegistryElement* element);
    // Prunes destroyed elements, then the first element with that identifier, or nothing.
    UIRegistryElement* GetElement(std::string_view _identifier);
    // Stops the element's "enter" tween, starts its "leave" tween, switches its clicks
    // off and forgets it: the identifier is free again at once. An element whose entrance
    // has not begun yet (made this frame, or waiting out its delay) is removed at once.
    void Dismiss(std::string_view elementId);
};

}  // namespace vexla
