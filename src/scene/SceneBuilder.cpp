#include "scene/SceneBuilder.h"

#include "analytics/ABTestManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsSceneValues.h"
#include "analytics/PromoCodeManager.h"
#include "core/AudioManager.h"
#include "core/ColourManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PrefabManager.h"
#include "layout/EnforceRelativeScreenPosition.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "layout/UIRegistry.h"
#include "menus/GameMenuView.h"
#include "menus/MenuSceneValues.h"
#include "menus/PerformanceTracker.h"
#include "menus/PackSelectView.h"
#include "menus/TableSelectView.h"
#include "layout/LetterboxOverlay.h"
#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "quiz/QuestionManager.h"
#include "quizview/TextParticleGenerator.h"
#include "quizview/KeypadManager.h"
#include "quizview/QuizView.h"
#include "scene/BackgroundSprite.h"
#include "scene/templates/ObjectTemplates.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/StickerGalleryView.h"
#include "widgets/AlertOverlay.h"
#include "widgets/Palette.h"
#include "widgets/ViewsContainer.h"

namespace vexla {

namespace {

AudioClipList LoadSoundEffects(Platform& platform) {
    AudioClipList list{"effects", {}};
    std::string missing;
    for (const char* id : SceneBuilder::SoundEffectIds()) {
        auto clip = platform.Audio().LoadClip(std::string("sounds/") + id);
        if (!clip) {
            missing += missing.empty() ? id : std::string(", ") + id;
            continue;
        }
        clip->name = id;
        list.clips.push_back(std::move(clip));
    }
    if (!missing.empty()) LogWarning("Sound effects not found (they will play nothing): " + missing);
    return list;
}

// One masking bar: a dark rectangle of 1 × 1 units in its holder's space whose pivot lies
// on the holder's origin, so that the bar extends outward from the safe area's edge.
void AddLetterboxBar(Node& holder, const std::shared_ptr<Sprite>& barSprite, Vec2 pivot) {
    Node* bar = holder.CreateChild("Bar");
    auto* drawable = bar->AddComponent<SpriteDrawable>();
    if (!barSprite) return;
    auto sprite = std::make_shared<Sprite>(*barSprite);
    sprite->pivot = pivot;
    drawable->sprite = sprite;
    const Vec2 size = sprite->UnitSize();
    if (size.x > 0 && size.y > 0) bar->localScale = {1 / size.x, 1 / size.y, 1};
}

// The pack the child chose in pack select. A quiz started without the menus (the headless
// driver's start-quiz) has none there: the collection's own choice is used, as before.
std::string MenuSelectedPackId() {
    if (GameMenuView::instance) return GameMenuView::instance->QuizPackId();
    return StickerCollectionManager::instance ? StickerCollectionManager::instance->selectedPackId : std::string();
}

// The award of a completed quiz, made by the quiz engine as the quiz completes.
void AwardMenuSelectedPack() {
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    if (!collection) return;
    // Without any pack (a missing or broken collection) the quiz was played for itself.
    if (!GameMenuView::HasStickerPacks()) {
        Log("No sticker pack to collect: this quiz awards no stickers");
        return;
    }
    collection->AwardStickers(MenuSelectedPackId());
}

Node* BuildLetterbox(Scene& scene, Node* parent) {
    Node* root = scene.CreateNode("LetterboxOverlay", parent);
    // In front of every view.
    root->localPosition = {0, 0, SceneBuilder::kLetterboxDepth};
    root->AddComponent<RegisterWithEventManager>();
    auto* overlay = root->AddComponent<LetterboxOverlay>();

    auto texture = scene.GetPlatform().Resources().LoadSvgTexture("sprites/letterbox_bar.svg", 16, 16);
    auto barSprite = MakeSprite(texture);
    if (!barSprite) LogError("Could not load sprite: sprites/letterbox_bar.svg");

    const struct {
        const char* name;
        Ref<Node>* slot;
        Vec2 pivot;
    } holders[] = {{"TopBarHolder", &overlay->topBarHolder, {0.5f, 0}},
                   {"BottomBarHolder", &overlay->bottomBarHolder, {0.5f, 1}},
                   {"LeftBarHolder", &overlay->leftBarHolder, {1, 0.5f}},
                   {"RightBarHolder", &overlay->rightBarHolder, {0, 0.5f}}};
    for (const auto& h : holders) {
        Node* holder = root->CreateChild(h.name);
        *h.slot = holder;
        AddLetterboxBar(*holder, barSprite, h.pivot);
    }
    return root;
}

// The testers' performance overlay, inactive until a tester's tap shows it: a dark card,
// the graph (its expected-rate line white, the average line tinted by the tracker) and the
// text of facts, all in front of every view and of the letterbox.
Node* BuildPerformanceOverlay(Scene& scene, Node* parent) {
    // The tracker gives the card and the lines their picture when first shown.
    Node* root = scene.CreateNode("PerformanceTracker", parent);
    auto* tracker = root->AddComponent<PerformanceTracker>();

    Node* card = root->CreateChild("Backing");
    auto* cardSprite = card->AddComponent<SpriteDrawable>();
    cardSprite->tint = {0.07f, 0.08f, 0.12f, 0.72f};
    tracker->backing = card;

    Node* textHolder = root->CreateChild("TextHolder");
    Node* label = textHolder->CreateChild("Text");
    auto* text = AddTemplateText(*label, Colour::White());
    text->alignment = TextAlignment::Right;
    tracker->textHolder = textHolder;
    tracker->textElement = text;

    Node* graph = root->CreateChild("Graph");
    tracker->graphHolder = graph;
    auto addLine = [&](const char* name, Colour tint) {
        Node* line = graph->CreateChild(name);
        Node* bar = line->CreateChild("Bar");
        bar->localScale = {1, 0.025f, 1};
        auto* drawable = bar->AddComponent<SpriteDrawable>();
        drawable->tint = tint;
        return std::pair{line, drawable};
    };
    tracker->graphExpectedLine = addLine("ExpectedLine", {1, 1, 1, 0.9f}).first;
    auto [average, averageSprite] = addLine("AverageLine", {0, 1, 0, 1});
    tracker->graphAverageLine = average;
    tracker->averageLineSprite = averageSprite;
    root->SetActive(false);
    return root;
}

}  // namespace

std::span<const char* const> SceneBuilder::SoundEffectIds() {
    // The sound effects of the game, loaded from "sounds/" by id.
    static constexpr const char* kSoundEffectIds[] = {
        "correct_answer_1", "wrong_answer_1", "short_click", "short_click_deep", "delete_click",
        "punchcardClunk",   "short_swoosh",   "end_of_pop",  "KRUV_small_pop",
    };
    return kSoundEffectIds;
}

SceneNodes SceneBuilder::Build(Scene& scene) {
    SceneNodes nodes;

    nodes.camera = scene.CreateNode("Main Camera");
    nodes.camera->localPosition = {0, 0, -10};
    auto* camera = nodes.camera->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColour = {0.16f, 0.55f, 0.85f, 1};
    scene.SetMainCamera(camera);

    // The bus first: every other component may fire or queue events from its Awake on.
    nodes.managers = scene.CreateNode("Managers");
    nodes.managers->AddComponent<EventManager>();
    nodes.managers->AddComponent<RegisterWithEventManager>();
    auto* gameFlow = nodes.managers->AddComponent<GameManager>();
    gameFlow->showStickerRevealView = [] {
        // Only when a packet came (none without a pack).
        if (GameMenuView::instance && GameMenuView::instance->stickerRevealAnimation)
            GameMenuView::instance->UpdateViewID(GameMenuViewID::STICKER_REVEAL, "");
    };
    // The quiz engine keeps of a stored selection only the tables that table select offers.
    const MenuSceneValues menuValues = MenuSceneValues::Load();
    QuizSceneValues quizValues = QuizSceneValues::Load();
    quizValues.offeredTables = menuValues.sourceTables;
    auto* quizEngine = nodes.managers->AddComponent<QuestionManager>(quizValues);
    quizEngine->flyAnswerLetters = &QuizView::FlyAnswerLetters;
    quizEngine->awardStickers = &AwardMenuSelectedPack;
    nodes.managers->AddComponent<StickerCollectionManager>();
    auto analyticsValues = AnalyticsSceneValues::Load(scene.GetPlatform().Resources());
    nodes.managers->AddComponent<AnalyticsManager>()->selectedPackSource = &MenuSelectedPackId;
    nodes.managers->AddComponent<ABTestManager>(std::move(analyticsValues.abTests));
    nodes.managers->AddComponent<PromoCodeManager>(analyticsValues.maxCodesForAnalytics);

    // The screen and the registries of templates, colours and UI elements.
    auto* screen = nodes.managers->AddComponent<ScreenManager>();
    screen->mainCamera = camera;
    AddObjectTemplates(*nodes.managers->AddComponent<PrefabManager>());
    nodes.managers->AddComponent<ColourManager>()->colours = LoadPalette(scene.GetPlatform().Resources());
    nodes.managers->AddComponent<UIRegistry>();
    nodes.managers->AddComponent<KeypadManager>(KeypadManager::Load(scene.GetPlatform().Resources()));

    // Sounds: every sound instance hangs under this node.
    nodes.audio = scene.CreateNode("AudioManager");
    nodes.audio->AddComponent<AudioManager>()->categorisedClips.push_back(LoadSoundEffects(scene.GetPlatform()));

    // All views hang under the lift holder of the views container, which sits at the safe
    // area's centre. The letterbox stays put when the views lift.
    nodes.viewsContainer = scene.CreateNode("ViewsContainer");
    nodes.viewsContainer->AddComponent<RegisterWithEventManager>();
    auto* container = nodes.viewsContainer->AddComponent<ViewsContainer>();
    nodes.liftHolder = nodes.viewsContainer->CreateChild("LiftHolder");
    container->liftHolder = nodes.liftHolder;
    nodes.letterbox = BuildLetterbox(scene, nodes.viewsContainer);
    nodes.alertOverlay = nodes.viewsContainer->CreateChild("AlertOverlay");
    nodes.alertOverlay->localPosition = {0, 0, kAlertDepth};
    nodes.alertOverlay->AddComponent<RegisterWithEventManager>();
    nodes.alertOverlay->AddComponent<AlertOverlay>();

    // The letters of right answers fly under this node, in front of the keypad and behind
    // the alerts.
    Node* particles = scene.CreateNode("TextParticleGenerator");
    particles->localPosition = {0, 0, kParticleDepth};
    particles->AddComponent<TextParticleGenerator>();
    // The quiz screen; its alerts are in front of the keypad, which is in front of the
    // "I don't know" strip (the menu controller puts that strip and button up).
    nodes.quizView = nodes.liftHolder->CreateChild("QuizView");
    nodes.quizView->AddComponent<RegisterWithEventManager>();
    auto* quizView = nodes.quizView->AddComponent<QuizView>();
    quizView->messagesHolder = nodes.quizView->CreateChild("Messages");
    quizView->messagesHolder->localPosition = {0, 0, -1};
    quizView->alertTextColour = PaletteColour("TEXT_DARK", quizView->alertTextColour);
    // The menus: the controller, its lower anchors, the table select, pack select and gallery views.
    Node* menus = nodes.liftHolder->CreateChild("GameMenuView");
    menus->AddComponent<RegisterWithEventManager>();
    auto* menu = menus->AddComponent<GameMenuView>();
    // The lower anchors count touch sizes up from the bottom edge of the safe area.
    Node* lowerAnchors = menus->CreateChild("LowerAnchors");
    lowerAnchors->AddComponent<EnforceRelativeScreenPosition>()->screenPosition = {0, -0.5f};
    menu->lowerAnchorHolder = lowerAnchors->AddComponent<InchRelativeAnchorHolder>();
    Node* tables = nodes.liftHolder->CreateChild("TableSelectView");
    tables->AddComponent<RegisterWithEventManager>();
    menu->tableSelectView = tables->AddComponent<TableSelectView>();
    Node* packs = nodes.liftHolder->CreateChild("PackSelectView");
    packs->AddComponent<RegisterWithEventManager>();
    menu->packSelectView = packs->AddComponent<PackSelectView>();
    Node* gallery = nodes.liftHolder->CreateChild("StickerGalleryView");
    gallery->AddComponent<RegisterWithEventManager>();
    menu->galleryView = gallery->AddComponent<StickerGalleryView>();
    menuValues.ApplyTo(*menu);
    menuValues.ApplyTo(*menu->tableSelectView);
    menuValues.ApplyTo(*menu->packSelectView);
    menuValues.ApplyTo(*menu->galleryView);

    nodes.background = scene.CreateNode("Background");
    nodes.background->AddComponent<SpriteDrawable>();
    nodes.background->AddComponent<RegisterWithEventManager>();
    auto* background = nodes.background->AddComponent<BackgroundSprite>();
    background->testerColour = PaletteColour("TESTER_TINT", background->testerColour);
    background->devEnvColour = PaletteColour("DEV_ENV_TINT", background->devEnvColour);

    // In front of the letterbox, so a notch does not hide the facts.
    nodes.performanceOverlay = BuildPerformanceOverlay(scene, nodes.viewsContainer);
    if (AnalyticsManager::instance) AnalyticsManager::instance->performanceTrackerObject = nodes.performanceOverlay;

    return nodes;
}

}  // namespace vexla
