// The learner model's basic properties: forgetting, practice, spacing, answer times,
// "I don't know", and reproducible seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LearnerModel.h"

namespace vexla::learnsim {
namespace {

constexpr double kMinute = 60;
constexpr double kDay = 86400;

// An average child who has never met the hard facts (7 x 8, 6 x 7, 8 x 9).
Learner Fresh(uint64_t seed = 11) {
    Profile p = AverageProfile();
    p.priorHard = 0;
    return Learner(p, seed);
}

TEST(LearnerModel, RecallFallsWithTimeAndRisesWithPractice) {
    Learner child = Fresh();
    EXPECT_EQ(child.RecallProbability(7, 8), 0) << "a fact never met is not recalled";

    child.Studied(7, 8, StudyKind::TalkAndLearn);
    child.Spend(5);
    const double soon = child.RecallProbability(7, 8);
    child.Spend(10 * kMinute);
    const double later = child.RecallProbability(7, 8);
    const double nextDay = child.RecallProbability(7, 8, kDay);
    EXPECT_GT(soon, later);
    EXPECT_GT(later, nextDay);
    EXPECT_GT(soon, 0.5) << "just taught, the fact is likely recalled";

    // The same child with three more recalls, one every two days, remembers it better.
    Learner practised = Fresh();
    Learner once = Fresh();
    for (Learner* c : {&practised, &once}) c->Studied(7, 8, StudyKind::TalkAndLearn);
    for (int i = 0; i < 3; ++i)
        for (Learner* c : {&practised, &once}) {
            c->Away(2 * kDay);
            if (c == &practised) c->Recalled(7, 8);
        }
    EXPECT_GT(practised.RecallProbability(7, 8, kDay), once.RecallProbability(7, 8, kDay));
    EXPECT_EQ(practised.Encounters(7, 8), 4);
}

TEST(LearnerModel, SpacedRecallsOutlastMassedOnes) {
    // Four recalls a day apart against four within half a minute, judged a week after the last.
    Learner spaced = Fresh();
    Learner massed = Fresh();
    for (Learner* c : {&spaced, &massed}) c->Studied(6, 7, StudyKind::TalkAndLearn);
    for (int i = 0; i < 4; ++i) {
        spaced.Away(kDay);
        spaced.Recalled(6, 7);
        massed.Spend(8);
        massed.Recalled(6, 7);
    }
    massed.Away(4 * kDay);  // both end at the same time
    EXPECT_GT(spaced.RecallProbability(6, 7, 7 * kDay), massed.RecallProbability(6, 7, 7 * kDay) + 0.05);
}

TEST(LearnerModel, TalkAndLearnLeavesAStrongerTraceThanReadingTheAnswer) {
    Learner lesson = Fresh();
    Learner card = Fresh();
    lesson.Studied(8, 9, StudyKind::TalkAndLearn);
    card.Studied(8, 9, StudyKind::Feedback);
    EXPECT_GT(lesson.RecallProbability(8, 9, kDay), card.RecallProbability(8, 9, kDay));
}

TEST(LearnerModel, AnswerTimeFallsWithStrength) {
    Learner child = Fresh(3);
    double previous = 1e9;
    for (double activation : {-2.0, -1.0, -0.5, 0.0, 0.5, 1.5}) {
        const double t = child.RecallSeconds(activation);
        EXPECT_LT(t, previous) << "activation " << activation;
        previous = t;
    }
    // A weak-but-known fact comes out right but slow: past the shortest time allowed.
    child.Studied(7, 8, StudyKind::TalkAndLearn);
    while (child.RecallProbability(7, 8) >= 0.3) child.Spend(15);
    ASSERT_GT(child.RecallProbability(7, 8), 0.1);
    EXPECT_GT(child.ExpectedAnswerSeconds(7, 8, AnswerKeys(7, 8)), 6);
    // An easy fact the child has known for months is quick.
    EXPECT_LT(child.ExpectedAnswerSeconds(2, 10, AnswerKeys(2, 10)), 4);

    // The drawn times follow: the median recall of the strong fact is shorter.
    auto medianThink = [&](int a, int b) {
        std::vector<double> times;
        for (int i = 0; i < 400 && times.size() < 101; ++i) {
            const Response r = child.Attempt(a, b);
            if (r.outcome == Outcome::Right) times.push_back(r.thinkSeconds);
        }
        std::sort(times.begin(), times.end());
        return times.empty() ? 0 : times[times.size() / 2];
    };
    EXPECT_LT(medianThink(2, 10), medianThink(7, 8));
}

TEST(LearnerModel, DontKnowOnlyWhenRecallIsVeryUnlikely) {
    Learner child = Fresh();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(child.Attempt(7, 8).outcome, Outcome::DontKnow);

    // Once taught, a miss is a wrong product, not a shrug.
    child.Studied(7, 8, StudyKind::TalkAndLearn);
    child.Spend(2 * kMinute);
    ASSERT_GT(child.RecallProbability(7, 8), child.Parameters().dontKnowBelow);
    int right = 0, wrong = 0;
    for (int i = 0; i < 200; ++i) {
        const Outcome o = child.Attempt(7, 8).outcome;
        EXPECT_NE(o, Outcome::DontKnow);
        (o == Outcome::Right ? right : wrong) += 1;
    }
    EXPECT_GT(right, 0);
    EXPECT_GT(wrong, 0);
}

TEST(LearnerModel, SeedsReproduce) {
    auto answers = [](uint64_t seed) {
        Learner child(AverageProfile(), seed);
        std::vector<std::pair<int, double>> out;
        for (int a = 2; a <= 9; ++a)
            for (int b = 3; b <= 9; ++b) {
                const Response r = child.Attempt(a, b);
                out.emplace_back(static_cast<int>(r.outcome), r.thinkSeconds);
                child.Spend(4);
                if (r.outcome == Outcome::Right) child.Recalled(a, b);
                else child.Studied(a, b, StudyKind::TalkAndLearn);
            }
        return out;
    };
    EXPECT_EQ(answers(5), answers(5));
    EXPECT_NE(answers(5), answers(6));

    Random r1(42), r2(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r1.Next(), r2.Next());
    EXPECT_NE(MixSeed(1, 0, 0), MixSeed(1, 0, 1));
}

}  // namespace
}  // namespace vexla::learnsim
