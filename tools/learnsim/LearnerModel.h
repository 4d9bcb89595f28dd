#pragma once
// A simulated child learning the times tables.
//
// Memory follows the activation model of spaced practice: every encounter with a fact
// leaves a trace that decays as a power of its age, with a decay rate that is higher when
// the fact was already strong at that moment (so massed repeats fade faster than spaced
// ones). Activation gives the probability of recall and the time a recall takes. Time away
// from practice counts at a reduced rate. One memory serves both orders of a fact
// (7 x 8 and 8 x 7). See tools/learnsim/README.md for where each number comes from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexla::learnsim {

// A small, portable generator (xoshiro256**), so that a seed gives the same run with
// every standard library.
class Random {
public:
    explicit Random(uint64_t seed);
    uint64_t Next();
    double Uniform();                // [0, 1)
    double Normal();                 // mean 0, sd 1
    int Below(int n);                // [0, n)

private:
    std::array<uint64_t, 4> s{};
};

// Mixes a seed with a few numbers into a new seed (for per-learner, per-condition seeds).
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0);

// Constants shared by every learner.
struct ModelParameters {
    double decayScale = 0.217;            // c: how much a strong fact speeds the decay of a new trace
    double decayIntercept = 0.177;        // a: the decay rate of a trace laid on a fact not yet known
    double threshold = -0.704;            // tau: activation at which recall is a coin toss
    double noise = 0.255;                 // s: how sharply recall turns from unlikely to likely
    double awayTimeScale = 0.025;         // h: time away from practice counts at this rate
    double retrievalWeight = 1.0;         // trace of an answer recalled (the testing effect)
    double talkAndLearnWeight = 0.8;      // trace of a Talk-and-Learn lesson: heard, said, typed
    double feedbackWeight = 0.5;          // trace of reading the answer after a miss
    double dontKnowBelow = 0.10;          // recall less likely than this: "I don't know"
    double answerTimeSpread = 0.30;       // sd of the log of a recall time
    double factSpread = 0.15;             // sd of a fact's own activation offset for one child
    double minimumRecallSeconds = 0.3;
};

// What sets one child apart from another.
struct Profile {
    std::string name;
    double activationOffset = 0;    // added to every fact's activation
    double latencyFactor = 2.0;     // seconds: a recall takes latencyFactor * e^-activation
    double keySeconds = 0.45;       // one key press on the keypad
    double speakSeconds = 0.6;      // saying an answer aloud (flash cards)
    double typoRate = 0.05;         // a Talk-and-Learn sentence typed wrongly first
    // Spaced encounters each kind of fact had before the first week (school, home).
    int priorEasy = 16;
    int priorMedium = 8;
    int priorHard = 2;
};

Profile QuickProfile();
Profile AverageProfile();
Profile StrugglingProfile();
std::vector<Profile> Profiles();  // quick, average, struggling

// Facts are unordered pairs of factors 1 to 12.
constexpr int kMaxFactor = 12;
int FactIndex(int a, int b);
// Easy: a factor of 1 or 10, or 11 times a single digit. Medium: a factor of 2 or 5, or
// both factors 5 or less. Hard: the rest. Squares are a little easier than their neighbours.
enum class FactKind { Easy, Medium, Hard };
FactKind KindOf(int a, int b);
double FactOffset(int a, int b);

enum class Outcome { Right, Wrong, DontKnow };

struct Response {
    Outcome outcome = Outcome::DontKnow;
    double recallProbability = 0;
    // Thinking before the first key (Right and Wrong); the keys come after it.
    double thinkSeconds = 0;
};

enum class StudyKind { TalkAndLearn, Feedback };

class Learner {
public:
    Learner(Profile profile, uint64_t seed, ModelParameters parameters = {});

    const Profile& GetProfile() const { return profile; }
    const ModelParameters& Parameters() const { return parameters; }
    Random& Rng() { return rng; }

    // The learner's clock, in seconds of practice time.
    double Now() const { return now; }
    void Spend(double seconds);  // time while practising
    void Away(double seconds);   // time away from practice (counts at awayTimeScale)

    // Activation and recall, now or after `awaySeconds` more time away.
    double Activation(int a, int b, double awaySeconds = 0) const;
    double RecallProbability(int a, int b, double awaySeconds = 0) const;
    double RecallProbabilityFromActivation(double activation) const;
    // Seconds a recall at this activation takes (no spread), before any key.
    double RecallSeconds(double activation) const;
    // Expected seconds for a recalled answer of `keys` key presses (digits and "OK").
    double ExpectedAnswerSeconds(int a, int b, int keys, double awaySeconds = 0) const;

    // The child looks at a x b and answers: recalled, a wrong product, or "I don't know".
    Response Attempt(int a, int b);
    // Memory of an answer recalled (right), and of a lesson or feedback after a miss.
    void Recalled(int a, int b);
    void Studied(int a, int b, StudyKind kind);
    int Encounters(int a, int b) const;

    // Recall at least 0.9 likely one day later, and answered within fastSeconds.
    bool Mastered(int a, int b, double fastSeconds) const;

private:
    struct Trace {
        double time;
        double decay;
        double weight;
    };
    double Strength(int index, double at) const;  // log of the summed traces (no offsets)
    double Offset(int a, int b) const;             // the child's, the kind's and the fact's own
    void AddTrace(int a, int b, double weight);

    Profile profile;
    ModelParameters parameters;
    Random rng;
    double now = 0;
    std::array<std::vector<Trace>, (kMaxFactor + 1) * (kMaxFactor + 1)> traces;
    std::array<double, (kMaxFactor + 1) * (kMaxFactor + 1)> factOffsets{};
};

// The number of key presses for a product on the keypad: its digits and "OK".
int AnswerKeys(int a, int b);

}  // namespace vexla::learnsim
