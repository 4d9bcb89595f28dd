#pragma once
// The nine cell sprites of a grid box, cut from one SVG picture that is drawn as a 3 × 3
// grid of equal cells (see assets/sprites/boxes/). The picture is rasterised when it is
// loaded, at a cell size that suits the screen's density, so corners stay crisp on a small
// phone and on a large tablet. Each cell sprite is 1 unit square at scale 1 and has its
// pivot on the side that faces the middle. Pictures still in use are shared.
#include <memory>
#include <string>

#include "widgets/SpriteCollection.h"

namespace vexla {

class Platform;

// The cell size in pixels for this screen: a little more than the corner of a box with
// the default border (a tenth of the screen's shorter side), so corners are drawn at or
// below their rasterised size.
int NineCellPixelsForScreen(Platform& platform);

// The nine cells ("tl" … "br") of the picture; listings without sprite when it cannot be
// loaded (with an error line).
SpriteCollection LoadNineCellSprites(Platform& platform, const std::string& svgPath, int cellPixels);

// A plain sprite rasterised from an SVG at the given size (banner bands); shared while used.
std::shared_ptr<Sprite> LoadSvgSprite(Platform& platform, const std::string& svgPath, int width, int height);

}  // namespace vexla
