#pragma once
// How large the texts on screen are drawn: the height of their capital letters in pixels
// and in inches of the screen, for the driver's check that a child can read them.
#include <string>
#include <vector>

namespace vexla {
class Scene;
}

namespace vexla::app {

struct DrawnTextSize {
    std::string text;
    float capPixels = 0;  // a capital letter's height on screen
    float capInches = 0;
};

// Every text drawn now with some of it on screen and not faded out (alpha above 0.1), in
// drawing order.
std::vector<DrawnTextSize> DrawnTextSizes(const Scene& scene);

}  // namespace vexla::app
