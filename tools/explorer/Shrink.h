#pragma once
// Shortens a failing step list. First the loops go: a stretch that leaves the game in the
// same rough state as it found it (the gallery, then a close-up, then the gallery again),
// longest first. Then delta debugging over the steps (remove chunks while the same failure
// still happens, halving the chunks down to single steps), waits next to each other made
// one, and each wait made as short as it can be; round after round until nothing changes.
// Each try replays the candidate from the start.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Invariants.h"

namespace vexla::explorer {

// A replay: the failures it saw, each with the step after which it was seen.
struct Trial {
    std::vector<Found> found;
    std::vector<std::string> states;  // the rough state after each step (Observation::state), if known
};
using TrialRunner = std::function<Trial(const std::vector<std::string>& steps)>;

struct Shrunk {
    std::vector<std::string> steps;
    int trials = 0;
    bool complete = true;  // false when the time ran out first (the list may be shorter still)
};

// Steps must fail with `target` (same kind and subject) at some step; what follows that
// step is dropped at once. dt: the shortest wait worth trying.
Shrunk Shrink(std::vector<std::string> steps, const Failure& target, const TrialRunner& run, double budgetSeconds,
              double dt);

}  // namespace vexla::explorer
