#pragma once
// A named sound inside a component: what to play and how loud. An empty id plays nothing.
#include <string>

namespace vexla {

struct SoundCueReference {
    std::string effectId;
    float volume = 1;

    // Plays effectId at volume and pitch 1 through the audio manager.
    void Play() const;
};

}  // namespace vexla
