// The quiz engine's tables, questions and learning states. The question loop and the
// judging of answers are in QuestionManagerAnswers.cpp.
#include "quiz/QuestionManager.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "analytics/AnalyticsManager.h"
#include "analytics/QuizEngineValues.h"
#include "core/MathTools.h"
#include "core/StoredValues.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Utf8.h"

namespace vexla {

// Turns the stored table selection into multiplication questions and keeps a learning state per
// question. Awake reads the selection and the counters from the preference store;
// GenerateQuestions then crosses the selected tables with the multiplicands, and OrderQuestions
// shuffles a copy of the result, so they have to run in that order. The question's identifier ties
// the parts together: it removes duplicates, finds questions, keys the learning states and marks
// Talk-and-Learn copies. Analytics reads the engine through the shared instance pointer, which
// Awake sets and OnDestroy or the destructor clears.
QuestionManager* QuestionManager::instance = nullptr;

// ---- QuestionSource ------------------------------------------------------------------------

QuestionSource QuestionSource::Make(int a, int b) {
    QuestionSource q;
    // For 12 and 12 this gives the text "12x12=?", the answer "144" and the identifier
    // "12x12=?,144". DuplicateQuestion splits the identifier at its comma again, so the format
    // must stay the same in both places.
    q.questionText = std::to_string(a) + "x" + std::to_string(b) + "=?";
    // Widened before the multiplication, so that two large factors cannot overflow int.
    q.answerText = std::to_string(static_cast<long long>(a) * b);
    q.identifier = q.questionText + "," + q.answerText;
    return q;
}

// The length is tested first because the subtraction is unsigned: a text shorter than the suffix
// would wrap to a huge offset and substr would throw.
bool QuestionSource::IsTalkAndLearnIdentifier(std::string_view identifier) {
    return identifier.size() >= kTalkAndLearnSuffix.size() &&
           identifier.substr(identifier.size() - kTalkAndLearnSuffix.size()) == kTalkAndLearnSuffix;
}

std::string ToEventText(const QuestionSource& question) { return question.identifier; }

// ---- Creation ------------------------------------------------------------------------------

QuestionManager::QuestionManager(const QuizSceneValues& v)
    : defaultMultiplicands(v.defaultMultiplicands),
      extraMultiplicandsPerTable(v.extraMultiplicandsPerTable),
      offeredTables(v.offeredTables),
      stepGaps(v.stepGaps),
      questionTimerMaxStart(v.questionTimerMaxStart),
      questionTimerMaxEnd(v.questionTimerMaxEnd),
      questionCountForTimerShift(v.questionCountForTimerShift),
      questionCountStart(v.questionCountStart),
      questionCountEnd(v.questionCountEnd),
      sequencesToReachMaxQuestions(v.sequencesToReachMaxQuestions),
      maxTaLsForLetsLearn(v.maxTaLsForLetsLearn),
      maxTalsForIncorrect(v.maxTalsForIncorrect) {}

// Runs after the constructor has copied the scene values, since the stored selection is filtered
// by offeredTables. May write to the store as well as read it, when the selection needs mending.
void QuestionManager::Awake() {
    instance = this;
    LoadSelectedTablesFromSaveData();
    const IPreferenceStore& prefs = Platform::Current().Prefs();
    totalQuestionsAnswered = stored::ReadCount(prefs, "totalQuestionsAnswered");
    sequenceCompletionCount = stored::ReadCount(prefs, "sequenceCompletionCount");
    talsDeliveredCount = stored::ReadCount(prefs, "talsDeliveredCount");
    talkAndLearnReminderCount = stored::ReadCount(prefs, "talkAndLearnReminderCount");
    // Limits are measured on the readable form, as AnswerLengthLimit compares them: "1234" gives
    // 4, and "12x12=144" becomes "12 × 12 = 144", which gives 13 with its spaces.
    maxAnswerLength = CharacterCount(ReadableVersionOfMathsString("1234"));
    maxTaLAnswerLength = CharacterCount(ReadableVersionOfMathsString("12x12=144"));
    if (stepGaps.empty())
        LogWarning("QuestionManager has no stepGaps: a missed fact is due again at once and one right answer "
                   "releases it");
}

void QuestionManager::OnDestroy() {
    // Cleared only by the engine it points to: if another engine has already run Awake, destroying
    // this one must not take the pointer away from it.
    if (instance == this) instance = nullptr;
}

// A scene torn down whole frees its components without OnDestroy.
QuestionManager::~QuestionManager() {
    if (instance == this) instance = nullptr;
}

// ---- Tables --------------------------------------------------------------------------------

QuestionManager::StoredSelection QuestionManager::ParseStoredTables(std::string_view storedValue) const {
    StoredSelection out;
    // Counted, with the first few shown: a damaged value may hold a million pieces, and
    // the warning is one line.
    struct Kind {
        const char* what;
        size_t count = 0;
        std::string shown;
        void Add(std::string_view piece) {
            // Each piece raises the count, but only the first five are kept, each cut to 12 bytes,
            // so the text stays short however long the stored value is.
            if (count++ < 5) shown += (shown.empty() ? "" : ", ") + std::string(piece.substr(0, 12));
        }
    } notNumbers{"not table numbers", 0, {}}, notOffered{"not offered in table select", 0, {}},
        repeats{"repeats", 0, {}};
    const auto offered = [this](int n) {
        if (offeredTables.empty()) return n >= 0 && n <= QuizSceneValues::kMaxFactor;
        return std::find(offeredTables.begin(), offeredTables.end(), n) != offeredTables.end();
    };
    // The tests run from the most basic fault to the least, and a piece is counted under the first
    // that fits. With table 2 on offer, "2,x,-4,2" gives the tables {2} and the text "2 not table
    // numbers (x, -4), 1 repeats (2)".
    for (std::string_view piece : stored::SplitNonEmpty(storedValue, ',')) {
        const std::optional<int> n = stored::ParseInt(piece);
        if (!n || *n < 0 || *n > QuizSceneValues::kMaxFactor) notNumbers.Add(piece);
        else if (!offered(*n)) notOffered.Add(piece);
        else if (std::find(out.tables.begin(), out.tables.end(), *n) != out.tables.end()) repeats.Add(piece);
        else out.tables.push_back(*n);
    }
    for (const Kind* kind : {&notNumbers, &notOffered, &repeats}) {
        if (kind->count == 0) continue;
        std::string part = std::to_string(kind->count) + " " + kind->what + " (" + kind->shown;
        out.leftOut += (out.leftOut.empty() ? "" : ", ") + part + (kind->count > 5 ? ", ...)" : ")");
    }
    return out;
}

// Leaves selectedTables filled from the first source that yields a table: the stored value, the
// first-start list, or the first table on offer. The store is written only when something had to
// be changed.
void QuestionManager::LoadSelectedTablesFromSaveData() {
    IPreferenceStore& prefs = Platform::Current().Prefs();
    bool wrongType = false;
    const std::string storedValue = stored::ReadText(prefs, "selectedTables", kDefaultSelectedTables,
                                                     "the first-start selection is used and stored", &wrongType);
    StoredSelection selection = ParseStoredTables(storedValue);
    std::string consequence;
    if (selection.tables.empty()) {
        // The game never stores an empty selection; fall back to the first-start one (of the
        // tables on offer).
        selection.tables = ParseStoredTables(kDefaultSelectedTables).tables;
        // Reached when none of the first-start tables is on offer; one offered table is enough for
        // a quiz to have questions.
        if (selection.tables.empty() && !offeredTables.empty()) selection.tables = {offeredTables.front()};
        consequence = "no table in it";
    } else if (!selection.leftOut.empty()) {
        consequence = "left out " + selection.leftOut;
    }
    selectedTables = std::move(selection.tables);
    // A value of the wrong type has already been replaced by the first-start list, which can parse
    // without complaint. It is still saved below, but leaves no consequence to warn about.
    if (consequence.empty() && !wrongType) return;
    // Mended at once, so that the next start reads the selection as it is now.
    SaveSelectedTables();
    if (!consequence.empty()) {
        std::string kept;
        for (int t : selectedTables) kept += (kept.empty() ? "" : ",") + std::to_string(t);
        stored::WarnDamaged("selectedTables", storedValue, consequence + "; using and storing " + kept);
    }
}

bool QuestionManager::GetTableSelected(int table) const {
    return std::find(selectedTables.begin(), selectedTables.end(), table) != selectedTables.end();
}

// A newly selected table goes to the end, so the list keeps the order of selection, not numeric
// order. Taking out the last table leaves the list empty in memory while the store keeps the
// previous selection, which the next load brings back.
void QuestionManager::ToggleTableSelected(int table) {
    auto it = std::find(selectedTables.begin(), selectedTables.end(), table);
    if (it != selectedTables.end()) selectedTables.erase(it);
    else selectedTables.push_back(table);
    if (!selectedTables.empty()) SaveSelectedTables();
}

void QuestionManager::SaveSelectedTables() const {
    std::string value;
    for (size_t i = 0; i < selectedTables.size(); ++i) {
        if (i > 0) value += ',';
        value += std::to_string(selectedTables[i]);
    }
    Platform::Current().Prefs().SetString("selectedTables", value);
}

int QuestionManager::GetSelectedTableMax() const {
    return selectedTables.empty() ? 0 : *std::max_element(selectedTables.begin(), selectedTables.end());
}

int QuestionManager::GetSelectedTableMin() const {
    // With nothing selected the minimum is INT_MAX while GetSelectedTableMax gives 0, so a caller
    // must not take either for a real table.
    return selectedTables.empty() ? INT_MAX : *std::min_element(selectedTables.begin(), selectedTables.end());
}

std::string QuestionManager::GetSelectedTableList() const { return AnalyticsManager::SelectedTableList(selectedTables); }

// ---- Questions -----------------------------------------------------------------------------

void QuestionManager::GenerateQuestions() {
    // One shared list of multiplicands: the defaults, then each selected table and the
    // extras listed under it, each number once.
    std::vector<int> multiplicands = defaultMultiplicands;
    auto addOnce = [&](int m) {
        if (std::find(multiplicands.begin(), multiplicands.end(), m) == multiplicands.end()) multiplicands.push_back(m);
    };
    // Selected tables become multiplicands of each other too: with 3 and 7 selected, 3x7 and 7x3
    // are asked even if neither number is a default.
    for (int table : selectedTables) {
        addOnce(table);
        for (const MultiplicandListing& listing : extraMultiplicandsPerTable)
            if (listing.sourceNumber == table)
                for (int m : listing.multiplicands) addOnce(m);
    }

    generatedQuestions.clear();
    // Both orders of a pair are separate questions, but a pair can come up more than once. Table 7
    // with multiplicands 2 and 7 gives 7x2, 2x7 and 7x7; the second 7x7 has a known identifier and
    // is dropped.
    std::unordered_set<std::string> seen;
    auto addQuestion = [&](int a, int b) {
        QuestionSource q = QuestionSource::Make(a, b);
        if (seen.insert(q.identifier).second) generatedQuestions.push_back(std::move(q));
    };
    for (int table : selectedTables)
        for (int m : multiplicands) {
            addQuestion(table, m);
            addQuestion(m, table);
        }
}

// The pointer leads into generatedQuestions, so it is valid only until GenerateQuestions runs
// again. An unknown identifier gives null.
const QuestionSource* QuestionManager::GetQuestionWithId(std::string_view identifier) const {
    for (const QuestionSource& q : generatedQuestions)
        if (q.identifier == identifier) return &q;
    return nullptr;
}

namespace {
// Builds the result in one pass and never searches inserted text again, so replacing "=" by " = "
// ends. The searched text must not be empty, or the position would never advance.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size() + 8);
    size_t pos = 0;
    for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(s, pos, hit - pos);
        out += to;
    }
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}
}  // namespace

std::string QuestionManager::ReadableVersionOfMathsString(std::string_view text) {
    std::string s(text);
    ReplaceAll(s, "x", " \xC3\x97 ");  // ×
    ReplaceAll(s, "=", " = ");
    ReplaceAll(s, "/", " \xC3\xB7 ");  // ÷
    ReplaceAll(s, "+", " + ");
    ReplaceAll(s, "?", " ? ");
    // Neighbouring signs each bring their own spaces: "7x8=?" has become "7 × 8 =  ? " by now.
    // This joins the double space, and the trim below removes the one at the end.
    ReplaceAll(s, "  ", " ");
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

std::string QuestionManager::ReadableVersionOfCharacter(std::string_view keyText) {
    if (keyText == "/") return "\xC3\xB7";
    if (keyText == "x") return "\xC3\x97";
    return std::string(keyText);
}

int QuestionManager::CharacterCount(std::string_view text) { return static_cast<int>(CodePointCount(text)); }

// ---- Ordering and learning state -----------------------------------------------------------

void QuestionManager::OrderQuestions() {
    orderedQuestions.clear();
    orderedQuestions.reserve(generatedQuestions.size());
    // Copies the questions, so that the rotation in OnRequestQuestion changes only
    // orderedQuestions and generatedQuestions keeps its order.
    for (int i : MathTools::ShuffledIndexList(static_cast<int>(generatedQuestions.size())))
        orderedQuestions.push_back(generatedQuestions[static_cast<size_t>(i)]);
}

// The returned reference stays valid while further items are added, because push_back on a deque
// does not move its elements. A vector would break callers that hold one item while others load.
QuestionProgressItem& QuestionManager::GetProgressForQuestion(const std::string& _questionId) {
    if (auto it = progressIndex.find(_questionId); it != progressIndex.end()) return questionProgress[it->second];
    // The size before the push is the position the new item gets. Removing or reordering items in
    // questionProgress would make these positions wrong.
    progressIndex.emplace(_questionId, questionProgress.size());
    questionProgress.push_back(QuestionProgressItem::FromSaveData(_questionId));
    return questionProgress.back();
}

void QuestionManager::UpdateProgressStateForQuestion(const std::string& _questionId, bool _asCorrect) {
    if (QuestionSource::IsTalkAndLearnIdentifier(_questionId)) {
        LogWarning("Talk-and-Learn answers have no learning state: " + _questionId);
        return;
    }
    // The answered item moves first and is then counted in the loop with the rest, so its new gap
    // already includes this answer. Swapping the two steps would shift its schedule by one.
    QuestionProgressItem& item = GetProgressForQuestion(_questionId);
    if (_asCorrect) item.OnCorrectAnswer(stepGaps);
    else item.OnWrongAnswer(stepGaps);
    for (const QuestionSource& q : generatedQuestions) GetProgressForQuestion(q.identifier).BumpStepGap();
}

std::vector<QuestionSource> QuestionManager::GetPendingLearningQuestions() {
    // Every question of the quiz is looked up, so the first call also loads all their states. The
    // order is that of generatedQuestions, and the caller picks one at random.
    std::vector<QuestionSource> pending;
    for (const QuestionSource& q : generatedQuestions)
        if (GetProgressForQuestion(q.identifier).IsReadyToAsk()) pending.push_back(q);
    return pending;
}

QuestionSource QuestionManager::DuplicateQuestion(const QuestionSource& original, bool asTalkAndLearn) {
    QuestionSource copy;
    if (!asTalkAndLearn) {
        // Only the three texts are copied; the Talk-and-Learn flag stays at its initial value.
        copy.identifier = original.identifier;
        copy.questionText = original.questionText;
        copy.answerText = original.answerText;
        return copy;
    }
    // Already a Talk-and-Learn variant: it stays itself (never 7x8=?,56,TAL,TAL).
    if (original.isTalkAndLearn || QuestionSource::IsTalkAndLearnIdentifier(original.identifier)) {
        copy = original;
        copy.isTalkAndLearn = true;
        return copy;
    }
    // "7x8=?,56": the question with its "?" replaced by the answer.
    const auto comma = original.identifier.find(',');
    // For "7x8=?,56" the sentence is "7x8=?" and the answer "56", which gives "7x8=56". Without a
    // comma the whole identifier is the sentence and the answer comes from answerText.
    std::string sentence = original.identifier.substr(0, comma);
    const std::string answer =
        comma == std::string::npos ? original.answerText : original.identifier.substr(comma + 1);
    if (auto q = sentence.find('?'); q != std::string::npos) sentence.replace(q, 1, answer);
    // The suffix makes UpdateProgressStateForQuestion turn the copy away, so practising a sentence
    // does not move the schedule of the question it came from.
    copy.identifier = original.identifier + std::string(kTalkAndLearnSuffix);
    copy.questionText = sentence;
    copy.answerText = sentence;
    copy.isTalkAndLearn = true;
    return copy;
}

void QuestionManager::QueueQuestionAsRepeat(const QuestionSource& question, bool asTalkAndLearn) {
    questionsQueuedForRepeat.push_back(DuplicateQuestion(question, asTalkAndLearn));
}

int QuestionManager::GetTotalQuestionsInLearningState() const {
    int n = 0;
    for (const QuestionProgressItem& item : questionProgress)
        if (item.hasLearningState) ++n;
    return n;
}

// Counts over generatedQuestions, so a toggled table matters only after the next
// GenerateQuestions. Not const, because asking for a state may load it.
int QuestionManager::GetTotalQuestionsInLearningStateForActiveTables() {
    int n = 0;
    for (const QuestionSource& q : generatedQuestions)
        if (GetProgressForQuestion(q.identifier).hasLearningState) ++n;
    return n;
}

// ---- What analytics reads ------------------------------------------------------------------

namespace {
// The quiz values the analytics events carry, read from the live quiz engine.
AnalyticsQuizValues ReadQuizEngineValues() {
    AnalyticsQuizValues values;
    const QuestionManager* quiz = QuestionManager::instance;
    // With no live engine, analytics gets the default values.
    if (!quiz) return values;
    values.quizId = quiz->quizId;
    values.questionIndex = quiz->questionIndex;
    values.selectedTables = quiz->selectedTables;
    // The learning states loaded so far in this run, over all tables.
    values.questionsInLearningState = quiz->GetTotalQuestionsInLearningState();
    values.stepGaps = quiz->stepGaps;
    return values;
}
// Nothing reads the constant; its initialiser runs at program start and installs the reader, which
// looks up the engine only when called.
[[maybe_unused]] const bool kQuizEngineValuesInstalled = InstallQuizEngineValuesReader(&ReadQuizEngineValues);
}  // namespace

}  // namespace vexla
