#pragma once
// What a component last applied of its fields, so that its Update can tell that a view has
// changed one since and apply it again (see the contract in CustomBehaviour.h):
//
//   AppliedValues<std::string, Colour> label;
//   void ApplyLabel() { ...; label.Remember(textToShow, textColour); }
//   void Update(float) { if (label.Changed(textToShow, textColour)) ApplyLabel(); }
#include <optional>
#include <tuple>

namespace vexla {

template <class... T>
class AppliedValues {
public:
    // The values as they were applied.
    void Remember(const T&... now) { last.emplace(now...); }
    // True when nothing was remembered yet or a value differs from the remembered one.
    bool Changed(const T&... now) const { return !last || *last != std::tie(now...); }

private:
    std::optional<std::tuple<T...>> last;
};

}  // namespace vexla
