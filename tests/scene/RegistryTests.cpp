// The registries: object templates, sounds, colours and UI elements.
#include "core/AudioInstance.h"
#include "core/AudioManager.h"
#include "core/ColourManager.h"
#include "core/PrefabManager.h"
#include "core/SoundCueReference.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "fixtures/SceneFixture.h"
#include "platform/Log.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"

namespace vexla::testing {
namespace {

// Listens for the completion event of a sound.
class SoundListener : public Component {
public:
    // Holds the tick number of each call, so one comparison checks both how often the event came
    // and in which frame.
    std::vector<long> firedAt;
    // The name must match the text the tests put in eventOnComplete, since that is how the event
    // finds this handler.
    void OnPlaySoundComplete() { firedAt.push_back(GetScene().TickCount()); }
    VEXLA_MESSAGES(SoundListener, Component,
        VEXLA_HANDLER(OnPlaySoundComplete))
};

// A click responder of a later layer: switches itself off when dismissed.
class ClickSwitch : public CustomBehaviour {
public:
    int dismissals = 0;
    void OnDismissedByUIRegistry() override {
        ++dismissals;
        enabled = false;
    }
};

class RegistryTest : public SceneTest {
protected:
    PrefabManager* prefabs = nullptr;
    AudioManager* audio = nullptr;
    UIRegistry* registry = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        prefabs = managers->AddComponent<PrefabManager>();
        registry = managers->AddComponent<UIRegistry>();
        // Has a node of its own, apart from the other managers, so that its children are the
        // sounds and LiveSoundNodes can count them.
        audio = scene->CreateNode("AudioManager")->AddComponent<AudioManager>();
    }

    size_t LiveSoundNodes() const {
        size_t n = 0;
        for (auto& c : audio->GetNode().Children())
            if (c->IsAlive()) ++n;
        return n;
    }

    // A UI element as views make them: a node with an element, a conductor and tweens.
    UIRegistryElement* Element(const std::string& id) {
        Node* n = scene->CreateNode(id);
        auto* e = n->AddComponent<UIRegistryElement>();
        n->AddComponent<TweenConductor>();
        for (const char* tweenId : {"enter", "leave"}) {
            auto* t = n->AddComponent<Tween>();
            t->identifier = tweenId;
            t->duration = 0.5f;
            t->tweenPosition.enabled = true;
        }
        // Comes last because setting the id registers the element at once if there is a registry;
        // by then its conductor and both tweens are in place.
        e->SetUIRegistryID(id);
        return e;
    }
};

TEST_F(RegistryTest, AnInstanceUnderAScaledParentKeepsTheTemplatesOwnLocalTransform) {
    prefabs->AddPrefab("Badge", [](Node& root) {
        root.localPosition = {1, 2, -1};
        root.localScale = {0.5f, 0.5f, 1};
        root.localRotation = 15;
        root.CreateChild("Label")->AddComponent<TextDrawable>()->text = "7";
    });
    Node* parent = scene->CreateNode("parent");
    // A scale other than 1 shows up an instance that is adjusted to keep its world size: that
    // would halve the badge's own 0.5 to 0.25.
    parent->localScale = {2, 2, 2};
    Node* a = prefabs->Instantiate("Badge", parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Badge");
    EXPECT_EQ(a->GetParent(), parent);
    EXPECT_EQ(a->localPosition, Vec3(1, 2, -1));
    EXPECT_EQ(a->localScale, Vec3(0.5f, 0.5f, 1));  // not halved
    EXPECT_EQ(a->localRotation, 15);
    ASSERT_NE(a->FindChild("Label"), nullptr);

    // Every instance is a fresh tree; without a parent it sits at the scene root.
    Node* b = prefabs->Instantiate(prefabs->GetPrefab("Badge"), nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetParent(), &scene->Root());
    EXPECT_EQ(b->localScale, Vec3(0.5f, 0.5f, 1));
}

TEST_F(RegistryTest, TemplatesAreFoundByNameAndAnUnknownNameMakesNothing) {
    prefabs->AddPrefab("A", [](Node& n) { n.localPosition.x = 1; });
    // A second template under the same name doesn't replace the first: lookups still find the
    // first, and the instance below gets x = 1, not 2.
    prefabs->AddPrefab("A", [](Node& n) { n.localPosition.x = 2; });
    EXPECT_EQ(prefabs->GetPrefab("A"), &prefabs->prefabs[0]);
    EXPECT_EQ(prefabs->GetPrefab("B"), nullptr);
    EXPECT_EQ(prefabs->Instantiate("A", nullptr)->localPosition.x, 1);
    LogCapture log;
    EXPECT_EQ(prefabs->Instantiate("B", nullptr), nullptr);
    // A null template, such as GetPrefab returns for an unknown name, also makes nothing.
    EXPECT_EQ(prefabs->Instantiate(nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("B"));
    EXPECT_EQ(PrefabManager::instance, prefabs);
}

TEST_F(RegistryTest, ASoundFiresItsEventOnceAfterItsClipAndGoesASecondLater) {
    platform.audio.clipLengths["sounds/end_of_pop"] = 0.5f;
    auto clip = platform.audio.LoadClip("sounds/end_of_pop");
    // PlaySound looks clips up by this name, not by the path they were loaded from.
    clip->name = "end_of_pop";
    audio->clips.push_back(clip);
    auto* listener = Listener("listener")->AddComponent<SoundListener>();
    Tick(1, 0.1f);  // tick 1: the listener registers

    AudioInstance* sound = audio->PlaySound("end_of_pop", 0.7f, 1.5f);
    ASSERT_NE(sound, nullptr);
    // Set after PlaySound has returned, which is early enough because the sound does nothing until
    // its first frame.
    sound->eventOnComplete = "OnPlaySoundComplete";
    EXPECT_EQ(sound->GetNode().GetParent(), &audio->GetNode());
    EXPECT_TRUE(platform.audio.played.empty());  // playback starts on its first frame
    Ref<Node> node(&sound->GetNode());

    // Eighths of a second: liveTime is 0.125 after tick 2, and exceeds 0.5 in tick 6.
    Tick(1, 0.125f);
    ASSERT_EQ(platform.audio.played.size(), 1u);
    EXPECT_EQ(platform.audio.played[0].clip, "end_of_pop");
    EXPECT_EQ(platform.audio.played[0].volume, 0.7f);
    EXPECT_EQ(platform.audio.played[0].pitch, 1.5f);
    // Ticks 3 to 5 bring liveTime to exactly 0.5; eighths add up without rounding. The event needs
    // more than the clip's length, so it comes in tick 6, at 0.625.
    Tick(3, 0.125f);  // 0.5 s: not yet beyond the clip
    EXPECT_TRUE(listener->firedAt.empty());
    Tick(1, 0.125f);
    EXPECT_EQ(listener->firedAt, std::vector<long>{6});
    // Ticks 7 to 13 bring it to 1.5, the clip plus one second, which again must be exceeded; tick
    // 14 removes the node.
    Tick(7, 0.125f);  // 1.5 s: not yet beyond the clip and a second
    EXPECT_TRUE(node);
    Tick(1, 0.125f);
    EXPECT_FALSE(node);
    EXPECT_EQ(listener->firedAt, std::vector<long>{6});  // once
    EXPECT_EQ(platform.audio.played.size(), 1u);
}

TEST_F(RegistryTest, ASoundWithoutAClipPlaysNothingAndRemovesItselfAfterASecond) {
    auto* listener = Listener("listener")->AddComponent<SoundListener>();
    Tick();
    AudioInstance* sound = audio->PlaySound("no_such_sound", 1, 1);
    ASSERT_NE(sound, nullptr);
    sound->eventOnComplete = "OnPlaySoundComplete";
    Ref<Node> node(&sound->GetNode());
    // With no clip the length counts as zero, so the first frame, tick 2, is already past it and
    // fires the event.
    Tick(1, 0.25f);
    EXPECT_TRUE(platform.audio.played.empty());
    // Whoever waits for the sound is not left waiting.
    EXPECT_EQ(listener->firedAt, std::vector<long>{2});
    // Brings the sound's time to exactly 1.0 s, not yet beyond the second it stays; the next
    // quarter removes it.
    Tick(3, 0.25f);
    EXPECT_TRUE(node);
    Tick(1, 0.25f);
    EXPECT_FALSE(node);
    EXPECT_TRUE(platform.audio.played.empty());
}

TEST_F(RegistryTest, CategorisedClipsJoinTheClipsOnce) {
    auto make = [](const std::string& name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        return c;
    };
    audio->clips.push_back(make("short_click"));
    // Holds another "short_click" on purpose. Joining keeps both, so the total is 1 + 2 + 1 = 4,
    // with the duplicate at index 2 and the pop at 3.
    audio->categorisedClips.push_back({"clicks", {make("short_click_deep"), make("short_click")}});
    audio->categorisedClips.push_back({"pops", {make("KRUV_small_pop")}});
    Tick();
    // A second frame must not add the categories again, which would bring the count to 7.
    Tick();
    ASSERT_EQ(audio->clips.size(), 4u);
    EXPECT_EQ(audio->clips[1]->name, "short_click_deep");
    EXPECT_EQ(audio->clips[3]->name, "KRUV_small_pop");
    // The first clip of a name wins.
    EXPECT_EQ(audio->GetClip("short_click"), audio->clips[0]);
    EXPECT_EQ(audio->GetClip("KRUV_small_pop"), audio->clips[3]);
    EXPECT_EQ(audio->GetClip("nothing"), nullptr);
}

TEST_F(RegistryTest, SoundsFromResourcesAreLoadedByPath) {
    // Registered by path alone and not added to the manager's clips, so the sound can't be found
    // by PlaySound's lookup by name.
    platform.audio.clipLengths["chant/7x8"] = 2.0f;
    LogCapture log;
    AudioInstance* sound = audio->PlaySoundFromResources("chant/7x8", 1, 1);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(log.Contains("Loading sound from resources: chant/7x8"));
    Tick();
    ASSERT_EQ(platform.audio.played.size(), 1u);
    EXPECT_EQ(platform.audio.played[0].clip, "chant/7x8");
    EXPECT_EQ(sound->ClipLength(), 2.0f);
}

TEST_F(RegistryTest, ASoundCuePlaysItsEffectUnlessItHasNone) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "short_click";
    audio->clips.push_back(clip);
    // Made without an effect; playing it must not even create a sound node, which the count of
    // zero checks before any tick could remove one.
    SoundCueReference none;
    none.Play();
    EXPECT_EQ(LiveSoundNodes(), 0u);
    SoundCueReference cue{"short_click", 0.3f};
    cue.Play();
    EXPECT_EQ(LiveSoundNodes(), 1u);
    Tick();
    ASSERT_EQ(platform.audio.played.size(), 1u);
    EXPECT_EQ(platform.audio.played[0].volume, 0.3f);
    // The cue sets a volume but no pitch, so the clip plays at its normal pitch.
    EXPECT_EQ(platform.audio.played[0].pitch, 1.0f);
}

TEST_F(RegistryTest, ColoursByNameAndOpaqueBlackForAnUnknownOne) {
    auto* colours = managers->AddComponent<ColourManager>();
    // The name is listed twice with different colours, so the check below also shows that the
    // first entry wins.
    colours->colours = {{"BTN_ORANGE", {1, 0.5f, 0, 1}}, {"BTN_ORANGE", {0, 0, 1, 1}}};
    EXPECT_EQ(colours->GetColour("BTN_ORANGE"), Colour(1, 0.5f, 0, 1));
    EXPECT_EQ(colours->GetColour("nothing"), Colour(0, 0, 0, 1));
    EXPECT_EQ(ColourManager::instance, colours);
}

TEST_F(RegistryTest, AnElementIsFoundFromTheMomentItIsMade) {
    UIRegistryElement* e = Element("startButton");
    EXPECT_EQ(registry->GetElement("startButton"), e);
    Tick();
    EXPECT_EQ(registry->GetElement("startButton"), e);
    EXPECT_EQ(registry->elements.size(), 1u);  // not added a second time on its first frame
    EXPECT_EQ(registry->GetElement("nobody"), nullptr);
}

// Made before the registry exists (while the scene is being built), an element registers
// on its first frame.
TEST_F(RegistryTest, AnElementMadeBeforeTheRegistryRegistersOnItsFirstFrame) {
    // The fixture has already made a registry, so it's taken away to let the element be built
    // without one.
    scene->Destroy(registry);
    Tick();
    ASSERT_EQ(UIRegistry::instance, nullptr);
    UIRegistryElement* e = Element("startButton");
    registry = managers->AddComponent<UIRegistry>();
    // A new registry doesn't go looking for existing elements; the element adds itself, on its
    // first frame.
    EXPECT_EQ(registry->GetElement("startButton"), nullptr);
    Tick();
    EXPECT_EQ(registry->GetElement("startButton"), e);
}

// An element whose entrance has not begun (made this very frame, or still waiting out the
// delay of its "enter") is removed at once when dismissed: it never shows up on its way
// out. One that has begun to enter leaves by its "leave" tween.
TEST_F(RegistryTest, DismissRemovesAtOnceAnElementThatHasNotBegunToEnter) {
    const Vec2 offScreen{-6, 0}, place{0, 0};
    auto make = [&](const std::string& id, float delay) {
        UIRegistryElement* e = Element(id);
        Tween* enter = e->GetTween("enter");
        // Lets the entrance start by itself on the first frame, as opposed to Element's plain
        // tweens, which wait to be activated.
        enter->activateOnStart = true;
        enter->initialiseOnStart = true;
        enter->delay = delay;
        enter->tweenPosition.startPos = offScreen;
        enter->tweenPosition.endPos = place;
        e->GetTween("leave")->tweenPosition.startPos = place;
        e->GetTween("leave")->tweenPosition.endPos = -offScreen;
        // Removes the node when the leave tween ends; the cases that slide out depend on it to be
        // gone by the end.
        e->GetTween("leave")->destroyOnComplete = true;
        return Ref<Node>(&e->GetNode());
    };
    const struct {
        const char* when;
        float enterDelay;
        // The tweens last 0.5 s, so 10 frames must fall inside that and 60 beyond it. Ten frames
        // are also well within the 1 s delay of the waiting case.
        int framesBefore;
        bool removedAtOnce;
    } cases[] = {
        {"in the frame it was made", 0, 0, true},
        {"waiting out its entrance's delay", 1, 10, true},
        {"sliding in", 0, 10, false},
        {"in place", 0, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case's label doubles as its element id, so the cases don't get in each other's way
        // in the shared registry.
        Ref<Node> node = make(c.when, c.enterDelay);
        auto* clicks = node->AddComponent<ClickSwitch>();
        Tick(c.framesBefore);
        registry->Dismiss(c.when);
        EXPECT_EQ(registry->GetElement(c.when), nullptr);
        EXPECT_EQ(clicks->dismissals, 1);
        // Checked before any further tick, so "at once" means within the Dismiss call itself.
        EXPECT_EQ(!node, c.removedAtOnce);
        // Stops as soon as the node is gone and gives up after 90 frames, so an element that never
        // leaves fails the last check instead of hanging the test.
        for (int frame = 0; frame < 90 && node; ++frame) {
            Tick();
            if (c.removedAtOnce) ADD_FAILURE() << "still there";
        }
        EXPECT_FALSE(node) << "gone once its leave has ended";
    }
}

TEST_F(RegistryTest, DismissStopsEnterStartsLeaveSwitchesClicksOffAndFreesTheId) {
    UIRegistryElement* e = Element("startButton");
    auto* clicks = e->GetNode().AddComponent<ClickSwitch>();
    Tick();
    Tween* enter = e->GetTween("enter");
    Tween* leave = e->GetTween("leave");
    // Element's tweens don't start by themselves. Without this call and the frames after it the
    // entrance would not have begun, and Dismiss would remove the element instead of starting its
    // leave.
    enter->Activate();
    Tick(3);
    registry->Dismiss("startButton");
    EXPECT_FALSE(enter->activated);
    EXPECT_TRUE(leave->activated);
    EXPECT_EQ(clicks->dismissals, 1);
    EXPECT_FALSE(clicks->enabled);
    EXPECT_EQ(registry->GetElement("startButton"), nullptr);
    EXPECT_TRUE(registry->elements.empty());

    // The second dismissal must not reach the element again, although it is still sliding out; the
    // count of one shows that it doesn't.
    registry->Dismiss("startButton");  // already gone: nothing
    registry->Dismiss("nobody");
    EXPECT_EQ(clicks->dismissals, 1);
}

TEST_F(RegistryTest, AnElementDismissedAndMadeAgainNextFrameIsFoundAsTheNewOne) {
    UIRegistryElement* old = Element("promptBanner");
    Tick();
    registry->Dismiss("promptBanner");
    Tick();  // the old element is still sliding out
    UIRegistryElement* fresh = Element("promptBanner");
    EXPECT_EQ(registry->GetElement("promptBanner"), fresh);
    // Gives both elements a frame, in which the old one must neither register again nor take the
    // id from the new one.
    Tick();
    EXPECT_EQ(registry->GetElement("promptBanner"), fresh);
    EXPECT_TRUE(old->IsAlive());
}

TEST_F(RegistryTest, TheOlderOfTwoElementsUnderOneIdIsFoundUntilItGoes) {
    UIRegistryElement* older = Element("banner");
    Tick();
    UIRegistryElement* newer = Element("banner");
    Tick();
    EXPECT_EQ(registry->elements.size(), 2u);
    EXPECT_EQ(registry->GetElement("banner"), older);
    // The lookup right after this, with no tick between, must already pass over the destroyed
    // element and find the newer one.
    scene->Destroy(&older->GetNode());
    EXPECT_EQ(registry->GetElement("banner"), newer);
    EXPECT_EQ(registry->elements.size(), 1u);  // the destroyed one was pruned
}

}  // namespace
}  // namespace vexla::testing
