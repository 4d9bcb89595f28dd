/*
 * Mixes 16-bit sounds from a fixed set of voices into one output block and limits its loudness.
 * Play claims an idle voice, Mix advances it and marks it idle at its end, and Stop does so early.
 * A mutex guards the voices between these calls. Mix never drops a sound's owner itself: that
 * falls to ReleaseFinished, Stop or the next Play on that voice.
 */
#include "platform/sdl/SoundMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vexla::sdl {

// The envelope's decay is per frame, so it falls to about 37% after kReleaseSeconds at any sample
// rate.
SoundMixer::SoundMixer(int sampleRate, int channels_, size_t voiceCount)
    : channels(std::max(1, channels_)),
      releasePerFrame(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))),
      voices(voiceCount) {}

int SoundMixer::Play(const int16_t* samples, size_t frames, float volume, std::shared_ptr<const void> keepAlive) {
    if (!samples || frames == 0) return 0;
    std::shared_ptr<const void> ended;  // let go of once unlocked
    std::lock_guard lock(mutex);
    auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.playing; });
    if (free == voices.end()) return 0;
    ended = std::move(free->keepAlive);
    const int id = nextId;
    // Wraps past INT_MAX to 1, because 0 means that nothing was played.
    nextId = nextId == INT_MAX ? 1 : nextId + 1;
    *free = {samples, frames, 0, std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f), id, true,
             std::move(keepAlive)};
    return id;
}

void SoundMixer::Stop(int playbackId) {
    if (playbackId <= 0) return;
    // Declared before the lock, so destroyed after it: freeing the samples does not hold up Mix.
    std::shared_ptr<const void> ended;
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        if (v.id == playbackId && v.playing) {
            v.playing = false;
            ended = std::move(v.keepAlive);
        }
}

bool SoundMixer::IsPlaying(int playbackId) const {
    if (playbackId <= 0) return false;
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.playing && v.id == playbackId; });
}

bool SoundMixer::IsPlayingSamples(const int16_t* samples) const {
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.playing && v.samples == samples; });
}

void SoundMixer::ReleaseFinished() {
    std::vector<std::shared_ptr<const void>> ended;
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        if (!v.playing && v.keepAlive) ended.push_back(std::move(v.keepAlive));
}

// sum and envelope are used outside the lock, so two calls must not overlap.
void SoundMixer::Mix(int16_t* out, size_t frames) {
    const size_t n = frames * static_cast<size_t>(channels);
    sum.assign(n, 0.0f);
    {
        std::lock_guard lock(mutex);
        for (Voice& v : voices) {
            if (!v.playing) continue;
            // Positions count frames, not samples: at 900 of 1000 with 512 asked for, 100 are
            // added and the rest stays as it was.
            const size_t take = std::min(frames, v.frames - v.position);
            const int16_t* from = v.samples + v.position * static_cast<size_t>(channels);
            for (size_t i = 0; i < take * static_cast<size_t>(channels); ++i) sum[i] += static_cast<float>(from[i]) * v.volume;
            v.position += take;
            // Its samples stay held until the main thread lets them go.
            if (v.position >= v.frames) v.playing = false;
        }
    }
    // The limiter: follows the mix's peak at once on the way up and lets go slowly, and
    // scales each frame so that the peak stays at kLimit.
    constexpr float kFullScale = 32768.0f;
    const float limit = kLimit * kFullScale;
    for (size_t f = 0; f < frames; ++f) {
        float* frame = &sum[f * static_cast<size_t>(channels)];
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // One peak for all channels keeps their balance. An envelope at twice the limit gives a
        // gain of 0.5.
        envelope = std::max(peak, envelope * releasePerFrame);
        const float gain = envelope > limit ? limit / envelope : 1.0f;
        for (int c = 0; c < channels; ++c)
            out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::clamp(std::lround(frame[c] * gain), -32768L, 32767L));
    }
}

}  // namespace vexla::sdl
