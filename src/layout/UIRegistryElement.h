#pragma once
// Marks the root node of a UI element: under its identifier the UI registry finds and
// dismisses it. It enters the registry on its first frame.
#include <string>

#include "layout/CustomBehaviour.h"

namespace vexla {

class UIRegistryElement : public CustomBehaviour {
public:
    std::string identifier;

    void Start() override;
};

}  // namespace vexla
