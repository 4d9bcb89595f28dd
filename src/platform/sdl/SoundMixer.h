#pragma once
// The game's own mixer: the sounds that are playing, added up in floating point and held
// under full scale by a limiter, so that sounds that meet never clip. A sound alone (the
// spoken sentences, every effect) is well under the limit and plays untouched; only where
// sounds together would pass it is the whole mix turned down, at once, and brought back up
// over a fifth of a second.
//
// Samples are signed 16-bit, interleaved over the mixer's channels. The main thread starts
// and stops sounds; the audio thread pulls the mix. What keeps a sound's samples alive is
// let go on the main thread only (ReleaseFinished, Play, Stop), never on the audio thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vexla::sdl {

class SoundMixer {
public:
    // The mix peaks at no more than this share of full scale.
    static constexpr float kLimit = 0.89f;
    // Seconds in which the limiter's turning down wears off by a factor e.
    static constexpr float kReleaseSeconds = 0.2f;

    SoundMixer(int sampleRate, int channels, size_t voiceCount);

    // Starts frames × channels samples at the volume (0 to 1); keepAlive owns the samples
    // and is held while they play. The playback id, or 0 when every voice is busy.
    int Play(const int16_t* samples, size_t frames, float volume, std::shared_ptr<const void> keepAlive);
    void Stop(int playbackId);
    bool IsPlaying(int playbackId) const;
    // Whether some voice is playing these samples (so they may not be freed).
    bool IsPlayingSamples(const int16_t* samples) const;
    // Lets go of what the voices that have ended held.
    void ReleaseFinished();

    // The next frames of the mix into out (frames × channels samples). Audio thread.
    void Mix(int16_t* out, size_t frames);

    int Channels() const { return channels; }

private:
    struct Voice {
        const int16_t* samples = nullptr;
        size_t frames = 0;
        size_t position = 0;
        float volume = 0;
        int id = 0;
        bool playing = false;
        std::shared_ptr<const void> keepAlive;
    };

    int channels;
    float releasePerFrame;
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    int nextId = 1;
    // Audio thread only.
    std::vector<float> sum;
    float envelope = 0;
};

}  // namespace vexla::sdl
