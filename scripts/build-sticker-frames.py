#!/usr/bin/env python3
"""Writes the three sticker frames, assets/sprites/stickers/frame_{standard,shiny,empty}.svg.

All three share one layout (400 x 500, the tile's rawDims 1 x 1.25): a picture window and
a name plate, whose places the tile template (src/scene/templates/StickerTemplates.cpp)
repeats in tile units. The name plate is a third of the tile's height so that a sticker's
name can be drawn about a tenth of an inch tall on a phone.

The empty frame (a sticker not yet owned) is a nearly opaque pale card, so that clouds,
the rainbow and the tree behind it do not show through, with a dashed edge and a question
mark. Its dashes are separate paths, one per dash: the game's rasteriser (nanosvg, inside
SDL_image) draws `stroke-dasharray` from stale memory in its last dash (a white block, bar
or diagonal somewhere on the card, different in every run), so the shipped art never uses
it (tests/platform/sdl/ShippedSpritesTests.cpp).

The SVGs are committed; run this again (python3, standard library only) after a change.
"""
import math
import textwrap
from pathlib import Path

from svg_shapes import sparkle

OUT = Path(__file__).resolve().parent.parent / "assets/sprites/stickers"
W, H = 400, 500
DARK = "#2B2D42"

# The shared layout, in SVG units from the top-left corner (y down).
WINDOW = (56, 30, 288, 288)  # x, y, width, height: 0.72 x 0.72 tile units, centre (0, 0.19)
PLATE = (24, 330, 352, 136)  # 0.88 x 0.34 tile units, centre (0, -0.37)
WINDOW_RADIUS, PLATE_RADIUS = 26, 30


def cx(box):
    return box[0] + box[2] / 2


def cy(box):
    return box[1] + box[3] / 2


def rect(box, radius, **attributes):
    x, y, w, h = box
    extra = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attributes.items())
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" ry="{radius}" {extra}/>'


def lower_band(box, radius, depth, inset=0):
    """The plate's darker lower band: its bottom `depth` units, rounded like the plate."""
    x, y, w, h = box
    x0, x1, y1 = x + inset, x + w - inset, y + h - inset
    r = radius - inset
    top = y1 - depth
    return (f"M {x0} {top} L {x1} {top} L {x1} {y1 - r} A {r} {r} 0 0 1 {x1 - r} {y1} "
            f"L {x0 + r} {y1} A {r} {r} 0 0 1 {x0} {y1 - r} Z")


def svg(comment, body):
    lines = "\n".join(f"  {line}" for line in body)
    comment = "\n     ".join(textwrap.wrap(comment, 86))
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"{lines}\n</svg>\n")


LAYOUT_NOTE = ("400 x 500 (4 : 5, the tile's rawDims 1 x 1.25). In tile units from the tile's centre "
               "(y up): picture window centre (0, 0.19), 0.72 x 0.72; name plate centre (0, -0.37), "
               "0.88 x 0.34. Written by scripts/build-sticker-frames.py. Untinted.")


def standard():
    body = [
        f'<rect x="0" y="14" width="{W}" height="486" rx="48" ry="48" fill="#145896"/>',
        f'<rect x="0" y="0" width="{W}" height="486" rx="48" ry="48" fill="#1C7ED6"/>',
        '<rect x="14" y="14" width="372" height="458" rx="36" ry="36" fill="#FFFFFF"/>',
        "<!-- the picture's window with a soft light disc -->",
        rect(WINDOW, WINDOW_RADIUS, fill="#E7F5FF"),
        f'<circle cx="{cx(WINDOW)}" cy="{cy(WINDOW)}" r="{WINDOW[2] * 0.41:.0f}" fill="#FFFFFF" fill-opacity="0.7"/>',
        "<!-- the name plate, with a darker lower band: white letters on it read at 5 : 1 -->",
        rect(PLATE, PLATE_RADIUS, fill="#1971C2"),
        f'<path fill="#1864AB" d="{lower_band(PLATE, PLATE_RADIUS, 30)}"/>',
    ]
    return svg("Frame of an owned sticker: a white card in a blue rim over a darker lip, with a pale "
               "window for the picture and a blue plate for the name (the name is drawn white). "
               + LAYOUT_NOTE, body)


def shiny():
    rainbow = ["#E03131", "#FD7E14", "#FCC419", "#37B24D", "#1C7ED6", "#7048E8"]
    body = [
        "<defs>",
        '  <linearGradient id="gold" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="400" y2="486">',
        '    <stop offset="0" stop-color="#FFE066"/>',
        '    <stop offset="0.35" stop-color="#FAB005"/>',
        '    <stop offset="0.55" stop-color="#FFEC99"/>',
        '    <stop offset="0.8" stop-color="#F59F00"/>',
        '    <stop offset="1" stop-color="#FFD43B"/>',
        "  </linearGradient>",
        "</defs>",
        f'<rect x="0" y="14" width="{W}" height="486" rx="48" ry="48" fill="#A35200"/>',
        f'<rect x="0" y="0" width="{W}" height="486" rx="48" ry="48" fill="url(#gold)"/>',
    ]
    for i, colour in enumerate(rainbow):
        inset = 15 + 4.5 * i
        radius = max(12, 33 - 4.5 * i)
        body.append(f'<rect x="{inset:.1f}" y="{inset:.1f}" width="{W - 2 * inset:.1f}" height="{486 - 2 * inset:.1f}" '
                    f'rx="{radius:.1f}" ry="{radius:.1f}" fill="none" stroke="{colour}" stroke-width="5"/>')
    body.append('<rect x="42" y="42" width="316" height="402" rx="20" ry="20" fill="#FFFFFF"/>')
    body.append("<!-- the picture's window: pale gold with rays from the middle -->")
    body.append(rect(WINDOW, WINDOW_RADIUS, fill="#FFF3BF"))
    ox, oy, reach = cx(WINDOW), cy(WINDOW), WINDOW[2] * 0.47
    body.append('<g fill="#FFE066">')
    for i in range(12):
        a0, a1 = math.radians(30 * i), math.radians(30 * i + 15)
        body.append(f'  <path d="M {ox} {oy} L {ox + reach * math.cos(a0):.1f} {oy + reach * math.sin(a0):.1f} '
                    f'L {ox + reach * math.cos(a1):.1f} {oy + reach * math.sin(a1):.1f} Z"/>')
    body.append("</g>")
    body.append(f'<circle cx="{ox}" cy="{oy}" r="{WINDOW[2] * 0.3:.0f}" fill="#FFFFFF" fill-opacity="0.75"/>')
    body.append(rect(WINDOW, WINDOW_RADIUS, fill="none", stroke="#F59F00", stroke_width="6"))
    body.append("<!-- the name plate: purple with a gold edge, white letters read at 5.5 : 1 -->")
    body.append(rect(PLATE, PLATE_RADIUS, fill="#7048E8", stroke="#FAB005", stroke_width="6"))
    body.append(f'<path fill="#5F3DC4" d="{lower_band(PLATE, PLATE_RADIUS, 30, inset=3)}"/>')
    # Sparkles on the corners and two small ones by the picture.
    for x, y, r, fill in [(34, 34, 34, "#FFFFFF"), (366, 30, 26, "#FFF3BF"), (370, 456, 32, "#FFFFFF"),
                          (28, 452, 22, "#FFF3BF"), (WINDOW[0] + WINDOW[2] - 24, WINDOW[1] + 30, 14, "#FFFFFF"),
                          (WINDOW[0] + 22, WINDOW[1] + WINDOW[3] - 22, 12, "#FFFFFF")]:
        body.append(f'<path d="{sparkle(x, y, r)}" fill="{fill}" stroke="{DARK}" stroke-width="4" stroke-linejoin="round"/>')
    return svg("Frame of a shiny sticker: the layout of frame_standard.svg in gold, with a rainbow "
               "inside the rim, golden rays behind the picture, sparkles on the corners and a purple "
               "name plate with a gold edge (the name is drawn white). The gold is a user-space "
               "gradient (the game's rasteriser draws bounding-box gradients flat). " + LAYOUT_NOTE, body)


# The dashed edge of the empty frame: the card's outline, cut into dashes of about DASH
# units with gaps of about GAP, evenly all the way round (a gap in the middle of the top
# edge), each dash a path of its own.
CARD = (6, 6, 388, 480)
CARD_RADIUS = 44
DASH, GAP = 30, 18


def outline_pieces():
    """The card's outline as (length, kind, data) pieces, clockwise from the top's middle."""
    x, y, w, h = CARD
    r = CARD_RADIUS
    straight_w, straight_h = w - 2 * r, h - 2 * r
    quarter = math.pi * r / 2
    # Corner centres, clockwise from the top right; each arc starts at `start` radians.
    corners = [((x + w - r, y + r), -math.pi / 2), ((x + w - r, y + h - r), 0),
               ((x + r, y + h - r), math.pi / 2), ((x + r, y + r), math.pi)]
    pieces = [(straight_w / 2, "line", ((x + w / 2, y), (1, 0)))]
    sides = [(straight_h, (x + w, y + r), (0, 1)), (straight_w, (x + w - r, y + h), (-1, 0)),
             (straight_h, (x, y + h - r), (0, -1)), (straight_w / 2, (x + r, y), (1, 0))]
    for (centre, start), (length, origin, direction) in zip(corners, sides):
        pieces.append((quarter, "arc", (centre, start)))
        pieces.append((length, "line", (origin, direction)))
    return pieces


def point_at(pieces, s):
    """The outline's point at distance s from its start."""
    for length, kind, data in pieces:
        if s <= length + 1e-9:
            if kind == "line":
                (ox, oy), (dx, dy) = data
                return ox + dx * s, oy + dy * s
            (ox, oy), start = data
            a = start + s / CARD_RADIUS
            return ox + CARD_RADIUS * math.cos(a), oy + CARD_RADIUS * math.sin(a)
        s -= length
    raise ValueError("past the end of the outline")


def dash_path(pieces, a, b):
    """Path data of the outline from distance a to b, straight lines and arcs as they are."""
    x, y = point_at(pieces, a)
    out = [f"M {x:.2f} {y:.2f}"]
    at = 0
    for length, kind, _ in pieces:
        lo, hi = max(a, at), min(b, at + length)
        if hi > lo:
            x, y = point_at(pieces, hi)
            out.append(f"A {CARD_RADIUS} {CARD_RADIUS} 0 0 1 {x:.2f} {y:.2f}" if kind == "arc" else f"L {x:.2f} {y:.2f}")
        at += length
    return " ".join(out)


def question_mark(scale, ox, oy):
    """The question mark drawn for a 320-unit window centred on (200, 200), moved to the
    window centred on (ox, oy) and scaled."""
    def p(x, y):
        return f"{ox + (x - 200) * scale:.1f} {oy + (y - 200) * scale:.1f}"
    d = (f"M {p(152, 150)} A {48 * scale:.1f} {48 * scale:.1f} 0 1 1 {p(222, 192)} "
         f"C {p(206, 202)} {p(200, 212)} {p(200, 232)} L {p(200, 246)}")
    dot_x, dot_y = p(200, 300).split()
    return d, dot_x, dot_y


def empty():
    pieces = outline_pieces()
    total = sum(length for length, _, _ in pieces)
    periods = round(total / (DASH + GAP))
    period = total / periods
    dash = period * DASH / (DASH + GAP)
    # Dash k is centred half a period after k periods: a gap in the middle of the top edge.
    spans = [((k + 0.5) * period - dash / 2, (k + 0.5) * period + dash / 2) for k in range(periods)]
    scale = WINDOW[2] / 320
    mark, dot_x, dot_y = question_mark(scale, cx(WINDOW), cy(WINDOW))
    body = [
        "<!-- a pale card, nearly opaque, so that nothing behind it covers the question mark -->",
        f'<rect x="{CARD[0]}" y="{CARD[1]}" width="{CARD[2]}" height="{CARD[3]}" rx="{CARD_RADIUS}" ry="{CARD_RADIUS}" '
        'fill="#EEF4FA" fill-opacity="0.92"/>',
        rect(WINDOW, WINDOW_RADIUS, fill="#D3E1EE"),
        "<!-- the question mark -->",
        f'<path d="{mark}" fill="none" stroke="#8BA5C1" stroke-width="{34 * scale:.1f}" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
        f'<circle cx="{dot_x}" cy="{dot_y}" r="{20 * scale:.1f}" fill="#8BA5C1"/>',
        "<!-- the name plate: the name is drawn white at half opacity, which reads at 4.6 : 1 here -->",
        rect(PLATE, PLATE_RADIUS, fill=DARK),
        "<!-- the dashed edge, one path per dash -->",
        '<g fill="none" stroke="#6A8BB0" stroke-width="10">',
    ]
    body += [f'  <path d="{dash_path(pieces, a, b)}"/>' for a, b in spans]
    body.append("</g>")
    return svg("Frame of a sticker not yet owned: a pale card with a dashed edge, a big question mark "
               "where the picture will be and a dark plate for the name. " + LAYOUT_NOTE, body)


def main():
    for name, make in [("frame_standard.svg", standard), ("frame_shiny.svg", shiny), ("frame_empty.svg", empty)]:
        (OUT / name).write_text(make())
        print(OUT / name)


if __name__ == "__main__":
    main()
