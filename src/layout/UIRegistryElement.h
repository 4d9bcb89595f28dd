#pragma once
// Marks the root node of a UI element: under its identifier the UI registry finds and
// dismisses it. It enters the registry as soon as it is made (its identifier is set right
// after), so a view that dismisses what it has just built finds it; without a registry at
// that moment it tries again on its first frame.
#include <string>

#include "layout/CustomBehaviour.h"

namespace vexla {

class UIRegistryElement : public CustomBehaviour {
public:
    std::string identifier;

    void Awake() override;
    void Start() override;

private:
    bool registered = false;
};

}  // namespace vexla
