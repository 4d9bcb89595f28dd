// Scene values from assets/scene/*.json: the shipped quiz file, and clear errors for a
// missing or malformed file or value.
#include "QuizFixture.h"
#include "core/SceneValues.h"
#include "scene/SceneBuilder.h"

namespace vexla::testing {
namespace {

// Checks that quiz settings read from a JSON resource arrive intact, and that a bad file or value
// is logged and replaced by its built-in default. The tests point the fake platform at the real
// assets directory or plant their own text with FromText, load it into a QuizSceneValues, then
// compare the result with known numbers or a default-constructed object. The captured log is the
// other half of the evidence, both by how many error lines it holds and by their wording. It
// gathers lines across loads, so a test that loops over cases clears it before each load.
class SceneValuesTest : public ::testing::Test {
protected:
    FakePlatform platform;
    LogCapture log;

    // A search from the back that starts at position 0 can match only at the very beginning, so a
    // line that has the phrase further along is not counted. The comparison adds 1 or 0. The
    // prefix has to match the loader's wording.
    int Errors() const {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.rfind("Scene values file ", 0) == 0;
        return n;
    }
    // Plants the text under the path that Load reads when it gets no argument. A later call
    // replaces the earlier text, so one test can run many cases.
    QuizSceneValues FromText(const std::string& text) {
        platform.resources.texts["scene/quiz.json"] = text;
        return QuizSceneValues::Load();
    }
};

TEST_F(SceneValuesTest, ShippedQuizValuesLoadWithoutErrors) {
    platform.resources.fallbackDirectory = AssetsDir();
    // Loaded in two steps, unlike the other tests, because the raw object is needed afterwards for
    // its error count.
    const SceneValues raw = SceneValues::Load("scene/quiz.json");
    ASSERT_TRUE(raw.IsLoaded()) << "assets dir: " << AssetsDir();
    const QuizSceneValues v = QuizSceneValues::FromSceneValues(raw);
    // Asked after the conversion, so that errors recorded while the single values are picked out
    // would count too.
    EXPECT_EQ(raw.ErrorCount(), 0);
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(v.defaultMultiplicands, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(v.extraMultiplicandsPerTable.empty());
    // A growing schedule of positive gaps.
    ASSERT_FALSE(v.stepGaps.empty());
    // Gaps must rise strictly: 3, 6, 12 passes, while 3, 3 fails. The first gap has no
    // predecessor, and without the test on i the unsigned index i - 1 would wrap round.
    for (size_t i = 0; i < v.stepGaps.size(); ++i) {
        EXPECT_GT(v.stepGaps[i], 0);
        if (i > 0) {
            EXPECT_GT(v.stepGaps[i], v.stepGaps[i - 1]);
        }
    }
    EXPECT_EQ(v.questionTimerMaxStart, 20);
    EXPECT_EQ(v.questionTimerMaxEnd, 6);
    EXPECT_EQ(v.questionCountForTimerShift, 50);
    EXPECT_EQ(v.questionCountStart, 10);
    EXPECT_EQ(v.questionCountEnd, 20);
    EXPECT_EQ(v.sequencesToReachMaxQuestions, 5);
    EXPECT_EQ(v.maxTaLsForLetsLearn, 4);
    EXPECT_EQ(v.maxTalsForIncorrect, 10);
}

TEST_F(SceneValuesTest, MissingFileIsAnErrorNamingItAndGivesTheDefaults) {
    // Neither a planted text nor an assets directory is set up here, so this path leads nowhere.
    const QuizSceneValues v = QuizSceneValues::Load("scene/nothere.json");
    // Must stop the test on failure, because the next check reads the first log line, which would
    // not exist if nothing had been logged.
    ASSERT_EQ(Errors(), 1);
    EXPECT_NE(log.Lines()[0].find("scene/nothere.json is missing or cannot be read"), std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(v.defaultMultiplicands, QuizSceneValues{}.defaultMultiplicands);
    EXPECT_EQ(v.questionCountStart, 10);
    EXPECT_EQ(v.stepGaps, QuizSceneValues{}.stepGaps);
}

// Without the file the game plays as with it: the built-in values are the shipped ones,
// the learning schedule included.
TEST_F(SceneValuesTest, BuiltInValuesAreTheShippedOnes) {
    platform.resources.fallbackDirectory = AssetsDir();
    const QuizSceneValues shipped = QuizSceneValues::Load();
    // A failed load would hand back the built-in values, and the comparisons below would then
    // match the defaults with themselves and prove nothing.
    ASSERT_EQ(Errors(), 0);
    const QuizSceneValues builtIn;
    EXPECT_EQ(builtIn.defaultMultiplicands, shipped.defaultMultiplicands);
    EXPECT_EQ(builtIn.stepGaps, shipped.stepGaps);
    // Two empty schedules would also be equal, so this rules that out.
    EXPECT_FALSE(builtIn.stepGaps.empty());
    // Only the sizes are compared. As the shipped list is empty, equal sizes mean equal lists.
    EXPECT_EQ(builtIn.extraMultiplicandsPerTable.size(), shipped.extraMultiplicandsPerTable.size());
    EXPECT_EQ(builtIn.questionTimerMaxStart, shipped.questionTimerMaxStart);
    EXPECT_EQ(builtIn.questionTimerMaxEnd, shipped.questionTimerMaxEnd);
    EXPECT_EQ(builtIn.questionCountForTimerShift, shipped.questionCountForTimerShift);
    EXPECT_EQ(builtIn.questionCountStart, shipped.questionCountStart);
    EXPECT_EQ(builtIn.questionCountEnd, shipped.questionCountEnd);
    EXPECT_EQ(builtIn.sequencesToReachMaxQuestions, shipped.sequencesToReachMaxQuestions);
    EXPECT_EQ(builtIn.maxTaLsForLetsLearn, shipped.maxTaLsForLetsLearn);
    EXPECT_EQ(builtIn.maxTalsForIncorrect, shipped.maxTalsForIncorrect);
}

TEST_F(SceneValuesTest, MalformedFilesAreErrorsNamingTheProblem) {
    // Each pair holds a file text and the start of the complaint expected for it. The last two
    // texts are valid JSON, but their top level is an array and a string, so they get a different
    // message from the syntax errors.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"stepGaps\": [3, 6,, 12] }", "not valid JSON: parse error at line 1"},
        {"{ \"stepGaps\": [3, 6]", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2, 3]", "must hold one JSON object"},
        {"\"text\"", "must hold one JSON object"},
    };
    for (const auto& [text, problem] : cases) {
        log.Clear();
        const QuizSceneValues v = FromText(text);
        ASSERT_EQ(Errors(), 1) << text;
        // Joining path and problem makes the problem follow the path directly, as in "Scene values
        // file scene/quiz.json must hold one JSON object".
        EXPECT_NE(log.Lines()[0].find("Scene values file scene/quiz.json " + std::string(problem)), std::string::npos)
            << log.Lines()[0];
        // Nothing is salvaged from a broken file: the unclosed text already gave 3 and 6, yet the
        // default schedule stands.
        EXPECT_EQ(v.stepGaps, QuizSceneValues{}.stepGaps) << text;
    }
}

TEST_F(SceneValuesTest, BadValuesAreErrorsAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text has a single fault. The message names the value, then what was expected, then the
    // offender: for [3, 0, 12] that is the 0, not the list. Positions count from zero, so 500 in
    // [1, 500] is at position 1. Names are case-sensitive, which makes "stepgaps" an unknown
    // value.
    const Case cases[] = {
        {R"({"stepGaps": []})", "stepGaps: expected a non-empty list of integers of at least 1, found []"},
        {R"({"stepGaps": [3, 0, 12]})", "stepGaps: expected a non-empty list of integers of at least 1, found 0"},
        {R"({"stepGaps": "3,6"})", "stepGaps: expected a non-empty list"},
        {R"({"defaultMultiplicands": [1, 2.5]})", "defaultMultiplicands: expected a list of integers from 0 to 99"},
        {R"({"defaultMultiplicands": [1, 500]})", "found 500 at position 1"},
        {R"({"questionCountStart": 0})", "questionCountStart: expected an integer from 1 to 1000000, found 0"},
        {R"({"questionCountForTimerShift": "fifty"})", "questionCountForTimerShift: expected an integer"},
        {R"({"questionTimerMaxStart": -2})", "questionTimerMaxStart: expected a number from 0.1 to 3600"},
        {R"({"maxTaLsForLetsLearn": true})", "maxTaLsForLetsLearn: expected an integer"},
        {R"({"extraMultiplicandsPerTable": {"sourceNumber": 2}})", "extraMultiplicandsPerTable: expected a list"},
        {R"({"extraMultiplicandsPerTable": [{"multiplicands": [3]}]})",
         "extraMultiplicandsPerTable[0].sourceNumber: missing"},
        {R"({"extraMultiplicandsPerTable": [{"sourceNumber": 2, "multiplicands": ["x"]}]})",
         "extraMultiplicandsPerTable[0].multiplicands: expected a list of integers"},
        {R"({"stepgaps": [3]})", "stepgaps: unknown value (misspelt?)"},
    };
    const QuizSceneValues defaults;
    for (const Case& c : cases) {
        log.Clear();
        const QuizSceneValues v = FromText(c.json);
        // Exactly one error, so a fault must not set off further complaints about the same entry.
        ASSERT_EQ(Errors(), 1) << c.json;
        EXPECT_NE(log.Lines()[0].find(c.message), std::string::npos) << log.Lines()[0];
        // The same fields are checked in each case, not just the faulty one, so a fault that
        // spills over into another value shows up.
        EXPECT_EQ(v.stepGaps, defaults.stepGaps);
        EXPECT_EQ(v.defaultMultiplicands, defaults.defaultMultiplicands);
        EXPECT_EQ(v.questionCountStart, defaults.questionCountStart);
        EXPECT_EQ(v.questionCountForTimerShift, defaults.questionCountForTimerShift);
        EXPECT_EQ(v.questionTimerMaxStart, defaults.questionTimerMaxStart);
        EXPECT_EQ(v.maxTaLsForLetsLearn, defaults.maxTaLsForLetsLearn);
        // A listing with one bad part is dropped whole: table 2 with the multiplicand "x" does not
        // stay behind as an entry with no multiplicands.
        EXPECT_TRUE(v.extraMultiplicandsPerTable.empty()) << c.json;
    }
}

TEST_F(SceneValuesTest, GoodListingsStayWhenAnotherIsBad) {
    const QuizSceneValues v = FromText(R"({"extraMultiplicandsPerTable": [
        {"sourceNumber": 2, "multiplicands": [13]}, 7, {"sourceNumber": 3, "multiplicands": [1000]},
        {"sourceNumber": 5, "multiplicands": [15, 20]}]})");
    // One error for the bare 7, which is no listing, and one for the number 1000, which is out of
    // range. The listings for 2 and 5 survive in their file order.
    EXPECT_EQ(Errors(), 2);
    EXPECT_EQ(v.extraMultiplicandsPerTable,
              (std::vector<MultiplicandListing>{{2, {13}}, {5, {15, 20}}}));
}

TEST_F(SceneValuesTest, TheGameSceneHasTheQuizEngineWithTheShippedValues) {
    platform.resources.fallbackDirectory = AssetsDir();
    Scene scene(platform);
    SceneBuilder::Build(scene);
    // The lines below go through this pointer, so the test has to end here if the build made no
    // engine.
    ASSERT_NE(QuestionManager::instance, nullptr);
    // Building the whole scene may log other things, so only lines that name the quiz file count
    // as failures.
    for (const auto& l : log.Lines()) EXPECT_EQ(l.find("scene/quiz.json"), std::string::npos) << l;
    EXPECT_EQ(QuestionManager::instance->defaultMultiplicands.size(), 12u);
    // Compared with a fresh load instead of fixed numbers, so a new schedule in the file needs no
    // change here.
    EXPECT_EQ(QuestionManager::instance->stepGaps, QuizSceneValues::Load().stepGaps);
    EXPECT_EQ(QuestionManager::instance->GetNode().GetComponent<RegisterWithEventManager>() != nullptr, true)
        << "on a node that receives bus events";
}

}  // namespace
}  // namespace vexla::testing
