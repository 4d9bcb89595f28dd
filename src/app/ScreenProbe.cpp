/*
 * Answers text queries about the running scene with text, so that a caller can learn where things
 * are and what state they are in. AnswerScreenProbe matches the query and gathers the reply from
 * the live views, the input, the quiz engine or the preference store. Positions go from world
 * units through the main camera to screen pixels and are formatted by Numbers. No query here waits
 * for the scene to settle, and start-quiz is the one that sets out to change the game.
 */
#include "app/ScreenProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/MenuVerbs.h"
#include "app/PrefsDump.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuizDriving.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadHolder.h"
#include "quizview/QuizView.h"
#include "stickers/views/StickerGalleryItem.h"
#include "tween/Tween.h"

namespace vexla::app {

namespace {

// Menu ids are tried first and do not fall back to the registry, even when their element is not on
// screen. The reason in problem is dropped, as a probe reports absence with an empty reply.
ClickArea* AreaOf(const std::string& id) {
    if (IsMenuTapTarget(id)) {
        std::string problem;
        return FindMenuTapTarget(id, &problem);
    }
    UIRegistryElement* element = UIRegistry::instance ? UIRegistry::instance->GetElement(id) : nullptr;
    if (!element) return nullptr;
    Node& node = element->GetNode();
    ClickArea* area = node.GetComponent<ClickArea>();
    // The element's own click area wins; one found among its children is the fallback.
    return area ? area : node.GetComponentInChildren<ClickArea>();
}

// Gives one decimal and single spaces, with none at the end: 12 and 3.14 become "12.0 3.1".
std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
        if (!out.empty()) out += ' ';
        out += buffer;
    }
    return out;
}

std::string RectOf(Scene& scene, const std::string& id) {
    const ClickArea* area = AreaOf(id);
    Camera* camera = scene.MainCamera();
    if (!area || !camera) return "";
    const vexla::Rect box = area->WorldBounds();
    const Vec2 a = camera->WorldToScreen({box.x, box.y});
    const Vec2 b = camera->WorldToScreen({box.x + box.w, box.y + box.h});
    // The corners may swap order on screen, as when y runs the other way, so the minimum and the
    // absolute difference are taken. Corners at (100, 400) and (300, 250) give "100.0 250.0 200.0
    // 150.0".
    return Numbers({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

std::string RightKeys(Scene& scene) {
    QuestionManager* engine = QuestionManager::instance;
    KeypadHolder* holder = QuizView::instance ? QuizView::instance->activeKeypad.Get() : nullptr;
    Camera* camera = scene.MainCamera();
    // Does not wait as the answer verb does: a keypad that is missing or still sliding in gives an
    // empty reply, so the caller has to ask again later.
    if (!engine || !camera || !holder || !holder->HasStarted() || !holder->keyBox) return "";
    const Tween* enter = holder->GetTween("enter");
    if (enter && enter->activated) return "";
    std::vector<std::string> keys;
    std::string error;
    if (!quizdriving::KeysForAnswer(*engine, quizdriving::AnswerKind::Right, &keys, &error)) return "";
    std::string out;
    for (const std::string& key : keys) {
        KeypadButton* button = holder->keyBox->FindButton(key);
        const ClickArea* area = button ? button->GetNode().GetComponent<ClickArea>() : nullptr;
        // All or nothing: a partial list would read as a complete but wrong answer.
        if (!area) return "";
        const Vec2 at = camera->WorldToScreen(area->WorldCentre());
        out += Numbers({at.x, at.y}) + "\n";
    }
    return out;
}

}  // namespace

// Queries must match exactly, apart from "rect ", whose id follows those five characters. An empty
// reply can mean an unknown query, a missing scene part or an empty list, and the caller cannot
// tell these apart.
std::string AnswerScreenProbe(Scene& scene, const std::string& query) {
    if (query.starts_with("rect ")) return RectOf(scene, query.substr(5));
    if (query == "keys right") return RightKeys(scene);
    if (query == "menu") return GameMenuView::instance ? std::string(GameMenuViewIDName(GameMenuView::instance->activeMenu)) : "";
    if (query == "touches") {
        std::string out;
        // Writes one "x y" line for each touch, so no touches give an empty reply.
        for (const Touch& touch : scene.GetPlatform().Input().Touches()) out += Numbers({touch.pixel.x, touch.pixel.y}) + "\n";
        return out;
    }
    if (query == "closeup") {
        // The search ends at the first item shown in the centre.
        for (StickerGalleryItem* item : scene.Root().GetComponentsInChildren<StickerGalleryItem>())
            if (item->isShowingInCentre) return Numbers({item->fullscreenScaleMultiplier, item->cachedRotation});
        return "";
    }
    if (query == "quiz") {
        const QuestionManager* engine = QuestionManager::instance;
        if (!engine) return "";
        // Fill and capacity carry one decimal and the count none, for example "3.0 10.0 2".
        return Numbers({engine->currentProgressBarFill, engine->progressBarCapacity}) + " " +
               std::to_string(engine->sequenceCompletionCount);
    }
    if (query == "start-quiz") {
        std::string error;
        // The prefix sets a failure apart from "started". As in the start-quiz verb, the menus are
        // dismissed after the quiz has started, so a failure leaves them alone.
        if (!quizdriving::StartQuiz(&error)) return "error: " + error;
        if (GameMenuView::instance) GameMenuView::instance->DismissForQuiz();
        return "started";
    }
    if (query == "pictures") {
        // Each sprite shown whose picture is a file of its own: its path, then 1 when the
        // picture can be drawn (0 while it waits for its file).
        std::string out;
        for (SpriteDrawable* d : scene.Root().GetComponentsInChildren<SpriteDrawable>()) {
            // Null for a hidden drawable or one without a sprite, which leaves it out of the list.
            const Texture* texture = d->visible && d->sprite ? d->sprite->texture.get() : nullptr;
            if (texture && !texture->path.empty()) out += texture->path + (texture->handle ? " 1\n" : " 0\n");
        }
        return out;
    }
    if (query == "prefs") {
        std::ostringstream out;
        // Shares the writer of --dump-prefs, so keys and values are escaped and each entry stays
        // on one line.
        WritePrefs(scene.GetPlatform().Prefs(), out);
        return out.str();
    }
    return "";
}

}  // namespace vexla::app
