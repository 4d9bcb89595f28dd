// Stored values that do not follow their formats (tampering, values half written by an
// old version) are read leniently: never a crash or throw, unparsable numbers count as
// absent with a warning line, and the game goes on.
#include <algorithm>
#include <climits>

#include "QuizFixture.h"

namespace vexla::testing {
namespace {

// ---- "selectedTables" --------------------------------------------------------------------

struct TablesCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // made of letters, digits or underscores.
    const char* name;
    // A std::string rather than a C string, so that a case can carry an embedded zero byte.
    std::string stored;
    std::vector<int> expected;
    bool warns;
};

class DamagedTablesTest : public QuizTest, public ::testing::WithParamInterface<TablesCase> {};

// The stored text is planted before Boot because the selection is checked straight after it, with
// no further loading step in between.
TEST_P(DamagedTablesTest, ReadsWhatItCanAndFallsBackToTheFirstStartSelection) {
    const TablesCase& c = GetParam();
    platform.prefs.SetString("selectedTables", c.stored);
    Boot(SmallValues({1, 2}, {3}));
    EXPECT_EQ(engine->selectedTables, c.expected);
    EXPECT_EQ(Logged("Stored value of selectedTables is damaged"), c.warns);
    // A quiz can be prepared and played from it.
    engine->InitialiseQuiz();
    EXPECT_FALSE(engine->generatedQuestions.empty());
}

// Expected whenever no usable number is left in the stored text, as with an empty string, bare
// separators or garbage bytes.
const std::vector<int> kFirstStart{2, 3, 4, 5, 6, 7, 8, 9, 10};

// Pieces are judged one by one: "3,7x,8" loses the whole middle piece instead of keeping a 7, and
// the rest survives. Empty pieces and surrounding spaces are tolerated silently, but ",,," warns
// because nothing remains. A repeat keeps one entry and warns. 12 is accepted and 100 is not. The
// explicit length 6 keeps the zero byte, where a plain literal would end after "4,".
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTablesTest,
    ::testing::Values(TablesCase{"Valid", "3,7,12", {3, 7, 12}, false},
                      TablesCase{"EmptyPiecesAreDropped", ",3,,7,", {3, 7}, false},
                      TablesCase{"Empty", "", kFirstStart, true},
                      TablesCase{"OnlySeparators", ",,,", kFirstStart, true},
                      TablesCase{"Letters", "3,seven,8", {3, 8}, true},
                      TablesCase{"HalfNumber", "3,7x,8", {3, 8}, true},
                      TablesCase{"Negative", "-4,5", {5}, true},
                      TablesCase{"TooLarge", "5,100,2147483647", {5}, true},
                      TablesCase{"Overflow", "99999999999999999999,6", {6}, true},
                      TablesCase{"Repeated", "4,4,9", {4, 9}, true},
                      TablesCase{"SpacesAround", " 4 , 9", {4, 9}, false},
                      TablesCase{"ControlCharacters", std::string("4,\0,\x01\xff", 6), {4}, true},
                      TablesCase{"Garbage", "\xc3\x28\xa0\xa1", kFirstStart, true}),
    [](const auto& info) { return std::string(info.param.name); });

size_t LinesWith(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Only the tables table select offers count: others (13, 50 or 0, which would ask 50 × 7 and
// 0 × 9 and show nothing ticked) are left out. Whatever is wrong, one warning line says what
// was left out, and the mended selection is stored, so the next start is quiet.
struct OfferedCase {
    const char* name;
    std::string stored;
    std::vector<int> expected;
    const char* leftOut;  // what the warning line says; nullptr for none
};

class OfferedTablesTest : public QuizTest, public ::testing::WithParamInterface<OfferedCase> {};

TEST_P(OfferedTablesTest, OnlyOfferedTablesCountAndTheValueIsMended) {
    const OfferedCase& c = GetParam();
    platform.prefs.SetString("selectedTables", c.stored);
    QuizSceneValues v = SmallValues({1, 2}, {3});
    v.offeredTables = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Boot(v);
    EXPECT_EQ(engine->selectedTables, c.expected);
    EXPECT_EQ(LinesWith(logLines, "Stored value of selectedTables is damaged"), c.leftOut ? 1u : 0u);
    if (c.leftOut) {
        EXPECT_TRUE(Logged(c.leftOut)) << "no line says " << c.leftOut;
    }
    std::string expectedValue;
    for (int t : c.expected) expectedValue += (expectedValue.empty() ? "" : ",") + std::to_string(t);
    EXPECT_EQ(Stored("selectedTables"), c.leftOut ? expectedValue : c.stored);

    ClearRecords();
    Restart(v);
    EXPECT_EQ(engine->selectedTables, c.expected);
    EXPECT_FALSE(Logged("selectedTables")) << "warned again at the next start";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferedTablesTest,
    ::testing::Values(
        OfferedCase{"AllOffered", "3,12,1", {3, 12, 1}, nullptr},
        OfferedCase{"NotOffered", "13,50,0,7", {7}, "left out 3 not offered in table select (13, 50, 0)"},
        OfferedCase{"NoneOffered", "13,99", {2, 3, 4, 5, 6, 7, 8, 9, 10}, "no table in it; using and storing 2,3,"},
        OfferedCase{"Mixed", "4,x,4,20,-1", {4}, "left out 2 not table numbers (x, -1), 1 not offered in table "
                                                 "select (20), 1 repeats (4)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A megabyte of one table over and over (524,288 repeats): one warning line, not one per
// repeat, and the value stored again as the one table.
TEST_F(QuizTest, AMegabyteOfRepeatsIsOneWarningAndIsMended) {
    std::string repeats;
    while (repeats.size() < (1u << 20)) repeats += "5,";
    platform.prefs.SetString("selectedTables", repeats);
    Boot(SmallValues({2}, {3}));
    EXPECT_EQ(engine->selectedTables, std::vector<int>{5});
    EXPECT_EQ(LinesWith(logLines, "selectedTables"), 1u);
    EXPECT_TRUE(Logged("left out 524287 repeats (5, 5, 5, 5, 5, ...)"));
    EXPECT_EQ(Stored("selectedTables"), "5");
}

// A selection kept as a number (the store keeps one type per key) reads as no selection at
// all: the first-start one, with a warning, stored as text.
TEST_F(QuizTest, ASelectionKeptAsANumberIsNamedAndReplaced) {
    platform.prefs.SetInt("selectedTables", 7);
    Boot(SmallValues({2}, {3}));
    EXPECT_EQ(engine->selectedTables, kFirstStart);
    EXPECT_TRUE(Logged("Stored value of selectedTables is damaged: \"7\"; a number where text belongs"));
    EXPECT_EQ(Stored("selectedTables"), "2,3,4,5,6,7,8,9,10");
}

// ---- "questionProgress_" + identifier ---------------------------------------------------------

struct ProgressCase {
    const char* name;
    std::string stored;
    // Any non-zero number counts as set: the case storing 7 expects true.
    bool learning;
    // Answers still to pass before the question is due. It is 0 when the field is missing,
    // unparsable or negative.
    int gap;
    // Position in the step gaps. It is not clamped to the schedule when read, so 40 is kept
    // although the schedule has two entries.
    int index;
    bool warns;
};

class DamagedProgressTest : public QuizTest, public ::testing::WithParamInterface<ProgressCase> {};

// Table 2 is selected so that 2x2 belongs to the generated questions. The fields are compared
// before any answer is given, since each answer changes them.
TEST_P(DamagedProgressTest, ReadsLenientlyAndTheScheduleGoesOn) {
    const ProgressCase& c = GetParam();
    platform.prefs.SetString("selectedTables", "2");
    platform.prefs.SetString(ProgressKey("2x2=?,4"), c.stored);
    Boot(SmallValues({2}, {3, 5}));
    engine->GenerateQuestions();
    const QuestionProgressItem& item = engine->GetProgressForQuestion("2x2=?,4");
    EXPECT_EQ(item.hasLearningState, c.learning);
    EXPECT_EQ(item.stepGapUntilNextAsked, c.gap);
    EXPECT_EQ(item.stepGapIndex, c.index);
    EXPECT_EQ(Logged("Stored value of questionProgress_2x2=?,4 is damaged"), c.warns);

    // Answering it, right and wrong, works and rewrites the value in its proper form.
    engine->UpdateProgressStateForQuestion("2x2=?,4", true);
    // The miss comes last because it resets whatever went before: the gap becomes 3, the first
    // entry of {3, 5}, and is lowered to 2 by the same answer, at index 0. That is why one
    // expected text fits every case.
    engine->UpdateProgressStateForQuestion("2x2=?,4", false);
    EXPECT_EQ(Stored(ProgressKey("2x2=?,4")), "hasLearningState:1,stepGapUntilNextAsked:2,stepGapIndex:0,");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgressTest,
    ::testing::Values(
        ProgressCase{"Valid", "hasLearningState:1,stepGapUntilNextAsked:3,stepGapIndex:1,", true, 3, 1, false},
        ProgressCase{"NoTrailingComma", "hasLearningState:1,stepGapUntilNextAsked:3,stepGapIndex:1", true, 3, 1, false},
        ProgressCase{"OtherOrderAndUnknownNames", "stepGapIndex:1,colour:blue,hasLearningState:7", true, 0, 1, false},
        // Nothing that can be read: garbage, said once.
        ProgressCase{"PiecesWithoutValue", "hasLearningState,stepGapIndex:,:5,,", false, 0, 0, true},
        ProgressCase{"Garbage", "hello", false, 0, 0, true},
        ProgressCase{"UnknownNamesOnly", "colour:blue,size:9", false, 0, 0, true},
        ProgressCase{"UnparsableFlag", "hasLearningState:yes,stepGapUntilNextAsked:2,", false, 2, 0, true},
        ProgressCase{"UnparsableGap", "hasLearningState:1,stepGapUntilNextAsked:2x,stepGapIndex:1,", true, 0, 1, true},
        ProgressCase{"OverflowingIndex", "hasLearningState:1,stepGapIndex:99999999999,", true, 0, 0, true},
        ProgressCase{"NegativeGapAndIndex", "hasLearningState:1,stepGapUntilNextAsked:-4,stepGapIndex:-1,", true, 0, 0,
                     true},
        // Cut off in the middle of a write by an old version.
        ProgressCase{"Truncated", "hasLearningState:1,stepGapUntil", true, 0, 0, false},
        // An index past the end of the schedule releases the fact at its next right answer.
        ProgressCase{"IndexPastTheSchedule", "hasLearningState:1,stepGapUntilNextAsked:0,stepGapIndex:40,", true, 0,
                     40, false},
        ProgressCase{"HugeGap", "hasLearningState:1,stepGapUntilNextAsked:2147483647,", true, INT_MAX, 0, false},
        ProgressCase{"Binary", std::string("\0\xff:,hasLearningState:\x01,", 23), false, 0, 0, true},
        ProgressCase{"ExtraColons", "hasLearningState:1:9,stepGapIndex::1", true, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A learning state kept as a number (the store keeps one type per key) is no learning
// state, and says so.
TEST_F(QuizTest, ALearningStateKeptAsANumberIsNamed) {
    platform.prefs.SetString("selectedTables", "2");
    platform.prefs.SetInt(ProgressKey("2x2=?,4"), 3);
    Boot(SmallValues({2}, {3, 5}));
    engine->GenerateQuestions();
    EXPECT_FALSE(engine->GetProgressForQuestion("2x2=?,4").hasLearningState);
    EXPECT_TRUE(Logged("Stored value of questionProgress_2x2=?,4 is damaged: \"3\"; a number where text belongs"));
}

// The saved text holds only the three state fields, so b has to be given its identifier when it is
// constructed.
TEST(ProgressItemParsing, RoundTripsItsOwnFormat) {
    QuestionProgressItem a{"7x8=?,56", true, 12, 3};
    QuestionProgressItem b{"7x8=?,56"};
    b.ApplySaveData(a.ToSaveData(), "test");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.ToSaveData(), "hasLearningState:1,stepGapUntilNextAsked:12,stepGapIndex:3,");
}

// INT_MAX is the extreme index, where adding one would overflow an int. The right answer must
// still release the fact and set the index back to 0.
TEST(ProgressItemParsing, IndexPastTheScheduleIsReleasedByARightAnswer) {
    FakePlatform platform;
    QuestionProgressItem item{"2x2=?,4", true, 0, INT_MAX};
    item.OnCorrectAnswer({3, 5});
    EXPECT_FALSE(item.hasLearningState);
    EXPECT_EQ(item.stepGapIndex, 0);
}

// ---- The counters ---------------------------------------------------------------------------

struct CounterCase {
    const char* name;
    // Selects the setter used for planting: true stores textValue as a string, false stores
    // intValue as an integer. The other member is then ignored.
    bool asText;
    int intValue;
    const char* textValue;
    int expected;
    bool warns;
};

// The tuple pairs a preference key with a case, so the four keys and eight cases give 32 tests.
class DamagedCounterTest : public QuizTest,
                           public ::testing::WithParamInterface<std::tuple<const char*, CounterCase>> {};

// Maps a preference key to the engine field loaded from it. A key that matches none of the
// comparisons falls through to the reminder count, so a further counter needs its own branch here.
int CounterField(const QuestionManager& e, const std::string& key) {
    if (key == "totalQuestionsAnswered") return e.totalQuestionsAnswered;
    if (key == "sequenceCompletionCount") return e.sequenceCompletionCount;
    if (key == "talsDeliveredCount") return e.talsDeliveredCount;
    return e.talkAndLearnReminderCount;
}

TEST_P(DamagedCounterTest, ReadsACountOrZero) {
    const std::string key = std::get<0>(GetParam());
    const CounterCase& c = std::get<1>(GetParam());
    if (c.asText) platform.prefs.SetString(key, c.textValue);
    else platform.prefs.SetInt(key, c.intValue);
    Boot(SmallValues({2}, {3}));
    EXPECT_EQ(CounterField(*engine, key), c.expected);
    EXPECT_EQ(Logged("Stored value of " + key + " is damaged"), c.warns);
}

// A number stored as text is still used, but the wrong type counts as damage: "17" gives 17 with a
// warning. Empty text gives 0 without one. Negatives become 0 in either form, and INT_MAX is a
// valid count that is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCounterTest,
    ::testing::Combine(::testing::Values("totalQuestionsAnswered", "sequenceCompletionCount", "talsDeliveredCount",
                                         "talkAndLearnReminderCount"),
                       ::testing::Values(CounterCase{"Valid", false, 12, "", 12, false},
                                         CounterCase{"Negative", false, -3, "", 0, true},
                                         CounterCase{"Smallest", false, INT_MIN, "", 0, true},
                                         CounterCase{"Largest", false, INT_MAX, "", INT_MAX, false},
                                         CounterCase{"NumberAsText", true, 0, "17", 17, true},
                                         CounterCase{"Letters", true, 0, "many", 0, true},
                                         CounterCase{"EmptyText", true, 0, "", 0, false},
                                         CounterCase{"NegativeText", true, 0, "-2", 0, true})),
    [](const auto& info) {
        // Case names repeat for every key, so the key is put in front to keep the test names
        // unique, as in "talsDeliveredCount_Letters".
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

TEST_F(QuizTest, CountersAtTheirLargestValueDoNotOverflowWhenAQuizIsPlayed) {
    platform.prefs.SetString("selectedTables", "2");
    for (const char* key :
         {"totalQuestionsAnswered", "sequenceCompletionCount", "talsDeliveredCount", "talkAndLearnReminderCount"})
        platform.prefs.SetInt(key, INT_MAX);
    QuizSceneValues v = SmallValues({2}, {3});
    // Equal start and end counts pin the quiz to one question, so the two answers below are enough
    // to finish it.
    v.questionCountStart = v.questionCountEnd = 1;
    Boot(v);
    StartQuiz();
    Answer(quizdriving::AnswerKind::Wrong);
    // Stops the test if no question comes up, because the next answer would have nothing to
    // answer.
    ASSERT_TRUE(AdvanceToQuestion());
    Answer(quizdriving::AnswerKind::Right);  // the Talk-and-Learn sentence ends the quiz
    Tick();
    EXPECT_EQ(StoredInt("talsDeliveredCount"), INT_MAX);
    EXPECT_EQ(StoredInt("sequenceCompletionCount"), INT_MAX);
    // This counter runs downwards, so it drops by one from INT_MAX, while the two checked above
    // must stay at their limit instead of wrapping to a negative number.
    EXPECT_EQ(StoredInt("talkAndLearnReminderCount"), INT_MAX - 1);
    EXPECT_EQ(engine->questionMaxTime, 6.0f) << "past the shift, the shortest time";
}

}  // namespace
}  // namespace vexla::testing
