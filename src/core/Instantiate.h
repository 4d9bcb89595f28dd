#pragma once
// The short, safe way for a view to make an element from an object template:
//
//   if (auto* button = Instantiate<BasicButton>("BasicButton", parent)) { ... }
//
// gives the component of type T on the clone's root (else the first one below it). When
// there is no template of that name, or its clone has no T, an error line names the
// template and the type, the clone (if any) is destroyed, and nothing is returned.
#include <string>
#include <string_view>

#include "platform/Node.h"
#include "platform/TypeName.h"

namespace vexla {

namespace detail {
// A clone of the template under parent (the scene root when none), or nothing with an
// error line naming the template and what was asked for.
Node* CloneTemplate(std::string_view templateName, Node* parent, const std::string& asked);
// Logs that the clone lacks the component and destroys it.
void RejectClone(Node& clone, std::string_view templateName, const std::string& asked);
}  // namespace detail

template <class T>
T* Instantiate(std::string_view templateName, Node* parent = nullptr) {
    const std::string asked = TypeName<T>();
    Node* clone = detail::CloneTemplate(templateName, parent, asked);
    if (!clone) return nullptr;
    if (T* component = clone->GetComponentInChildren<T>()) return component;
    detail::RejectClone(*clone, templateName, asked);
    return nullptr;
}

}  // namespace vexla
