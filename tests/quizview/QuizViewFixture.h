#pragma once
// The widget scene plus what the quiz screen needs: the quiz engine, the keypad manager
// with the shipped layouts and desktop keys, the quiz view, and the menu controller that
// puts up its "I don't know" button. Questions are made active by hand, so each test says exactly what is asked.
#include <cstdlib>
#include <string>

#include "layout/FitSpriteToUnitSize.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "platform/ClickArea.h"
#include "quiz/QuestionManager.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadHolder.h"
#include "quizview/KeypadManager.h"
#include "quizview/QuizView.h"
#include "quizview/TimerBox.h"
#include "quizview/AnswerBox.h"
#include "tween/Tween.h"
#include "fixtures/SceneFixture.h"

namespace vexla::testing {

// Records the keys the keypad sends.
class KeyRecorder : public Component {
public:
    std::vector<std::string> keys;
    void OnKeypadPressed(const std::string& key) { keys.push_back(key); }
    VEXLA_MESSAGES(KeyRecorder, Component,
        VEXLA_EVENT_HANDLER(OnKeypadPressed))
};

class QuizViewTest : public WidgetTest {
protected:
    QuestionManager* engine = nullptr;
    KeypadManager* keypads = nullptr;
    QuizView* quizView = nullptr;
    GameMenuView* menu = nullptr;
    KeyRecorder* sentKeys = nullptr;

    void SetUp() override {
        // The shipped keypad layouts: from $VEXLA_ASSETS when it is set (ctest sets it), else
        // from the source tree this test was built from.
        const char* assets = std::getenv("VEXLA_ASSETS");
        platform.resources.fallbackDirectory = assets && *assets ? assets : VEXLA_TEST_ASSETS;
        BuildScene();
        engine = managers->AddComponent<QuestionManager>();
        keypads = managers->AddComponent<KeypadManager>(KeypadManager::Load(platform.resources));
        // Every test below uses the shipped layouts: without them it fails here, saying why.
        for (const char* layout : {"normal", "talkAndLearn", "talkAndLearnWide"})
            ASSERT_NE(keypads->GetLayout(layout), nullptr)
                << "no keypad layout " << layout << " in " << platform.resources.fallbackDirectory
                << "/scene/keypad.json (set VEXLA_ASSETS to the assets folder)";
        Node* view = scene->CreateNode("QuizView");
        view->AddComponent<RegisterWithEventManager>();
        quizView = view->AddComponent<QuizView>();
        quizView->messagesHolder = view->CreateChild("Messages");
        Node* menuNode = scene->CreateNode("GameMenuView");
        menuNode->AddComponent<RegisterWithEventManager>();
        menu = menuNode->AddComponent<GameMenuView>();
        Node* keys = scene->CreateNode("KeyRecorder");
        keys->AddComponent<RegisterWithEventManager>();
        sentKeys = keys->AddComponent<KeyRecorder>();
        Tick();
    }

    // Makes the question active as the engine does, and announces it.
    void Ask(const std::string& question, const std::string& answer, bool talkAndLearn = false) {
        QuestionSource q;
        q.questionText = question;
        q.answerText = answer;
        q.isTalkAndLearn = talkAndLearn;
        q.identifier = question + "," + answer + (talkAndLearn ? ",TAL" : "");
        engine->activeQuestion = q;
        engine->hasActiveQuestion = true;
        engine->activeAnswer.clear();
        engine->questionTimer = 0;
        EventManager::FireEventWithObject(events::OnQuestionBegan, EventArg(q));
    }

    KeypadHolder* Holder() const { return quizView->activeKeypad.Get(); }
    KeypadButton* Key(const std::string& text) const {
        KeypadHolder* h = Holder();
        return h && h->keyBox ? h->keyBox->FindButton(text) : nullptr;
    }
    void TapKey(const std::string& text) {
        KeypadButton* key = Key(text);
        ASSERT_NE(key, nullptr) << "no key " << text;
        const Vec2 at = key->GetNode().GetComponent<ClickArea>()->WorldCentre();
        TapAt(at);
    }
    static std::string TextOf(const Ref<TextDrawable>& text) { return text ? text->text : "<none>"; }
};

}  // namespace vexla::testing
