// The keypad: layouts from scene data, key boxes laid out in their backing, what each key
// shows and sends, and the desktop keys that press on-screen keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "QuizViewFixture.h"
#include "platform/Log.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"

namespace vexla::testing {
namespace {

// Key boxes are built by hand here, outside the quiz view, in the scene the base fixture sets up.
// Taps go through the click areas, and what a key sends lands in sentKeys, which keeps growing
// until a test clears it.
class KeypadTest : public QuizViewTest {
protected:
    // A key box over a backing of the given size in units, with the given layout.
    KeyBox* MakeKeyBox(Vec2 backingUnits, const KeypadLayout& layout, float inset = 0.2f, float spacing = 0.1f) {
        Node* node = scene->CreateNode("KeyBox");
        auto* backing = node->AddComponent<SpriteDrawable>();
        backing->sprite = std::make_shared<Sprite>();
        backing->sprite->rect = {0, 0, backingUnits.x * 100, backingUnits.y * 100};
        Node* keys = node->CreateChild("Keys");
        auto* box = node->AddComponent<KeyBox>();
        box->keysHolder = keys;
        box->backing = backing;
        box->unitInset = inset;
        box->relativeButtonSpacing = spacing;
        // GenerateButtons makes its keys from the layout set here, so the layout, the holder and
        // the backing come first.
        box->layout = layout;
        box->GenerateButtons();
        box->FitToScreen();
        return box;
    }
    // at() throws on a bad index, so a box with too few keys fails the test instead of reading
    // past the end.
    static KeypadButton* Nth(KeyBox& box, size_t i) { return box.buttons.at(i).Get(); }
    static Rect AreaOf(KeypadButton& b) { return b.GetNode().GetComponent<ClickArea>()->WorldBounds(); }
};

TEST_F(KeypadTest, ThreeByFourGridInItsBacking) {
    KeypadLayout layout{"grid", 3, 4, {{"1", 0, 0, 1, 1, KeypadButtonColour::WHITE},
                                       {"2", 1, 0, 1, 1, KeypadButtonColour::WHITE},
                                       {"W", 0, 1, 2, 1, KeypadButtonColour::BLUE},
                                       {"S", 2, 1, 1, 1, KeypadButtonColour::WHITE}}};
    // The width decides the cell: (3.2 − 0.2) / 3 = 1, while the height would leave room for more.
    // Cells are square, so the smaller measure counts.
    KeyBox* box = MakeKeyBox({3.2f, 5}, layout);
    ASSERT_EQ(box->buttons.size(), 4u);

    // Cells of 1 unit; the grid's bottom 0.2 above the backing's bottom (−2.5).
    KeypadButton& first = *Nth(*box, 0);
    // The grid's bottom is at −2.5 + 0.2 = −2.3, and half a cell more gives −1.8. Across, three
    // cells centred on 0 put the first column at −1.
    ExpectVec2(first.GetNode().localPosition.xy(), {-1, -1.8f});
    const Rect area = AreaOf(first);
    ExpectVec2(area.Size(), {0.9f, 0.9f});
    EXPECT_NEAR(area.y, -2.25f, 1e-4f);
    ExpectVec2(DrawnSize(first.fitTopSprite->GetNode()), {0.9f, 0.9f});

    // Two single keys are c × spacing apart; a two-column key is 2c × 0.9 wide and
    // 1.5 × c × spacing from its single neighbour.
    EXPECT_NEAR(AreaOf(*Nth(*box, 1)).x - (area.x + area.w), 0.1f, 1e-4f);
    KeypadButton& wide = *Nth(*box, 2);
    // Columns 0 and 1 have their centres at −1 and 0, which puts the wide key's at −0.5. Row 1
    // lies above row 0, one cell up from −1.8.
    ExpectVec2(wide.GetNode().localPosition.xy(), {-0.5f, -0.8f});
    const Rect wideArea = AreaOf(wide);
    EXPECT_NEAR(wideArea.w, 1.8f, 1e-4f);
    // The wide key ends at −0.5 + 0.9 = 0.4 and its neighbour starts at 1 − 0.45 = 0.55. The
    // factor 0.9 applies to the whole 2-unit width, so 0.1 stays free at each end instead of a
    // single key's 0.05.
    EXPECT_NEAR(AreaOf(*Nth(*box, 3)).x - (wideArea.x + wideArea.w), 0.15f, 1e-4f);
}

TEST_F(KeypadTest, RebuildingReplacesEveryKey) {
    KeyBox* box = MakeKeyBox({3.2f, 5}, *keypads->GetLayout("normal"));
    // Refs, unlike plain pointers, turn false once the key is destroyed, which is what the loop
    // below looks for.
    std::vector<Ref<KeypadButton>> old = box->buttons;
    ASSERT_EQ(old.size(), 12u);
    LogCapture log;
    box->layout = *keypads->GetLayout("talkAndLearn");
    box->GenerateButtons();
    EXPECT_TRUE(log.Contains("Generating buttons for layout talkAndLearn"));
    // Checking after a tick allows the removal of the old keys to wait for the end of the frame.
    Tick();
    for (const auto& b : old) EXPECT_FALSE(b) << "a key of the old layout survived";
    EXPECT_EQ(box->buttons.size(), keypads->GetLayout("talkAndLearn")->buttons.size());
    // Counting the holder's children as well catches a key node left on screen though the box no
    // longer lists it.
    EXPECT_EQ(box->keysHolder->ChildCount(), box->buttons.size());
}

// The label is only for show: "x" is drawn as × and "/" as ÷, but the key sends its layout text
// unchanged. The delete key shows an icon in place of a label, and a NULL_KEY key keeps just its
// base.
TEST_F(KeypadTest, WhatEachKeyShowsAndSends) {
    KeypadLayout layout{"mixed", 5, 1, {{"x", 0, 0, 1, 1, KeypadButtonColour::BLUE},
                                        {"/", 1, 0, 1, 1, KeypadButtonColour::BLUE},
                                        {"<", 2, 0, 1, 1, KeypadButtonColour::RED},
                                        {"7", 3, 0, 1, 1, KeypadButtonColour::WHITE},
                                        {"-", 4, 0, 1, 1, KeypadButtonColour::NULL_KEY}}};
    KeyBox* box = MakeKeyBox({5.2f, 2}, layout);
    Tick();
    struct Case {
        size_t index;
        const char* label;
        bool icon;
        bool top;
        const char* sends;  // nothing when inert
    } cases[] = {
        {0, "×", false, true, "x"},
        {1, "÷", false, true, "/"},
        {2, "", true, true, "<"},
        {3, "7", false, true, "7"},
        {4, "", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(layout.buttons[c.index].text);
        KeypadButton& key = *Nth(*box, c.index);
        EXPECT_EQ(key.label->text, c.label);
        EXPECT_EQ(key.icon->visible, c.icon);
        EXPECT_EQ(key.topSprite->visible, c.top);
        EXPECT_TRUE(key.bottomSprite->visible);
        EXPECT_NE(key.bottomSprite->sprite, nullptr) << "every key shows its base";
        sentKeys->keys.clear();
        const Rect area = AreaOf(key);
        TapAt({area.x + area.w / 2, area.y + area.h / 2});
        // A null entry becomes an empty list, and whole lists are compared, so a live key that
        // sends twice fails too.
        const std::vector<std::string> expected = c.sends ? std::vector<std::string>{c.sends} : std::vector<std::string>{};
        EXPECT_EQ(sentKeys->keys, expected) << "an inert key fires nothing";
    }
    EXPECT_EQ(Nth(*box, 0)->label->colour.r, 1) << "blue keys have white labels";
    EXPECT_NE(Nth(*box, 3)->label->colour.r, 1) << "white keys have dark labels";
}

// Only the first key is touched, yet both faces must move: the press animation goes by a key's
// text, not by which key is under the finger.
TEST_F(KeypadTest, EveryKeyWithThePressedTextDepresses) {
    KeypadLayout layout{"twins", 2, 1, {{"5", 0, 0, 1, 1, KeypadButtonColour::WHITE},
                                        {"5", 1, 0, 1, 1, KeypadButtonColour::WHITE}}};
    KeyBox* box = MakeKeyBox({2.2f, 2}, layout);
    Tick();
    const Rect area = AreaOf(*Nth(*box, 0));
    PressAt({area.x + area.w / 2, area.y + area.h / 2});
    Tick();
    for (size_t i = 0; i < 2; ++i) {
        auto* face = Nth(*box, i)->fitTopSprite->GetNode().GetComponent<Tween>();
        EXPECT_TRUE(face->activated) << "key " << i;
        EXPECT_LT(Nth(*box, i)->fitTopSprite->GetNode().localPosition.y, 0) << "the face goes down";
    }
    Run(0.5f);
    EXPECT_NEAR(Nth(*box, 1)->fitTopSprite->GetNode().localPosition.y, 0, 1e-5f) << "and comes back up";
}

TEST_F(KeypadTest, DesktopKeysPressTheOnScreenKey) {
    KeyBox* box = MakeKeyBox({3.2f, 5}, *keypads->GetLayout("normal"));
    Tick();
    // Five desktop keys give four sent keys, because "Q" stands for no key of the pad. The others
    // arrive as the on-screen key's text: "Backspace" as "<", "Return" as "OK".
    for (const char* key : {"7", "Keypad 3", "Backspace", "Return", "Q"}) {
        platform.input.PressKey(key);
        // A tick after each press gives it a frame of its own, which keeps the order of the sent
        // keys definite.
        Tick();
    }
    EXPECT_EQ(sentKeys->keys, (std::vector<std::string>{"7", "3", "<", "OK"}));
    EXPECT_TRUE(box->FindButton("7")->fitTopSprite->GetNode().GetComponent<Tween>()->activated)
        << "the key animates as under a finger";
    EXPECT_EQ(box->FindButton("7")->debugKey, "7");

    // Keys typed into an open text field stay there.
    sentKeys->keys.clear();
    platform.keyboard.Open("", 0);
    platform.input.PressKey("7");
    Tick();
    EXPECT_TRUE(sentKeys->keys.empty());
}

TEST_F(KeypadTest, ShippedLayoutsHoldTheKeysAChildNeeds) {
    // Each list is in order of character code (digits, "<", "=", "OK", "x"), because the layout's
    // texts are sorted before the comparison. A key added here has to go in its sorted place.
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"normal", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "OK"}},
        {"talkAndLearn", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "=", "OK", "x"}},
        {"talkAndLearnWide", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "=", "OK", "x"}},
    };
    for (const auto& [id, keys] : expected) {
        const KeypadLayout* layout = keypads->GetLayout(id);
        ASSERT_NE(layout, nullptr) << id;
        std::vector<std::string> texts;
        // One flag per grid cell, by column and then row. A larger key marks each cell it covers:
        // at x 0 with width 2 it takes columns 0 and 1. Every key has to lie inside its grid for
        // these indices to hold.
        std::vector<std::vector<bool>> used(layout->gridWidth, std::vector<bool>(layout->gridHeight));
        for (const auto& b : layout->buttons) {
            texts.push_back(b.text);
            for (int x = b.x; x < b.x + b.width; ++x)
                for (int y = b.y; y < b.y + b.height; ++y) {
                    EXPECT_FALSE(used[x][y]) << id << ": two keys share cell " << x << "," << y;
                    used[x][y] = true;
                }
        }
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, keys) << id;
        for (const auto& b : layout->buttons) {
            if (b.text == "OK") {
                EXPECT_EQ(b.colour, KeypadButtonColour::GREEN);
            }
            if (b.text == "<") {
                EXPECT_EQ(b.colour, KeypadButtonColour::RED);
            }
        }
        for (const std::string& k : keys) EXPECT_FALSE(keypads->GetKeyCodeForKey(k).empty()) << "no desktop key for " << k;
    }
    // An unknown layout gives null and an unknown key an empty string, so callers have to check
    // the result before using it.
    EXPECT_EQ(keypads->GetLayout("nope"), nullptr);
    EXPECT_EQ(keypads->GetKeyCodeForKey("?"), "");
}

TEST_F(KeypadTest, DamagedSceneDataSkipsOnlyTheBadEntries) {
    LogCapture log;
    const KeypadSceneData data = KeypadManager::ParseSceneData(R"({
        "keypadLayouts": [
          {"layoutId": "ok", "gridWidth": 2, "gridHeight": 1, "buttons": [
             {"text": "1", "x": 0, "y": 0},
             {"text": "2", "x": 1, "y": 0, "width": 2},
             {"text": "3", "x": 1, "y": 0, "colour": "PURPLE"},
             {"x": 1, "y": 0},
             {"text": "4", "x": 1, "y": 0, "colour": "NULL"}]},
          {"layoutId": "flat", "gridWidth": 0, "gridHeight": 1},
          "junk"],
        "debugKeyMappings": [{"keyName": "1", "keyCode": "1"}, {"keyName": "2"}]
    })", "test");
    ASSERT_EQ(data.keypadLayouts.size(), 1u);
    const auto& keys = data.keypadLayouts[0].buttons;
    // "1" gives no width, height or colour and is still accepted, so those fields are optional.
    // "NULL" is a valid colour and makes an inert key.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].text, "1");
    EXPECT_EQ(keys[1].colour, KeypadButtonColour::NULL_KEY);
    EXPECT_EQ(data.debugKeyMappings.size(), 1u);
    // Three buttons ("2" would end at 1 + 2 = 3 in a grid of 2 columns, "3" has an unknown colour,
    // one has no text), two layouts ("flat" has no columns, "junk" is no object) and one mapping
    // without a keyCode: 3 + 2 + 1 = 6.
    EXPECT_EQ(log.Count("Keypad scene data test"), 6u) << "one error line per skipped entry";

    EXPECT_TRUE(KeypadManager::ParseSceneData("{not json", "broken").keypadLayouts.empty());
    EXPECT_TRUE(log.Contains("Keypad scene data broken is not a JSON object"));
}

// What a keypad file lacks of what the quiz needs: the shipped file lacks nothing; a file
// without a layout, or whose layout lacks a key (or holds it only as an inert placeholder),
// is named with what is missing.
TEST_F(KeypadTest, MissingLayoutsAndKeysAreNamed) {
    const std::vector<KeypadNeed> needs = {{"normal", {"1", "OK"}}, {"talkAndLearn", {"x", "=", "OK"}}};
    KeypadSceneData shipped;
    shipped.keypadLayouts = keypads->keypadLayouts;
    EXPECT_EQ(KeypadManager::MissingNeeds(shipped, needs), "");

    // Entries such as {"x", 0, 0} leave size and colour to the defaults, which count as a live
    // key: the second case expects nothing missing from its talkAndLearn.
    const struct {
        const char* name;
        std::vector<KeypadLayout> layouts;
        // The exact message, in the order of the needs. Layouts are separated by commas, the
        // missing keys of one layout by spaces: in the last case "x" is inert and "=" absent,
        // which gives "x =".
        const char* missing;
    } cases[] = {
        {"nothing", {}, "no layout normal, no layout talkAndLearn"},
        {"no OK",
         {{"normal", 2, 1, {{"1", 0, 0, 1, 1, KeypadButtonColour::WHITE}}},
          {"talkAndLearn", 3, 1, {{"x", 0, 0}, {"=", 1, 0}, {"OK", 2, 0}}}},
         "layout normal has no key OK"},
        {"inert keys",
         {{"normal", 2, 1, {{"1", 0, 0}, {"OK", 1, 0}}},
          {"talkAndLearn", 3, 1, {{"x", 0, 0, 1, 1, KeypadButtonColour::NULL_KEY}, {"OK", 2, 0}}}},
         "layout talkAndLearn has no key x ="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeypadSceneData data;
        data.keypadLayouts = c.layouts;
        EXPECT_EQ(KeypadManager::MissingNeeds(data, needs), c.missing);
    }
}

}  // namespace
}  // namespace vexla::testing
