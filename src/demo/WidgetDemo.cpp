/*
 * Creates sample widgets from templates, arranges them in one or two columns and lets them slide
 * in one after another. BuildWidgetDemo picks the orientation from the pixel size, LayoutFor turns
 * it into relative positions with the help of Stack, and Place gives an element its enter and
 * leave paths and a start delay. One order counter runs through the creation steps and advances
 * only for widgets that exist, so a missing one leaves no pause in the sequence.
 */
#include "demo/WidgetDemo.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Instantiate.h"
#include "core/PrefabManager.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "tween/Tween.h"
#include "widgets/AlertOverlay.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/BasicButton.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/Palette.h"
#include "widgets/TextBanner.h"
#include "widgets/TextInputArea.h"
#include "widgets/ViewsContainer.h"

namespace vexla {

namespace {

struct Layout {
    Vec2 bannerPos, bannerSize, promptSize;
    Vec2 buttonPos[3];
    Vec2 buttonSize;
    Vec2 secondaryPos[2];
    Vec2 secondarySize;
    Vec2 inputPos, inputSize;
};

// Stacks items downward from `top` (relative y), `gap` apart, each as tall as it is drawn
// (at least the minimum touch size); their centres' y.
std::vector<float> Stack(float top, float gap, std::initializer_list<float> heights) {
    std::vector<float> centres;
    for (float h : heights) {
        // The height is raised to the minimum touch size before stacking, so an enlarged row
        // pushes the later ones down instead of overlapping them. In portrait the stack starts at
        // 0.15: a banner of 0.13 that needs no enlarging is centred at 0.085, and the next row
        // starts at 0.15 - 0.13 - 0.02 = 0.
        const float drawn = ScreenManager::BoundRelativeDimsForMinInches({1, h}).y;
        centres.push_back(top - drawn / 2);
        top -= drawn + gap;
    }
    return centres;
}

// Relative screen positions and sizes: one column on a portrait screen, two on a
// landscape one. The alerts take the top three rows (down to 0.2).
Layout LayoutFor(bool landscape, float lift) {
    Layout l{};
    // The column starts lower by the lift, so when the focused input raises the interface its top
    // returns to 0.18, still below the alerts' lower edge at 0.2.
    const float top = 0.18f - lift;
    if (!landscape) {
        l.bannerSize = {0.94f, 0.13f};
        l.promptSize = {0.86f, 0.11f};
        l.buttonSize = {0.7f, 0.085f};
        l.secondarySize = {0.4f, 0.075f};
        l.inputSize = {0.6f, 0.075f};
        // The heights repeat the sizes set above and must keep the order the indices below expect:
        // banner, three buttons, the shared secondary row, input.
        const auto y = Stack(top, 0.02f, {0.13f, 0.085f, 0.085f, 0.085f, 0.075f, 0.075f});
        l.bannerPos = {0, y[0]};
        for (int i = 0; i < 3; ++i) l.buttonPos[i] = {0, y[static_cast<size_t>(i) + 1]};
        l.secondaryPos[0] = {-0.22f, y[4]};
        l.secondaryPos[1] = {0.22f, y[4]};
        l.inputPos = {0, y[5]};
        return l;
    }
    l.bannerSize = {0.46f, 0.24f};
    l.promptSize = {0.42f, 0.2f};
    l.buttonSize = {0.36f, 0.11f};
    l.secondarySize = {0.17f, 0.1f};
    l.inputSize = {0.36f, 0.1f};
    const auto left = Stack(top, 0.04f, {0.24f, 0.1f, 0.1f});
    const auto right = Stack(top, 0.03f, {0.11f, 0.11f, 0.11f});
    l.bannerPos = {-0.24f, left[0]};
    l.inputPos = {-0.24f, left[1]};
    // Two buttons 0.17 wide at these centres span -0.42 to -0.06, the same width as the input
    // above them, with a gap of 0.02.
    l.secondaryPos[0] = {-0.335f, left[2]};
    l.secondaryPos[1] = {-0.145f, left[2]};
    for (int i = 0; i < 3; ++i) l.buttonPos[i] = {0.24f, right[static_cast<size_t>(i)]};
    return l;
}

// Slides in from below the screen, one element after another.
void Place(CustomBehaviour& element, Vec2 pos, int order) {
    // Setting the enter path can move the node to its start at once, so the element does not show
    // at its final place before sliding in.
    element.ApplyEnterTween({pos.x, pos.y - 1.2f}, pos);
    element.ApplyLeaveTween(pos, {pos.x + 1.2f, pos.y});
    // Order counts from 0, so the first element starts without delay and the fifth, with order 4,
    // gets a delay of 0.2.
    if (Tween* enter = element.GetTween("enter")) enter->delay = 0.05f * static_cast<float>(order);
}

}  // namespace

WidgetDemo BuildWidgetDemo(Scene& scene) {
    WidgetDemo demo;
    PrefabManager* prefabs = PrefabManager::instance;
    ViewsContainer* container = ViewsContainer::instance;
    if (!prefabs || !container || !container->liftHolder) {
        LogError("Widget demo: the scene has no templates or views container");
        return demo;
    }
    Node* parent = container->liftHolder.Get();
    const Vec2 px = scene.GetPlatform().Screen().PixelSize();
    // A square screen counts as portrait.
    const bool landscape = px.x > px.y;
    // The focused input lifts the interface a little (the school code view lifts 0.3).
    const float lift = landscape ? 0.05f : 0.03f;
    const Layout l = LayoutFor(landscape, lift);
    const Colour ink = PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1});
    int order = 0;

    if (auto* banner = Instantiate<BackingBoxBanner>("BackingBoxBanner", parent)) {
        banner->ApplySize(l.bannerSize);
        banner->ApplyColour(PaletteColour("BANNER_LIGHT", {1, 1, 1, 0.9f}), -1);
        Place(*banner, l.bannerPos, order++);
        banner->SetZPosition(0);
        demo.elements.emplace_back(&banner->GetNode());
    }
    if (auto* prompt = Instantiate<TextBanner>("TextBanner", parent)) {
        prompt->targetTextDrawable->colour = ink;
        prompt->ApplyText("Which times tables shall we practise today?");
        prompt->ApplySize(l.promptSize);
        prompt->ActivateLineBreaks();
        Place(*prompt, l.bannerPos, order++);
        // The prompt shares the banner's position, so the difference in z is what separates the
        // two in depth.
        prompt->SetZPosition(-0.1f);
        demo.elements.emplace_back(&prompt->GetNode());
    }

    struct ButtonLook {
        const char* text;
        const char* colour;
        Colour fallback;
        bool secondary;
    };
    // The secondary rows must stay last, at indices 3 and 4: the loop uses i itself for the three
    // large buttons and i - 3 for the two secondary places.
    const ButtonLook looks[] = {
        {"Play", "BTN_ORANGE", {0.91f, 0.35f, 0.05f, 1}, false},
        {"Times tables", "BTN_BLUE", {0.11f, 0.49f, 0.84f, 1}, false},
        {"Stickers", "BTN_GREEN", {0.17f, 0.54f, 0.24f, 1}, false},
        {"Feedback", "BTN_PURPLE", {0.44f, 0.28f, 0.91f, 1}, true},
        {"Privacy", "BTN_TEAL", {0.05f, 0.52f, 0.6f, 1}, true},
    };
    for (size_t i = 0; i < std::size(looks); ++i) {
        const ButtonLook& s = looks[i];
        auto* b = Instantiate<BasicButton>("BasicButton", parent);
        // A button that cannot be created takes no order number and no entry in the lists, but its
        // place in the layout stays empty.
        if (!b) continue;
        const Colour colour = PaletteColour(s.colour, s.fallback);
        b->textToShow = s.text;
        b->eventOnPressed = "OnDemoButtonPressed";
        b->objectOnPressed = s.text;
        b->buttonColour = colour;
        // The label keeps clear of the rounded ends (their radius is half the height).
        const Vec2 size = ScreenManager::RelativePosToUnitPos(s.secondary ? l.secondarySize : l.buttonSize);
        // The inset is a fraction of the width, hence the ratio. A button of 2 by 1 units gets 0.4
        // * 1 / 2 = 0.2; one of 5 by 1 would get 0.08, so the floor of 0.1 applies.
        b->textInsetRelativeToBounds = {std::max(0.1f, 0.4f * size.y / size.x), 0.08f};
        if (s.secondary) {
            // Outlined: the label takes the button's colour.
            b->GetLocalGridBoxHolder()->boxTemplateId = "SecondaryButtonGridBox";
            b->textColour = colour;
            b->screenRelativeDims = l.secondarySize;
            Place(*b, l.secondaryPos[i - 3], order++);
        } else {
            b->screenRelativeDims = l.buttonSize;
            Place(*b, l.buttonPos[i], order++);
        }
        demo.buttons.emplace_back(b);
        demo.elements.emplace_back(&b->GetNode());
    }

    if (auto* input = Instantiate<TextInputArea>("TextInputArea", parent)) {
        input->maxLength = 8;
        // Must be the same lift that LayoutFor received, because the column was lowered by exactly
        // that amount to make room for it.
        input->screenLiftOnSelectPortrait = input->screenLiftOnSelectLandscape = lift;
        input->ApplySize(l.inputSize);
        Place(*input, l.inputPos, order++);
        demo.input = input;
        demo.elements.emplace_back(&input->GetNode());
    }

    // The alerts stay put when the interface lifts: they hang beside the lift holder.
    AlertOverlay* alerts = AlertOverlay::instance;
    // An existing overlay is reused. Otherwise the pointer comes from AddComponent, so the code
    // below does not depend on when instance gets set.
    if (!alerts) {
        Node* n = container->GetNode().CreateChild("AlertOverlay");
        n->localPosition = {0, 0, -2};
        n->AddComponent<RegisterWithEventManager>();
        alerts = n->AddComponent<AlertOverlay>();
    }
    alerts->ShowAlert("Well done! 7 \xC3\x97 8 = 56", false, 60);
    alerts->ShowAlert("You have a new sticker in your Space pack!", false, 60);
    alerts->ShowAlert("Let's try 6 \xC3\x97 7 once more", false, 60);
    return demo;
}

}  // namespace vexla
