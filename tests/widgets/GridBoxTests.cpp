// Grid boxes made from the templates: fitting, the border clamp, colours and skins.
#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"
#include "widgets/AssignGridBoxSprites.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"

namespace vexla::testing {
namespace {

class GridBoxTest : public WidgetTest {
protected:
    GridBoxHolder* MakeHolder(Vec2 screenDims, const std::string& templateId = "BasicGridBox") {
        Node* n = scene->CreateNode("Holder");
        auto* h = n->AddComponent<GridBoxHolder>();
        h->boxTemplateId = templateId;
        h->screenDimsToFit = screenDims;
        return h;
    }
    // The union of the cells' drawn bounds.
    static Rect DrawnExtent(const GridBox& box) {
        Rect r{};
        bool first = true;
        for (auto& [name, d] : box.cellDrawables) {
            const Rect b = d->WorldBounds();
            if (first) {
                r = b;
                first = false;
                continue;
            }
            const float x1 = std::max(r.x + r.w, b.x + b.w), y1 = std::max(r.y + r.h, b.y + b.h);
            r.x = std::min(r.x, b.x);
            r.y = std::min(r.y, b.y);
            r.w = x1 - r.x;
            r.h = y1 - r.y;
        }
        return r;
    }
};

TEST_F(GridBoxTest, DefaultHolderMakesAPillAndTheCellsDrawExactlyThatSize) {
    // 0.5 × 0.1 of a 6 × 10 safe area is 3 × 1 units; the border 0.1 × 6 = 0.6 is clamped
    // to half the height, so the box is all corners and edges.
    GridBoxHolder* holder = MakeHolder({0.5f, 0.1f});
    Tick();
    GridBox* box = holder->GetGridBox();
    ASSERT_NE(box, nullptr);
    ExpectVec2(box->GetSize(), {3, 1});
    const Rect drawn = DrawnExtent(*box);
    ExpectVec2({drawn.w, drawn.h}, {3, 1});
    ExpectVec2(drawn.Centre(), {0, 0});
    // The middle is 2 × 0 units: its 1-unit sprite is stretched to that.
    EXPECT_NEAR(box->CellWithName("mm")->localScale.x, 2, 1e-5f);
    EXPECT_NEAR(box->CellWithName("mm")->localScale.y, 0, 1e-5f);
    // Every cell has a sprite cut from one picture rasterised for this screen.
    for (auto& [name, d] : box->cellDrawables) {
        ASSERT_TRUE(d->sprite) << name;
        EXPECT_EQ(d->sprite->texture->path, "sprites/boxes/candy.svg");
        EXPECT_EQ(d->sprite->texture->width, d->sprite->texture->height);
        EXPECT_EQ(d->sprite->texture->width, 3 * static_cast<int>(d->sprite->rect.w));
    }
}

TEST_F(GridBoxTest, InsideAndAroundSizes) {
    GridBoxHolder* holder = MakeHolder({0.5f, 0.1f});
    Tick();
    GridBox& box = *holder->GetGridBox();
    struct Case {
        bool inside;
        Vec2 size;
        float border;
        Vec2 outer;
        Vec2 inner;  // the middle cell's drawn size
    };
    const Case cases[] = {
        {true, {4, 1}, 0.3f, {4, 1}, {3.4f, 0.4f}},
        {false, {4, 1}, 0.3f, {4.6f, 1.6f}, {4, 1}},
        {true, {4, 1}, 0.8f, {4, 1}, {3, 0}},  // border clamped to 0.5
    };
    for (const Case& c : cases) {
        if (c.inside) box.FitInsideUnitSize(c.size, c.border);
        else box.FitAroundUnitSize(c.size, c.border);
        ExpectVec2(box.GetSize(), c.outer);
        const Rect drawn = DrawnExtent(box);
        ExpectVec2({drawn.w, drawn.h}, c.outer);
        ExpectVec2(box.cellDrawables.at("mm")->WorldBounds().Size(), c.inner);
    }
}

TEST_F(GridBoxTest, UnitInsetComesOffBeforeFitting) {
    // 1 × 1 units less 0.2 per axis: an outer size of 0.8 × 0.8.
    GridBoxHolder* holder = MakeHolder({1.0f / 6, 0.1f});
    holder->unitInset = {0.2f, 0.2f};
    Tick();
    ExpectVec2(holder->GetGridBox()->GetSize(), {0.8f, 0.8f});
    // The minimum touch size is applied before the inset.
    holder->ApplyRelativeScreenDims({1.0f / 6, 0.01f}, 0.02f);
    holder->enforceMinimumInches = true;
    holder->FitToScreen();
    ExpectVec2(holder->GetGridBox()->GetSize(), {0.8f, 0.1f});
}

TEST_F(GridBoxTest, ColourBeforeTheBoxExistsIsAppliedWhenItIsMade) {
    GridBoxHolder* holder = MakeHolder({0.5f, 0.1f});
    const Colour pink{0.84f, 0.2f, 0.42f, 1};
    holder->ApplyColour(pink);
    holder->FitToScreen();  // nothing to fit yet
    EXPECT_EQ(holder->GetGridBox(), nullptr);
    Tick();
    for (auto& [name, d] : holder->GetGridBox()->cellDrawables) EXPECT_EQ(d->tint, pink) << name;
    const Colour blue{0.1f, 0.5f, 0.84f, 1};
    holder->ApplyColour(blue);
    EXPECT_EQ(holder->GetGridBox()->cellDrawables.at("tl")->tint, blue);
}

TEST_F(GridBoxTest, GeneratingTwiceKeepsTheFirstBox) {
    GridBoxHolder* holder = MakeHolder({0.5f, 0.1f});
    holder->GenerateGridBox();
    GridBox* first = holder->GetGridBox();
    holder->GenerateGridBox();
    Tick();
    EXPECT_EQ(holder->GetGridBox(), first);
    EXPECT_EQ(holder->GetNode().GetComponentsInChildren<GridBox>().size(), 1u);
}

TEST_F(GridBoxTest, SkinsComeFromTheTemplateAndMissingSpritesStayEmpty) {
    GridBoxHolder* secondary = MakeHolder({0.5f, 0.1f}, "SecondaryButtonGridBox");
    Tick();
    EXPECT_EQ(secondary->GetGridBox()->SpriteForCell("tl")->texture->path, "sprites/boxes/outline.svg");
    EXPECT_EQ(secondary->GetGridBox()->CellWithName("xx"), nullptr);

    // A collection without "mm" leaves that cell without a sprite.
    GridBox& box = *secondary->GetGridBox();
    auto* assign = box.GetNode().GetComponent<AssignGridBoxSprites>();
    ASSERT_NE(assign, nullptr);
    auto& listings = assign->sprites.spriteListings;
    listings.erase(std::remove_if(listings.begin(), listings.end(), [](auto& l) { return l.identifier == "mm"; }),
                   listings.end());
    assign->Apply();
    EXPECT_EQ(box.SpriteForCell("mm"), nullptr);
    EXPECT_NE(box.SpriteForCell("tm"), nullptr);
}

TEST_F(GridBoxTest, PicturesAreRasterisedForTheScreensDensity) {
    GridBoxHolder* small = MakeHolder({0.5f, 0.1f});
    Tick();
    const int smallCell = static_cast<int>(small->GetGridBox()->SpriteForCell("tl")->rect.w);

    platform.screen.pixelSize = {1440, 2400};
    Tick();
    GridBoxHolder* large = MakeHolder({0.5f, 0.1f});
    Tick();
    const int largeCell = static_cast<int>(large->GetGridBox()->SpriteForCell("tl")->rect.w);
    EXPECT_GT(largeCell, 2 * smallCell);
    // Drawn size does not depend on the rasterised size.
    ExpectVec2(large->GetGridBox()->GetSize(), small->GetGridBox()->GetSize());
}

}  // namespace
}  // namespace vexla::testing
