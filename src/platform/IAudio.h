#pragma once
// Sound playback.
#include <memory>
#include <string>

#include "platform/AudioClip.h"

namespace vexla {

class IAudio {
public:
    virtual ~IAudio() = default;
    // Loads a sound by resource path (without extension or with); nullptr if none.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) = 0;
    // Starts a clip; returns a playback id (0 when nothing plays, e.g. no sound device).
    virtual int Play(const AudioClip& clip, float volume, float pitch) = 0;
    virtual void Stop(int playbackId) = 0;
    virtual bool IsPlaying(int playbackId) const = 0;
};

}  // namespace vexla
