#include "quizview/TextParticleGenerator.h"

#include <algorithm>
#include <numbers>

#include "core/Instantiate.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "quizview/ProgressBarView.h"
#include "quizview/QuizView.h"
#include "quizview/TextParticle.h"

namespace vexla {

TextParticleGenerator* TextParticleGenerator::instance = nullptr;

void TextParticleGenerator::Awake() { instance = this; }

void TextParticleGenerator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::vector<std::string> TextParticleGenerator::SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        // A damaged sequence never runs past the end or splits a following character.
        size_t len = 1;
        while (len < n && i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

std::vector<TextParticle*> TextParticleGenerator::GenerateForText(const TextDrawable& source, const std::string& text,
                                                                  float total) {
    std::vector<TextParticle*> result;
    const std::vector<std::string> characters = SplitCharacters(text);
    if (characters.empty()) return result;

    const Vec3 p = source.GetNode().WorldPosition();
    const float w = source.WorldBounds().w;
    // The letters fly to the top of the quiz's bar; with no bar they fade where they stand.
    ProgressBarView* view = QuizView::instance ? QuizView::instance->progressBarView.Get() : nullptr;
    Vec3 target = view ? view->GetWorldPositionOfTop() : p;
    // The letters fly at the generator's depth when that is nearer than the text they
    // leave, so that the keys below the question never hide them.
    const float depth = std::min({p.z, target.z, GetNode().WorldPosition().z});
    target.z = depth;

    Vec3 cursor{p.x - w / 2, p.y, depth};
    const auto length = static_cast<float>(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        auto* particle = Instantiate<TextParticle>("TextParticle", &GetNode());
        if (!particle) break;
        const auto index = static_cast<float>(i);
        TextDrawable* drawable = particle->text.Get();
        if (drawable) drawable->text = characters[i];
        particle->MatchText(source);
        const float e = drawable ? drawable->WorldBounds().w : 0;
        particle->endPos = target;
        particle->startPos = {cursor.x + e / 2, cursor.y, cursor.z};
        particle->valueOnReachTarget = total / length;
        // Later characters fly up to 30 % longer.
        particle->moveDuration = particle->moveDuration * (1 + 0.3f * index / length);
        // The first bulges to the left, the middle one upward, the last to the right.
        particle->emergeAngle = std::numbers::pi_v<float> - (index + 0.5f) / length * std::numbers::pi_v<float>;
        particle->ApplyFlight(0);
        result.push_back(particle);
        cursor.x += e;
    }
    return result;
}

}  // namespace vexla
