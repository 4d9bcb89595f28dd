// libFuzzer target for the quiz engine's stored values and the promo-code restore.
// Build with clang: -fsanitize=fuzzer,address,undefined (see fuzz/CMakeLists.txt).
//
// Every parser runs over the whole input, with its invariants and a round trip through
// its own stored format. Then the input's lines become the stored values of a whole quiz
// engine (selection, learning states, counters, promo codes), which is created, prepares a
// quiz and takes key presses chosen by the input's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/PromoCodeManager.h"
#include "core/EventManager.h"
#include "core/SceneValues.h"
#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuestionProgressItem.h"
#include "core/StoredValues.h"

using namespace vexla;

namespace {

using fuzz::Check;
using fuzz::Lines;

std::string Join(const std::vector<int>& numbers) {
    std::string s;
    for (size_t i = 0; i < numbers.size(); ++i) s += (i ? "," : "") + std::to_string(numbers[i]);
    return s;
}

void CheckParsers(std::string_view in) {
    if (const auto n = stored::ParseInt(in)) Check(stored::ParseInt(std::to_string(*n)) == n);

    const std::vector<int> tables = QuestionManager::ParseStoredTables(in);
    for (size_t i = 0; i < tables.size(); ++i) {
        Check(tables[i] >= 0 && tables[i] <= QuizSceneValues::kMaxFactor);
        for (size_t j = 0; j < i; ++j) Check(tables[i] != tables[j]);
    }
    Check(QuestionManager::ParseStoredTables(Join(tables)) == tables);

    QuestionProgressItem item{"7x8=?,56"};
    item.ApplySaveData(in, "fuzz");
    Check(item.stepGapUntilNextAsked >= 0 && item.stepGapIndex >= 0);
    QuestionProgressItem again{"7x8=?,56"};
    again.ApplySaveData(item.ToSaveData(), "fuzz");
    Check(again == item);

    const std::vector<PromoCodeListing> codes = PromoCodeManager::ParseSavedCodes(in);
    for (const auto& c : codes) {
        Check(!c.identifier.empty() && !c.typedCode.empty());
        Check(c.identifier.find_first_of(",:") == std::string::npos);
        Check(c.typedCode.find_first_of(",:") == std::string::npos);
    }

    const QuizSceneValues values = QuizSceneValues::FromSceneValues(SceneValues::Parse(in, "fuzz.json"));
    for (int g : values.stepGaps) Check(g >= 1);
    for (int m : values.defaultMultiplicands) Check(m >= 0 && m <= QuizSceneValues::kMaxFactor);
}

// The key ids of the keypads, and the answer of the "I don't know" button.
const char* const kKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "x", "=", "<", "OK", "<", "OK"};

void RunEngine(std::string_view in) {
    const std::vector<std::string> lines = Lines(in);
    size_t next = 0;
    auto line = [&]() -> const std::string& { return lines[next++ % lines.size()]; };

    FakePlatform platform(static_cast<unsigned>(in.size()));
    IPreferenceStore& prefs = platform.prefs;
    prefs.SetString("selectedTables", line());
    for (const char* id : {"2x2=?,4", "2x3=?,6", "3x2=?,6", "3x3=?,9", "2x2=?,4,TAL"})
        prefs.SetString(std::string(QuestionProgressItem::kKeyPrefix) + id, line());
    for (const char* key :
         {"totalQuestionsAnswered", "sequenceCompletionCount", "talsDeliveredCount", "talkAndLearnReminderCount"}) {
        const std::string& v = line();
        if (const auto n = stored::ParseInt(v)) prefs.SetInt(key, *n);
        else prefs.SetString(key, v);
    }
    prefs.SetString("submittedPromoCodes", line());

    QuizSceneValues values;
    values.defaultMultiplicands = {2, 3};
    values.stepGaps = {2, 4};
    Scene scene(platform);
    Node* managers = scene.CreateNode("Managers");
    managers->AddComponent<EventManager>();
    managers->AddComponent<RegisterWithEventManager>();
    auto* promo = managers->AddComponent<PromoCodeManager>();
    auto* engine = managers->AddComponent<QuestionManager>(values);
    scene.Tick(0.1f);  // listeners register; the promo codes are restored

    // The restore keeps exactly what the parser reads, and saves it back in that form.
    const auto expected = PromoCodeManager::ParseSavedCodes(prefs.GetString("submittedPromoCodes", ""));
    Check(promo->submittedPromoCodes == expected);
    Check(PromoCodeManager::ParseSavedCodes(promo->GetStringRepresentation()) == expected);

    Check(!engine->selectedTables.empty());
    Check(engine->totalQuestionsAnswered >= 0 && engine->sequenceCompletionCount >= 0);
    Check(engine->talsDeliveredCount >= 0 && engine->talkAndLearnReminderCount >= 0);

    engine->InitialiseQuiz();
    Check(!engine->generatedQuestions.empty());
    EventManager::FireEvent("OnRequestQuizBegin");
    engine->OnRequestQuestion();
    for (size_t i = 0; i < in.size() && i < 64; ++i) {
        const auto byte = static_cast<unsigned char>(in[i]);
        if (byte % 17 == 16) {
            scene.Tick(static_cast<float>(byte) / 8.0f);  // time passes; queued questions begin
        } else if (byte % 17 == 15 && engine->hasActiveQuestion) {
            engine->activeAnswer = QuestionManager::ANSWER_I_DONT_KNOW;
            engine->SubmitAnswer();
        } else {
            EventManager::FireEventWithObject("OnKeypadPressed", std::string(kKeys[byte % 16]));
        }
        if (engine->hasActiveQuestion && engine->activeAnswer != QuestionManager::ANSWER_I_DONT_KNOW)
            Check(QuestionManager::CharacterCount(QuestionManager::ReadableVersionOfMathsString(engine->activeAnswer)) <=
                  engine->AnswerLengthLimit());
    }
    for (const auto& item : engine->questionProgress) {
        Check(item.stepGapUntilNextAsked >= 0 && item.stepGapIndex >= 0);
        if (QuestionSource::IsTalkAndLearnIdentifier(item.questionId)) Check(!item.hasLearningState);
    }
    Check(engine->talkAndLearnReminderCount >= 0);
    scene.Tick(0.1f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (SetLogSink([](LogLevel, std::string_view) {}), true);
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckParsers(input);
    RunEngine(input);
    return 0;
}
