#include "layout/UIRegistry.h"

#include <algorithm>

#include "layout/UIRegistryElement.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla {

UIRegistry* UIRegistry::instance = nullptr;

void UIRegistry::Awake() { instance = this; }

void UIRegistry::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIRegistry::AddElement(UIRegistryElement* element) { elements.emplace_back(element); }

UIRegistryElement* UIRegistry::GetElement(std::string_view _identifier) {
    elements.erase(std::remove_if(elements.begin(), elements.end(), [](const Ref<UIRegistryElement>& e) { return !e; }),
                   elements.end());
    for (auto& e : elements)
        if (e->identifier == _identifier) return e.Get();
    return nullptr;
}

void UIRegistry::Dismiss(std::string_view elementId) {
    UIRegistryElement* e = GetElement(elementId);
    if (!e) return;
    const UIRegistryElement* dismissed = e;
    Node& node = e->GetNode();

    // One that has not come on screen yet (made this frame, or still waiting to enter)
    // goes at once: its "leave" would first put it on screen.
    const bool neverShown = e->TweenYetToMove("enter");
    if (!neverShown) {
        e->StopTween("enter");
        e->ActivateTween("leave");
    }
    // Click responders and buttons on the element's node switch their clicks off.
    std::vector<Ref<CustomBehaviour>> behaviours;
    for (auto* b : node.GetComponents<CustomBehaviour>()) behaviours.emplace_back(b);
    for (auto& b : behaviours)
        if (b) b->OnDismissedByUIRegistry();
    if (neverShown && node.IsAlive()) node.GetScene().Destroy(&node);

    auto it = std::find_if(elements.begin(), elements.end(), 
                           [&](const Ref<UIRegistryElement>& r) { return r.Get() == dismissed; });
    if (it != elements.end()) elements.erase(it);
}

}  // namespace vexla
