#!/usr/bin/env python3
"""Writes the game's name as a logo, assets/sprites/menus/VexlaTablesBanner.svg.

The letters are our own: each is a centre line drawn as a thick stroke with round ends and
joins (bubble letters), so the logo needs no font. Every letter has its own colour from the
game's palette and is drawn in five layers, each layer for all letters before the next, so
no outline lies over a neighbour's face: a dark lip shifted down, a dark outline, a
darker shade along the bottom of the stroke, the coloured face, and a light band along the top of the stroke. The x of "Vexla" is a
times sign on a yellow star. Letters tilt a little either way, so the word bounces.

The SVG is committed; run this again (python3, standard library only) after changing a
letter here.
"""
import math
from pathlib import Path

from svg_shapes import sparkle, star

OUT = Path(__file__).resolve().parent.parent / "assets/sprites/menus/VexlaTablesBanner.svg"
WIDTH, HEIGHT = 900, 600
DARK = "#2B2D42"
FACE_WIDTH, OUTLINE_WIDTH, LIP_DROP = 46, 66, 11

# (centre line, face colour, darker shade, tilt in degrees, pivot) for each letter, in the
# 900 x 600 picture. Row one "Vexla" stands on y = 255, row two "Tables" on y = 525.
LETTERS = [
    # V
    ("M 93 92 L 150 255 L 207 92", "#E8590C", "#C24A0A", -6, (150, 175)),
    # e
    ("M 256 198 L 360 198 A 53 53 0 1 0 344 236", "#1C7ED6", "#1864AB", 4, (308, 200)),
    # the x, a times sign (its star is drawn underneath)
    ("M 443 170 L 499 228 M 499 170 L 443 228", "#D6336C", "#A61E4D", 0, (471, 199)),
    # l
    ("M 586 86 L 586 222 Q 586 255 616 255", "#2B8A3E", "#237032", -5, (595, 175)),
    # a
    ("M 752 201 A 52 52 0 1 0 648 201 A 52 52 0 1 0 752 201 M 752 150 L 752 255",
     "#7048E8", "#5F3DC4", 5, (700, 200)),
    # T
    ("M 62 365 L 186 365 M 124 365 L 124 525", "#E03131", "#C92A2A", -4, (124, 445)),
    # a
    ("M 322 472 A 52 52 0 1 0 218 472 A 52 52 0 1 0 322 472 M 322 421 L 322 525",
     "#0C8599", "#0B7285", 4, (270, 470)),
    # b
    ("M 374 355 L 374 525 M 374 472 A 52 52 0 1 1 478 472 A 52 52 0 1 1 374 472",
     "#E8590C", "#C24A0A", -4, (426, 440)),
    # l
    ("M 530 356 L 530 492 Q 530 525 560 525", "#1C7ED6", "#1864AB", 5, (540, 440)),
    # e
    ("M 603 468 L 707 468 A 53 53 0 1 0 691 506", "#D6336C", "#A61E4D", -4, (655, 470)),
    # s
    ("M 823 428 C 812 405 752 402 750 436 C 748 468 822 462 822 494 C 822 530 756 534 738 506",
     "#2B8A3E", "#237032", 5, (786, 468)),
]

# The times sign is the third letter; a star of eight points lies behind it.
TIMES_SIGN = 2
STAR_CENTRE, STAR_OUTER, STAR_INNER = (471, 199), 98, 62


def star_path(cx, cy, outer, inner, points):
    # the points fall between the times sign's arms
    return star(cx, cy, outer, inner, points, turn=-math.pi / 2 + math.pi / (2 * points))


def letter_layer(letters, width, colour_of, dx=0, dy=0, extra=""):
    lines = []
    for path, face, shade, tilt, (px, py) in letters:
        colour = colour_of(face, shade)
        lines.append(f'    <path transform="translate({dx} {dy}) rotate({tilt} {px} {py})" d="{path}" '
                     f'stroke="{colour}"{extra}/>')
    return (f'  <g fill="none" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round">\n'
            + "\n".join(lines) + "\n  </g>\n")


def main():
    star = star_path(*STAR_CENTRE, STAR_OUTER, STAR_INNER, 8)
    sparkles = [(48, 250, 22, "#FCC419"), (836, 120, 28, "#FCC419"), (866, 360, 16, "#FFFFFF"),
                (34, 470, 14, "#FFFFFF"), (250, 80, 16, "#FFFFFF"), (660, 318, 12, "#FCC419")]
    svg = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           "<!-- The game's name, Vexla Tables, as the title screen's logo: bubble letters in the\n"
           "     palette's colours over a dark outline and lip, the x a times sign on a yellow star.\n"
           "     900 x 600, drawn over TitleBanner.svg. Written by scripts/build-logo.py. -->\n",
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}">\n']
    # The other letters first, then the star, then the times sign on it: the star lies over
    # the outlines of its neighbours but under the sign.
    times = LETTERS[TIMES_SIGN]
    others = LETTERS[:TIMES_SIGN] + LETTERS[TIMES_SIGN + 1:]
    for letters in (others, [times]):
        svg.append(letter_layer(letters, OUTLINE_WIDTH, lambda f, s: DARK, dy=LIP_DROP))
        svg.append(letter_layer(letters, OUTLINE_WIDTH, lambda f, s: DARK))
        svg.append(letter_layer(letters, FACE_WIDTH, lambda f, s: s, dy=4))
        svg.append(letter_layer(letters, FACE_WIDTH - 8, lambda f, s: f, dy=-1))
        svg.append(letter_layer(letters, 11, lambda f, s: "#FFFFFF", dx=-4, dy=-9, extra=' stroke-opacity="0.45"'))
        if letters is others:
            # the star: lip, outline and face, and a lighter star inside
            svg.append(f'  <path transform="translate(0 {LIP_DROP})" d="{star}" fill="{DARK}" stroke="{DARK}" '
                       f'stroke-width="20" stroke-linejoin="round"/>\n')
            svg.append(f'  <path d="{star}" fill="#FCC419" stroke="{DARK}" stroke-width="10" '
                       f'stroke-linejoin="round"/>\n')
            inner = star_path(STAR_CENTRE[0], STAR_CENTRE[1] - 6, STAR_OUTER - 24, STAR_INNER - 18, 8)
            svg.append(f'  <path d="{inner}" fill="#FFE066"/>\n')
    for cx, cy, r, colour in sparkles:
        svg.append(f'  <path d="{sparkle(cx, cy, r)}" fill="{colour}" stroke="{DARK}" stroke-width="4" '
                   f'stroke-linejoin="round"/>\n')
    svg.append("</svg>\n")
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("".join(svg))
    print(f"build-logo: wrote {OUT}")


if __name__ == "__main__":
    main()
