#pragma once
// A loaded sound.
#include <memory>
#include <string>

namespace vexla {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    std::shared_ptr<void> handle;
};

}  // namespace vexla
