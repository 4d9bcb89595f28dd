/*
 * Records sounds instead of making them: loading looks a length up in a table, playing and
 * stopping append to lists a test can read, and a playback counts as finished the moment it
 * starts.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/IAudio.h"

namespace vexla {

class FakeAudio : public IAudio {
public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
    };
    // Clip lengths by resource path; a path not listed loads as nothing.
    std::map<std::string, float> clipLengths;
    std::vector<Played> played;

    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    int Play(const AudioClip& clip, float volume, float pitch) override;
    void Stop(int playbackId) override { stopped.push_back(playbackId); }
    bool IsPlaying(int) const override { return false; }
    std::vector<int> stopped;

private:
    // The first playback gets 1; Stop does not give an id back.
    int nextId = 1;
};

}  // namespace vexla
