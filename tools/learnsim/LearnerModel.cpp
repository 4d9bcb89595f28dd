/*
 * Simulates one learner's memory of multiplication facts, from seeded random draws to answers and
 * their timing. The constructor lays down past encounters as traces; afterwards Strength sums a
 * fact's traces at a given clock time, Activation adds the offsets, and recall probability and
 * seconds both derive from that one number. Attempt reads the memory without changing it, so a
 * caller records the result through Recalled or Studied and moves the clock with Spend or Away.
 * Traces, clock and generator are shared state, so the order of these calls affects later results.
 */
#include "LearnerModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexla::learnsim {

// ---- Random numbers ---------------------------------------------------------------------

namespace {
// Advances x in place, so repeated calls on one variable yield a sequence of different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
// Stands for a fact without traces. Adding finite offsets leaves it unchanged, so later code can
// test for it by equality.
constexpr double kNegativeInfinity = -std::numeric_limits<double>::infinity();
}  // namespace

Random::Random(uint64_t seed) {
    for (uint64_t& word : s) word = SplitMix(seed);
}

uint64_t Random::Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never 1.
double Random::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double Random::Normal() {
    // Box-Muller; 1 - u keeps the logarithm finite.
    const double u = 1.0 - Uniform();
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

// For n of 1 or less this returns 0 without using up a draw.
int Random::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Uniform() * n); }

// Each part is mixed into the hash of the parts before it, so position matters: (1, 2) and (2, 1)
// lead to different chains.
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b, uint64_t c) {
    uint64_t x = seed;
    uint64_t h = SplitMix(x);
    for (uint64_t part : {a, b, c}) {
        x = h ^ (part + 0x632BE59BD9B4E019ull);
        h = SplitMix(x);
    }
    return h;
}

// ---- Profiles -----------------------------------------------------------------------------

Profile QuickProfile() {
    Profile p;
    p.name = "quick";
    // The offset counts twice, in recall probability and in speed: where the average child has
    // activation 0 and needs 2 s, this one needs 1.4 × e^-0.3, about 1.04 s.
    p.activationOffset = 0.3;
    p.latencyFactor = 1.4;
    p.keySeconds = 0.35;
    p.speakSeconds = 0.5;
    p.typoRate = 0.03;
    p.priorEasy = 20;
    p.priorMedium = 12;
    p.priorHard = 5;
    return p;
}

Profile AverageProfile() {
    Profile p;
    p.name = "average";
    return p;
}

Profile StrugglingProfile() {
    Profile p;
    p.name = "struggling";
    p.activationOffset = -0.25;
    p.latencyFactor = 2.8;
    p.keySeconds = 0.6;
    p.speakSeconds = 0.8;
    p.typoRate = 0.12;
    p.priorEasy = 10;
    p.priorMedium = 3;
    // Hard facts start without a trace, so their recall probability is 0 and Attempt gives
    // DontKnow until one is laid.
    p.priorHard = 0;
    return p;
}

std::vector<Profile> Profiles() { return {QuickProfile(), AverageProfile(), StrugglingProfile()}; }

// ---- Facts ----------------------------------------------------------------------------------

int FactIndex(int a, int b) {
    // Sorting gives both orders one slot: 7 x 8 and 8 x 7 are 7 × 13 + 8 = 99. Clamping keeps the
    // index inside the arrays, but a factor of 13 then shares the slot of 12.
    const int lo = std::clamp(std::min(a, b), 0, kMaxFactor);
    const int hi = std::clamp(std::max(a, b), 0, kMaxFactor);
    return lo * (kMaxFactor + 1) + hi;
}

FactKind KindOf(int a, int b) {
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // The order of the tests matters: 2 x 10 is Easy because this line comes before the one for
    // factors of 2. 11 x 12 passes both tests and ends up Hard.
    if (lo == 1 || hi == 10 || lo == 10 || (hi == 11 && lo <= 9)) return FactKind::Easy;
    if (lo == 2 || lo == 5 || hi == 2 || hi == 5 || hi <= 5) return FactKind::Medium;
    return FactKind::Hard;
}

double FactOffset(int a, int b) {
    double offset = 0;
    switch (KindOf(a, b)) {
        case FactKind::Easy: offset = 0.3; break;
        case FactKind::Medium: offset = 0.1; break;
        case FactKind::Hard: offset = -0.2; break;
    }
    if (a == b) offset += 0.15;
    return offset;
}

int AnswerKeys(int a, int b) { return static_cast<int>(std::to_string(a * b).size()) + 1; }

// ---- The learner -----------------------------------------------------------------------------

Learner::Learner(Profile p, uint64_t seed, ModelParameters params)
    : profile(std::move(p)), parameters(params), rng(seed) {
    // Some facts come easier to this child than others.
    for (double& offset : factOffsets) offset = parameters.factSpread * rng.Normal();
    // Encounters before the first week: one a week, the last three days before it.
    constexpr double kDay = 86400;
    // Starting b at a visits each unordered pair once; both orders would double the history. The
    // offsets must already be drawn, since AddTrace uses them.
    for (int a = 1; a <= kMaxFactor; ++a)
        for (int b = a; b <= kMaxFactor; ++b) {
            const FactKind kind = KindOf(a, b);
            const int prior = kind == FactKind::Easy     ? profile.priorEasy
                              : kind == FactKind::Medium ? profile.priorMedium
                                                         : profile.priorHard;
            // Oldest first, because each trace's decay depends on those laid before it. With the
            // default scale, i = 1 is ten days back, at -21600, and i = 0 three days back, at
            // -6480.
            for (int i = prior - 1; i >= 0; --i) {
                now = -(3 + 7 * i) * kDay * parameters.awayTimeScale;
                AddTrace(a, b, parameters.retrievalWeight);
            }
        }
    now = 0;
}

double Learner::Offset(int a, int b) const {
    return profile.activationOffset + FactOffset(a, b) + factOffsets[static_cast<size_t>(FactIndex(a, b))];
}

void Learner::Spend(double seconds) { now += std::max(0.0, seconds); }

void Learner::Away(double seconds) { now += std::max(0.0, seconds) * parameters.awayTimeScale; }

// The floor on age also keeps a trace laid at this very moment from giving an infinite sum.
double Learner::Strength(int index, double at) const {
    double sum = 0;
    for (const Trace& t : traces[static_cast<size_t>(index)]) {
        const double age = std::max(1.0, at - t.time);  // a trace is never younger than a second
        sum += t.weight * std::pow(age, -t.decay);
    }
    return sum > 0 ? std::log(sum) : kNegativeInfinity;
}

// Looks ahead without moving the clock: one day away adds 86400 × 0.025 = 2160 seconds to each age
// by default.
double Learner::Activation(int a, int b, double awaySeconds) const {
    const double at = now + std::max(0.0, awaySeconds) * parameters.awayTimeScale;
    return Strength(FactIndex(a, b), at) + Offset(a, b);
}

// A logistic curve: 0.5 at the threshold, about 0.73 one noise unit above it.
double Learner::RecallProbabilityFromActivation(double activation) const {
    if (activation == kNegativeInfinity) return 0;
    return 1.0 / (1.0 + std::exp((parameters.threshold - activation) / parameters.noise));
}

double Learner::RecallProbability(int a, int b, double awaySeconds) const {
    return RecallProbabilityFromActivation(Activation(a, b, awaySeconds));
}

// With a latencyFactor of 2, activation 0 takes 2 s, the default threshold about 4 s, and
// activation 2 would take 0.27 s but is held at 0.3.
double Learner::RecallSeconds(double activation) const {
    // A fact never met takes as long as a failed search.
    const double a = activation == kNegativeInfinity ? parameters.threshold : activation;
    return std::max(parameters.minimumRecallSeconds, profile.latencyFactor * std::exp(-a));
}

double Learner::ExpectedAnswerSeconds(int a, int b, int keys, double awaySeconds) const {
    return RecallSeconds(Activation(a, b, awaySeconds)) + keys * profile.keySeconds;
}

Response Learner::Attempt(int a, int b) {
    Response r;
    const double activation = Activation(a, b);
    r.recallProbability = RecallProbabilityFromActivation(activation);
    // Drawn before the outcome is known, so every attempt uses the same number of random draws,
    // even one that ends in DontKnow with zero thinking time.
    const double spread = std::exp(parameters.answerTimeSpread * rng.Normal());
    if (rng.Uniform() < r.recallProbability) {
        r.outcome = Outcome::Right;
        r.thinkSeconds = RecallSeconds(activation) * spread;
    } else if (r.recallProbability < parameters.dontKnowBelow) {
        r.outcome = Outcome::DontKnow;
    } else {
        // A failed search lasts as long as a recall at the threshold.
        r.outcome = Outcome::Wrong;
        r.thinkSeconds = RecallSeconds(parameters.threshold) * spread;
    }
    return r;
}

void Learner::AddTrace(int a, int b, double weight) {
    const int index = FactIndex(a, b);
    // The stronger the fact is now, the faster this new trace fades.
    const double m = Strength(index, now) + Offset(a, b);
    // By default a fact without traces gets decay 0.177, and one at activation 0 gets 0.217 +
    // 0.177 = 0.394. The strength is read before the push, so the new trace does not count towards
    // its own decay.
    const double decay = parameters.decayScale * (m == kNegativeInfinity ? 0 : std::exp(m)) + parameters.decayIntercept;
    traces[static_cast<size_t>(index)].push_back({now, decay, weight});
}

void Learner::Recalled(int a, int b) { AddTrace(a, b, parameters.retrievalWeight); }

void Learner::Studied(int a, int b, StudyKind kind) {
    AddTrace(a, b, kind == StudyKind::TalkAndLearn ? parameters.talkAndLearnWeight : parameters.feedbackWeight);
}

// Includes the encounters laid by the constructor, so an average child starts at 2 for a hard
// fact.
int Learner::Encounters(int a, int b) const { return static_cast<int>(traces[static_cast<size_t>(FactIndex(a, b))].size()); }

bool Learner::Mastered(int a, int b, double fastSeconds) const {
    constexpr double kDay = 86400;
    // By default 0.9 needs an activation of about -0.144 after the day away. An average child then
    // takes about 2.3 s plus 1.35 s for three keys, so a fastSeconds of 3 would still fail.
    return RecallProbability(a, b, kDay) >= 0.9 && ExpectedAnswerSeconds(a, b, AnswerKeys(a, b), kDay) <= fastSeconds;
}

}  // namespace vexla::learnsim
