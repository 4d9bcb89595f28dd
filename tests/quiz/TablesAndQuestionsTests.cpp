// Table selection, question generation and the text forms of questions.
#include <algorithm>
#include <climits>

#include "QuizFixture.h"

namespace vexla::testing {
namespace {

// Checks which times tables are selected, which questions that selection generates and how
// questions are written as text. The engine tests seed the stored preferences first, then boot the
// engine, because it takes up the stored selection as it starts; a restart shows what survived in
// the preferences. The text tests call static functions and need no engine. Generated questions
// are reduced to their identifiers, so one comparison covers content, order and duplicates.
std::vector<std::string> Ids(const std::vector<QuestionSource>& qs) {
    std::vector<std::string> ids;
    for (const auto& q : qs) ids.push_back(q.identifier);
    return ids;
}

using TablesTest = QuizTest;

TEST_F(TablesTest, FreshInstallationSelectsTwoToTenWithoutStoringIt) {
    Boot(SmallValues({}, {1}));
    EXPECT_EQ(engine->selectedTables, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The default selection lives only in memory until a toggle stores one.
    EXPECT_FALSE(platform.prefs.Has("selectedTables"));
    EXPECT_EQ(engine->GetSelectedTableMax(), 10);
    EXPECT_EQ(engine->GetSelectedTableMin(), 2);
    // The list is sorted as text, so "10" comes before "2" because '1' sorts before '2'.
    EXPECT_EQ(engine->GetSelectedTableList(), "10,2,3,4,5,6,7,8,9");
}

TEST_F(TablesTest, ToggleMovesATableToTheEndAndStoresTheSelection) {
    Boot(SmallValues({}, {1}));
    engine->ToggleTableSelected(5);
    EXPECT_FALSE(engine->GetTableSelected(5));
    EXPECT_EQ(Stored("selectedTables"), "2,3,4,6,7,8,9,10");
    engine->ToggleTableSelected(5);
    EXPECT_TRUE(engine->GetTableSelected(5));
    // A table that is selected again is appended, not put back in numeric order. The order
    // matters, since questions are generated in it.
    EXPECT_EQ(Stored("selectedTables"), "2,3,4,6,7,8,9,10,5");

    // The next run restores the order.
    Restart(SmallValues({}, {1}));
    EXPECT_EQ(engine->selectedTables, (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10, 5}));
}

TEST_F(TablesTest, DeselectingTheLastTableKeepsTheStoredOne) {
    platform.prefs.SetString("selectedTables", "7");
    Boot(SmallValues({}, {1}));
    engine->ToggleTableSelected(7);
    EXPECT_TRUE(engine->selectedTables.empty());
    EXPECT_EQ(engine->GetSelectedTableMax(), 0);
    // With nothing selected the minimum exceeds the maximum, 0, so callers can't use the two as a
    // range without checking for an empty selection.
    EXPECT_EQ(engine->GetSelectedTableMin(), INT_MAX);
    EXPECT_EQ(engine->GetSelectedTableList(), "");
    // The empty selection is not stored, so memory and preferences differ until the restart brings
    // 7 back.
    EXPECT_EQ(Stored("selectedTables"), "7");
    Restart(SmallValues({}, {1}));
    EXPECT_EQ(engine->selectedTables, (std::vector<int>{7}));
}

TEST_F(TablesTest, MaxAndMinCompareNumbersWhileTheListSortsAsText) {
    platform.prefs.SetString("selectedTables", "2,10,3");
    Boot(SmallValues({}, {1}));
    EXPECT_EQ(engine->GetSelectedTableMax(), 10);
    EXPECT_EQ(engine->GetSelectedTableMin(), 2);
    EXPECT_EQ(engine->GetSelectedTableList(), "10,2,3");
}

// The tables are written as the preference text the engine reads. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct GenerationCase {
    const char* name;
    const char* tables;
    std::vector<int> defaults;
    std::vector<MultiplicandListing> extras;
    std::vector<std::string> expected;
};

class GenerationTest : public QuizTest, public ::testing::WithParamInterface<GenerationCase> {};

// The multiplicands are the defaults, then each selected table followed by its own extras. Each
// table in turn is paired with them, a fact is followed at once by its swapped form, and facts
// already made are skipped.
TEST_P(GenerationTest, BuildsEachFactOnceInSelectionOrder) {
    const GenerationCase& c = GetParam();
    platform.prefs.SetString("selectedTables", c.tables);
    QuizSceneValues v = SmallValues(c.defaults, {1});
    v.extraMultiplicandsPerTable = c.extras;
    Boot(v);
    engine->GenerateQuestions();
    EXPECT_EQ(Ids(engine->generatedQuestions), c.expected);
}

// In ExtrasJoinEveryTable the multiplicands run 2, 11, 5. Table 2 gives 2x2, then 2x11 and 2x5
// with their swaps; table 5 skips 5x2, already made, and adds 5x11, 11x5 and 5x5. Table 9 is not
// selected, so its extra 12 never appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerationTest,
    ::testing::Values(
        GenerationCase{"TwoTables", "2,3", {}, {}, {"2x2=?,4", "2x3=?,6", "3x2=?,6", "3x3=?,9"}},
        // 2 x 3 is made while table 3 is processed, so it follows 3's square.
        GenerationCase{"ReversedSelection", "3,2", {}, {}, {"3x3=?,9", "3x2=?,6", "2x3=?,6", "2x2=?,4"}},
        GenerationCase{"SquareOnce", "7", {7}, {}, {"7x7=?,49"}},
        GenerationCase{"DefaultsFirst", "4", {1, 2}, {}, {"4x1=?,4", "1x4=?,4", "4x2=?,8", "2x4=?,8", "4x4=?,16"}},
        // Extras listed under table 2 combine with every selected table.
        GenerationCase{"ExtrasJoinEveryTable",
                       "2,5",
                       {},
                       {{2, {11}}, {9, {12}}},
                       {"2x2=?,4", "2x11=?,22", "11x2=?,22", "2x5=?,10", "5x2=?,10", "5x11=?,55", "11x5=?,55",
                        "5x5=?,25"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesTest, ShippedValuesGiveAllFactsOfTheSelectedTables) {
    platform.prefs.SetString("selectedTables", "1,2,3,4,5,6,7,8,9,10,11,12");
    Boot(ShippedValues());
    engine->GenerateQuestions();
    // Both orders count as separate facts but a square only once: 66 unequal pairs times 2, plus
    // 12 squares, is 144.
    EXPECT_EQ(engine->generatedQuestions.size(), 144u);
    const QuestionSource* q = engine->GetQuestionWithId("12x12=?,144");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->questionText, "12x12=?");
    EXPECT_EQ(q->answerText, "144");
    EXPECT_FALSE(q->isTalkAndLearn);
    // An unknown identifier gives null, so callers must check before using the result.
    EXPECT_EQ(engine->GetQuestionWithId("13x1=?,13"), nullptr);
}

TEST(QuestionTexts, ReadableForms) {
    // Operators and the equals sign get a space on either side, and "x" and "/" become signs of
    // two UTF-8 bytes each. Text without an operator stays as it is. "12 × 12 = 144" is therefore
    // 13 characters but 14 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"7x8=?", "7 \xC3\x97 8 = ?"},
        {"7x8=56", "7 \xC3\x97 8 = 56"},
        {"1234", "1234"},
        {"12x12=144", "12 \xC3\x97 12 = 144"},
        {"8/2=4", "8 \xC3\xB7 2 = 4"},
        {"1+1=?", "1 + 1 = ?"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(QuestionManager::ReadableVersionOfMathsString(in), out) << in;
    // The limits of typing count characters, not bytes.
    EXPECT_EQ(QuestionManager::CharacterCount(QuestionManager::ReadableVersionOfMathsString("12x12=144")), 13);
    // A single key gets its sign without the spaces that a whole sentence has.
    EXPECT_EQ(QuestionManager::ReadableVersionOfCharacter("x"), "\xC3\x97");
    EXPECT_EQ(QuestionManager::ReadableVersionOfCharacter("/"), "\xC3\xB7");
    EXPECT_EQ(QuestionManager::ReadableVersionOfCharacter("OK"), "OK");
}

TEST(QuestionTexts, TalkAndLearnVariantAndPlainCopy) {
    const QuestionSource q = QuestionSource::Make(7, 8);
    const QuestionSource tal = QuestionManager::DuplicateQuestion(q, true);
    // The suffix keeps the variant's identifier apart from the plain question's. Its question and
    // answer are the same full sentence, as the learner types all of it.
    EXPECT_EQ(tal.identifier, "7x8=?,56,TAL");
    EXPECT_EQ(tal.questionText, "7x8=56");
    EXPECT_EQ(tal.answerText, "7x8=56");
    EXPECT_TRUE(tal.isTalkAndLearn);
    EXPECT_TRUE(QuestionSource::IsTalkAndLearnIdentifier(tal.identifier));

    const QuestionSource copy = QuestionManager::DuplicateQuestion(q, false);
    EXPECT_EQ(copy, q);

    // A variant made again from a variant stays the same question.
    EXPECT_EQ(QuestionManager::DuplicateQuestion(tal, true), tal);

    // Only the factors change places and the product stays. They move as whole numbers, so 12x3
    // gives 3x12, and a square gives itself.
    EXPECT_EQ(QuestionManager::CommutedSentence("7x8=56"), "8x7=56");
    EXPECT_EQ(QuestionManager::CommutedSentence("6x6=36"), "6x6=36");
    EXPECT_EQ(QuestionManager::CommutedSentence("12x3=36"), "3x12=36");
}

TEST_F(TablesTest, CreationSetsTheAnswerLengthLimitsFromReadableForms) {
    Boot(SmallValues({}, {1}));
    EXPECT_EQ(engine->maxAnswerLength, 4);
    // This is the length of "12 × 12 = 144" in characters, spaces included, and it holds even
    // though this engine was booted with the small values.
    EXPECT_EQ(engine->maxTaLAnswerLength, 13);
    EXPECT_EQ(QuestionManager::instance, engine);
}

}  // namespace
}  // namespace vexla::testing
