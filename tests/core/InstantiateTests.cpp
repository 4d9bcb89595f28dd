// Instantiate<T>: the component of the clone, or an error naming the template and nothing.
#include <gtest/gtest.h>

#include <memory>

#include "core/Instantiate.h"
#include "core/PrefabManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {
namespace {

// Badge and Plate are empty; having two kinds lets a template carry one and lack the other.
class Badge : public Component {};
class Plate : public Component {};

class InstantiateTest : public ::testing::Test {
protected:
    FakePlatform platform;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(platform);
    PrefabManager* prefabs = nullptr;
    Node* parent = nullptr;

    // Each template is a function that fills the root node of a clone. The tests below rely on
    // "Badge" having no Plate, and on "Framed" having its Plate on the root and its Badge one
    // level down.
    InstantiateTest() {
        prefabs = scene->CreateNode("Managers")->AddComponent<PrefabManager>();
        prefabs->AddPrefab("Badge", [](Node& root) {
            root.localPosition = {1, 2, 3};
            root.AddComponent<Badge>();
        });
        // The component sits on a child, below a root that has another one.
        prefabs->AddPrefab("Framed", [](Node& root) {
            root.AddComponent<Plate>();
            root.CreateChild("Inside")->AddComponent<Badge>();
        });
        parent = scene->CreateNode("View");
    }
};

TEST_F(InstantiateTest, GivesTheComponentOnTheCloneUnderTheParent) {
    Badge* badge = Instantiate<Badge>("Badge", parent);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetNode().GetParent(), parent);
    EXPECT_EQ(badge->GetNode().name, "Badge");
    // The position comes from the template's function, and being placed under a parent leaves it
    // unchanged.
    EXPECT_EQ(badge->GetNode().localPosition, (Vec3{1, 2, 3}));

    Badge* inside = Instantiate<Badge>("Framed", parent);
    ASSERT_NE(inside, nullptr);
    // The result is the component's own node, here the child of the clone's root, so GetNode() is
    // not always the top of what was made.
    EXPECT_EQ(inside->GetNode().name, "Inside");
    // With no parent given, the clone goes directly under the scene's root.
    EXPECT_EQ(Instantiate<Plate>("Framed")->GetNode().GetParent(), &scene->Root());
}

TEST_F(InstantiateTest, AMissingTemplateOrComponentIsAnErrorNamingBothAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Instantiate<Badge>("Badg", parent), nullptr);
    EXPECT_TRUE(log.Contains(
        "Instantiate<vexla::testing::(anonymous namespace)::Badge>(\"Badg\"): there is no object template named \"Badg\""));

    // This template exists, so a clone is made before the missing Plate is noticed, and that clone
    // has to be removed again.
    EXPECT_EQ(Instantiate<Plate>("Badge", parent), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate<vexla::testing::(anonymous namespace)::Plate>(\"Badge\"): the template's "
                             "clone has no vexla::testing::(anonymous namespace)::Plate"));
    // The clone without the component does not stay behind in the view.
    EXPECT_EQ(parent->FindChild("Badge"), nullptr);
    scene->Tick(1.0f / 60);
    EXPECT_EQ(parent->ChildCount(), 0u);

    // The name asked for next is a valid one, which leaves the missing manager as the only reason
    // for the error.
    scene->Destroy(&prefabs->GetNode());
    scene->Tick(1.0f / 60);
    EXPECT_EQ(Instantiate<Badge>("Badge", parent), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate<vexla::testing::(anonymous namespace)::Badge>(\"Badge\"): there is no "
                             "PrefabManager in the scene"));
}

}  // namespace
}  // namespace vexla::testing
