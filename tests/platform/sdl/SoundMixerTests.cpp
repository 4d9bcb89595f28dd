// The game's mixer: sounds that meet never pass full scale, a sound alone plays untouched,
// and the samples of a sound are let go of on the main thread only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/sdl/SoundMixer.h"

namespace vexla::sdl {
namespace {

constexpr int kRate = 44100;

// A stereo tone of that many seconds, peaking at `share` of full scale.
std::vector<int16_t> Tone(float hz, float seconds, float share) {
    const auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<int16_t> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const double v = share * 32767.0 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / kRate);
        out[2 * f] = out[2 * f + 1] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

// The mix of that many seconds, in device-sized pieces.
std::vector<int16_t> MixFor(SoundMixer& mixer, float seconds) {
    const auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<int16_t> out(frames * 2);
    for (size_t at = 0; at < frames; at += 1024) mixer.Mix(out.data() + 2 * at, std::min<size_t>(1024, frames - at));
    return out;
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

TEST(SoundMixer, SoundsThatMeetNeverPassFullScale) {
    // Three loud sounds at once would add up to 2.4 times full scale.
    SoundMixer mixer(kRate, 2, 8);
    const auto a = Tone(440, 1, 0.8f), b = Tone(660, 1, 0.8f), c = Tone(523, 1, 0.8f);
    for (const auto* tone : {&a, &b, &c}) ASSERT_NE(mixer.Play(tone->data(), tone->size() / 2, 1, nullptr), 0);
    const auto mix = MixFor(mixer, 1);
    EXPECT_LE(Peak(mix), static_cast<int>(SoundMixer::kLimit * 32768) + 1);
    EXPECT_EQ(std::count_if(mix.begin(), mix.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }), 0);
    // Still loud: turned down only as far as needed.
    EXPECT_GT(Peak(mix), static_cast<int>(0.8f * 32768));
}

TEST(SoundMixer, ASoundAlonePlaysUntouchedAtItsVolume) {
    // A spoken sentence peaks at about 0.8 of full scale: it keeps every sample.
    SoundMixer mixer(kRate, 2, 8);
    const auto voice = Tone(220, 0.5f, 0.8f);
    const int id = mixer.Play(voice.data(), voice.size() / 2, 1, nullptr);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(mixer.IsPlaying(id));
    const auto mix = MixFor(mixer, 0.6f);
    EXPECT_TRUE(std::equal(voice.begin(), voice.end(), mix.begin()));
    EXPECT_EQ(Peak(mix, voice.size()), 0) << "silence after it";
    EXPECT_FALSE(mixer.IsPlaying(id));

    const auto click = Tone(1000, 0.1f, 0.7f);
    mixer.Play(click.data(), click.size() / 2, 0.5f, nullptr);
    const auto half = MixFor(mixer, 0.1f);
    EXPECT_NEAR(Peak(half), 0.35 * 32767, 2);
}

TEST(SoundMixerLimiter, LetsGoWithinASecondOfTheMeeting) {
    SoundMixer mixer(kRate, 2, 8);
    const auto loud = Tone(440, 0.3f, 0.9f);
    mixer.Play(loud.data(), loud.size() / 2, 1, nullptr);
    mixer.Play(loud.data(), loud.size() / 2, 1, nullptr);
    MixFor(mixer, 0.3f);
    // A lone sound straight after is turned down; a second later it is at its own level.
    const auto voice = Tone(220, 2, 0.8f);
    mixer.Play(voice.data(), voice.size() / 2, 1, nullptr);
    const auto mix = MixFor(mixer, 2);
    EXPECT_LT(Peak(mix, 0, 2 * kRate / 20), Peak(voice) * 0.95);
    EXPECT_GE(Peak(mix, 2 * kRate, 4 * kRate), Peak(voice) - 1);
}

TEST(SoundMixer, VoicesRunOutAndTheirSamplesAreLetGoOfOnlyWhenAsked) {
    SoundMixer mixer(kRate, 2, 2);
    const auto tone = Tone(440, 0.05f, 0.5f);
    auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> watch = owner;
    const int first = mixer.Play(tone.data(), tone.size() / 2, 1, std::move(owner));
    const int second = mixer.Play(tone.data(), tone.size() / 2, 1, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer.IsPlayingSamples(tone.data()));
    EXPECT_EQ(mixer.Play(tone.data(), tone.size() / 2, 1, nullptr), 0) << "both voices busy";

    MixFor(mixer, 0.1f);  // on the audio thread: both end there
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_FALSE(mixer.IsPlayingSamples(tone.data()));
    EXPECT_FALSE(watch.expired()) << "held until the main thread lets go";
    mixer.ReleaseFinished();
    EXPECT_TRUE(watch.expired());

    // Stopped at once, and let go of by the stop.
    auto held = std::make_shared<int>(2);
    watch = held;
    const int third = mixer.Play(tone.data(), tone.size() / 2, 1, std::move(held));
    mixer.Stop(third);
    EXPECT_FALSE(mixer.IsPlaying(third));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Peak(MixFor(mixer, 0.05f)), 0);
}

}  // namespace
}  // namespace vexla::sdl
