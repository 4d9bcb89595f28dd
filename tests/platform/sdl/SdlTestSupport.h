#pragma once
// Helpers shared by the SDL machine's tests.
#include "fixtures/ScratchDir.h"

namespace vexla::testing {

// A fresh folder, removed afterwards.
class TempDir : public fixtures::ScratchDir {
public:
    TempDir() : ScratchDir("vexla-sdl") {}
};

}  // namespace vexla::testing
