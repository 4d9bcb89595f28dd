#pragma once
// One playing sound: starts its clip on its first frame, can fire a named event once the
// clip has played, and removes its node one second after the clip's end. An instance
// without a clip plays nothing, fires its event in its first frame and goes a second later.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Platform.h"
#include "platform/Ref.h"

namespace vexla {

// The platform's sound source: plays one clip through the platform's audio.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    // The platform's playback id; 0 when nothing plays.
    int playbackId = 0;

    void Play();
    void Stop();
    bool IsPlaying() const;
};

class AudioInstance : public Component {
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    // Named event fired once the clip has played; empty for none.
    std::string eventOnComplete;
    // Seconds since the first frame tick.
    float liveTime = 0;
    bool hasFiredEvent = false;

    void Start() override;
    void Update(float dt) override;
    // The clip's length in seconds (0 without a clip).
    float ClipLength() const { return clip ? clip->length : 0; }
};

}  // namespace vexla
