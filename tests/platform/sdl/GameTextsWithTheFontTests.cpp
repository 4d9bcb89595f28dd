// The line-breaking fitters' search and the exhaustive choice it replaced, measured with the
// game's own font: the same breaking and scale for every text the game shows, in boxes from
// wide and low to narrow and tall.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/GameTexts.h"
#include "platform/sdl/RendererLife.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "widgets/TextBreaking.h"

namespace vexla::testing {
namespace {

TEST(GameTextsWithTheFontTest, EveryGameTextBreaksAsTheExhaustiveChoice) {
    std::string error;
    ASSERT_TRUE(sdl::SdlFonts::StartFontEngine(&error)) << error;
    sdl::SdlResources resources(VEXLA_TEST_ASSETS, std::make_shared<sdl::RendererLife>());
    sdl::SdlFonts fonts(resources);
    sdl::SdlTextMetrics metrics(fonts);
    const auto texts = fixtures::GameTexts(VEXLA_GAME_TEXTS, VEXLA_TEST_ASSETS);
    ASSERT_GT(texts.size(), 100u);
    for (const float fontSize : {48.0f, 72.0f}) {
        const auto pixels = [&](const std::string& t) {
            return metrics.Measure(sdl::SdlFonts::kDefaultFontResource, fontSize, t);
        };
        for (const fixtures::GameText& t : texts) {
            const Vec2 line = pixels(t.text);
            for (const Vec2 box : {Vec2{line.x, line.y}, Vec2{line.x / 2, line.y * 3}, Vec2{line.x / 3, line.y * 4},
                                   Vec2{line.y * 4, line.y * 8}, Vec2{line.x * 2, line.y}}) {
                const auto searched = BestLineBreaking(t.text, t.maxLines, t.screenOrder,
                                                       {pixels, [box](Vec2 p) { return InsideScale(box, p); }});
                const auto exhaustive =
                    ChooseBestBreaking(LineBreakCandidates(t.text, t.maxLines, t.screenOrder), box, pixels);
                ASSERT_EQ(searched.has_value(), exhaustive.has_value()) << t.text;
                if (!searched) continue;
                EXPECT_EQ(searched->text, exhaustive->text) << "'" << t.text << "' at " << fontSize << " in " << box.x
                                                            << " x " << box.y;
                EXPECT_EQ(searched->scale, exhaustive->scale) << t.text;
            }
        }
    }
}

}  // namespace
}  // namespace vexla::testing
