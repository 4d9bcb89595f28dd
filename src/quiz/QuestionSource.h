#pragma once
// One question of a quiz. An ordinary question for a × b has the compact texts
// questionText "7x8=?", answerText "56" and the identifier "7x8=?,56". Its Talk-and-Learn
// variant has the identifier "7x8=?,56,TAL" and the whole sentence "7x8=56" as both texts.
#include <string>
#include <string_view>

namespace vexla {

struct QuestionSource {
    std::string identifier;
    std::string questionText;
    std::string answerText;
    bool isTalkAndLearn = false;

    bool operator==(const QuestionSource&) const = default;

    // The ordinary question a x b.
    static QuestionSource Make(int a, int b);
    // Whether the identifier names a Talk-and-Learn variant (ends in ",TAL").
    static bool IsTalkAndLearnIdentifier(std::string_view identifier);
};

inline constexpr std::string_view kTalkAndLearnSuffix = ",TAL";

// The text form of a question in the event log ("EventManager firing event ... and object 7x8=?,56").
std::string ToEventText(const QuestionSource& question);

}  // namespace vexla
