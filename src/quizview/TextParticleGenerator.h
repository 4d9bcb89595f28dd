#pragma once
// Splits a right answer's number sentence into one flying particle per character; the
// particles hang under the generator's node and fly to the quiz view's progress bar.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace vexla {

class TextDrawable;
class TextParticle;

class TextParticleGenerator : public Component {
public:
    static TextParticleGenerator* instance;

    void Awake() override;
    void OnDestroy() override;

    // One particle per character (not byte) of text, laid out from the left edge of the
    // source drawable; each carries total ÷ length. An empty text makes none.
    std::vector<TextParticle*> GenerateForText(const TextDrawable& source, const std::string& text, float total);

    // The characters of a UTF-8 text, one string each.
    static std::vector<std::string> SplitCharacters(const std::string& text);
};

}  // namespace vexla
