/*
 * Reads the tunable numbers of the quiz from a scene resource into one struct. Each value starts
 * from the struct's own default, which is passed along as the fallback, and is read under a rule
 * that limits its range. The limits keep out values that the engine's arithmetic and schedule
 * could not work with. Problems in the extra multiplicand listings are confined to the listing
 * concerned.
 */
#include "quiz/QuizSceneValues.h"

#include "core/SceneValues.h"

namespace vexla {

QuizSceneValues QuizSceneValues::Load(const std::string& resourcePath) {
    return FromSceneValues(SceneValues::Load(resourcePath));
}

QuizSceneValues QuizSceneValues::FromSceneValues(const SceneValues& values) {
    QuizSceneValues q;
    values.CheckKnownKeys({"defaultMultiplicands", "extraMultiplicandsPerTable", "stepGaps", "questionTimerMaxStart",
                           "questionTimerMaxEnd", "questionCountForTimerShift", "questionCountStart",
                           "questionCountEnd", "sequencesToReachMaxQuestions", "maxTaLsForLetsLearn",
                           "maxTalsForIncorrect"});

    const SceneValues::IntRule factor{.min = 0, .max = kMaxFactor};
    q.defaultMultiplicands = values.GetIntList("defaultMultiplicands", q.defaultMultiplicands, factor);
    // When the key is present, its listings replace the default ones as a whole; they are not
    // merged with them.
    if (values.Has("extraMultiplicandsPerTable")) {
        // A listing with a bad part is skipped whole; the others still apply.
        std::vector<MultiplicandListing> listings;
        for (const SceneValues& item : values.GetObjectList("extraMultiplicandsPerTable")) {
            item.CheckKnownKeys({"sourceNumber", "multiplicands"});
            if (!item.Has("sourceNumber")) {
                item.ReportError("sourceNumber", "missing; that listing is skipped");
                continue;
            }
            // The getters report problems by raising the error count, so comparing it before and
            // after tells whether any part of this listing was bad.
            const int before = item.ErrorCount();
            MultiplicandListing listing;
            listing.sourceNumber = item.GetInt("sourceNumber", -1, factor);
            listing.multiplicands = item.GetIntList("multiplicands", {}, factor);
            if (item.ErrorCount() != before) continue;  // the error line said what is wrong
            listings.push_back(std::move(listing));
        }
        q.extraMultiplicandsPerTable = std::move(listings);
    }
    // At least one gap, each of 1 or more, so a missed question has a step to enter and waits for
    // at least one processed answer.
    q.stepGaps = values.GetIntList("stepGaps", q.stepGaps, {.min = 1, .allowEmpty = false});

    // The lower bound keeps the time allowed above zero, which the relative time remaining divides
    // by.
    const SceneValues::FloatRule seconds{.min = 0.1, .max = 3600};
    q.questionTimerMaxStart = values.GetFloat("questionTimerMaxStart", q.questionTimerMaxStart, seconds);
    q.questionTimerMaxEnd = values.GetFloat("questionTimerMaxEnd", q.questionTimerMaxEnd, seconds);
    // A minimum of 1 matters for the two counts used as divisors of a ramp: 0 would count as
    // reached at once and skip the ramp.
    const SceneValues::IntRule positive{.min = 1, .max = 1000000};
    q.questionCountForTimerShift = values.GetInt("questionCountForTimerShift", q.questionCountForTimerShift, positive);
    q.questionCountStart = values.GetInt("questionCountStart", q.questionCountStart, positive);
    q.questionCountEnd = values.GetInt("questionCountEnd", q.questionCountEnd, positive);
    q.sequencesToReachMaxQuestions =
        values.GetInt("sequencesToReachMaxQuestions", q.sequencesToReachMaxQuestions, positive);
    // Zero is allowed here: the first miss is already counted as 1 when the limits are compared,
    // so 0 switches the alert after a wrong answer off.
    const SceneValues::IntRule count{.min = 0};
    q.maxTaLsForLetsLearn = values.GetInt("maxTaLsForLetsLearn", q.maxTaLsForLetsLearn, count);
    q.maxTalsForIncorrect = values.GetInt("maxTalsForIncorrect", q.maxTalsForIncorrect, count);
    return q;
}

}  // namespace vexla
