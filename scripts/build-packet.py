#!/usr/bin/env python3
"""Writes the sticker packet, assets/sprites/stickers/packet_{top,left,right}.svg.

The packet is a purple foil bag with crimped silver ends. packet_top.svg is the sealed
packet with its star label; packet_left.svg and packet_right.svg are the two halves of the
same bag torn apart along a zigzag down the middle, each drawn on the whole 600 x 800
canvas, so all three line up when they are drawn at the same place and size. The game's
rasteriser cannot clip, so every part of a half is cut along the tear here, as polygons.

The SVGs are committed; run this again (python3, standard library only) after a change.
"""
import math
from pathlib import Path

from svg_shapes import sparkle, star

OUT = Path(__file__).resolve().parent.parent / "assets/sprites/stickers"
W, H = 600, 800
DARK = "#2B2D42"
TEAR_STEP, TEAR_SWING = 40, 18  # the zigzag: a corner every 40 units, 18 units either way

# Parts of the bag: (name, x0, y0, x1, y1, colour, rounded corners "top"/"all"/"")
BODY_X0, BODY_X1, BODY_Y0, BODY_Y1, RADIUS = 40, 560, 70, 730, 26
PARTS = [
    ("shade", BODY_X0, BODY_Y0, BODY_X1, BODY_Y1, "#5F3DC4", "all"),
    ("face", BODY_X0, BODY_Y0, BODY_X1, 668, "#7048E8", "top"),
    ("band", BODY_X0, 104, BODY_X1, 140, "#9775FA", ""),
    ("band", BODY_X0, 600, BODY_X1, 622, "#845EF7", ""),
]
CRIMPS = [(16, 82, "top"), (718, 784, "bottom")]  # silver ends: y range, the side with teeth
TOOTH = 20


def tear_x(y):
    """x of the tear at height y: a zigzag about the middle."""
    k = y / TEAR_STEP
    i = math.floor(k)
    a = W / 2 + (TEAR_SWING if i % 2 else -TEAR_SWING)
    b = W / 2 + (-TEAR_SWING if i % 2 else TEAR_SWING)
    return a + (b - a) * (k - i)


def tear_points(y0, y1, side, inset=0):
    """The tear's corners from y0 to y1, moved `inset` units into the half."""
    ys = [y0] + [y for y in range(0, H + 1, TEAR_STEP) if y0 < y < y1] + [y1]
    if side == "right":
        ys = ys[::-1]
    shift = -inset if side == "left" else inset
    return [(tear_x(y) + shift, y) for y in ys]


def fmt(points):
    return " ".join(f"L {x:.1f} {y:.1f}" for x, y in points)


def arc(r, x, y):
    """A quarter turn of radius r to (x, y); a straight line when r is 0."""
    return f"A {r} {r} 0 0 1 {x} {y}" if r else f"L {x} {y}"


def rect_part(x0, y0, x1, y1, rounded, side):
    """The part as a path: whole (side None) or the half left or right of the tear."""
    r = RADIUS if rounded else 0
    rb = RADIUS if rounded == "all" else 0
    if side is None:
        return (f"M {x0} {y0 + r} {arc(r, x0 + r, y0)} L {x1 - r} {y0} {arc(r, x1, y0 + r)} "
                f"L {x1} {y1 - rb} {arc(rb, x1 - rb, y1)} L {x0 + rb} {y1} {arc(rb, x0, y1 - rb)} Z")
    if side == "left":
        return (f"M {x0} {y0 + r} {arc(r, x0 + r, y0)} {fmt(tear_points(y0, y1, 'left'))} "
                f"L {x0 + rb} {y1} {arc(rb, x0, y1 - rb)} Z")
    return (f"M {x1 - r} {y0} {arc(r, x1, y0 + r)} L {x1} {y1 - rb} {arc(rb, x1 - rb, y1)} "
            f"{fmt(tear_points(y0, y1, 'right'))} Z")


def crimp_paths(y0, y1, teeth, side):
    """A crimped end: a strip with a row of teeth on its outer edge, for the whole bag or
    one half (teeth go to the half their middle lies in)."""
    x0, x1 = BODY_X0 - 12, BODY_X1 + 12
    if side is None:
        strip = f"M {x0} {y0} L {x1} {y0} L {x1} {y1} L {x0} {y1} Z"
    elif side == "left":
        strip = f"M {x0} {y0} {fmt(tear_points(y0, y1, 'left'))} L {x0} {y1} Z"
    else:
        strip = f"M {x1} {y0} L {x1} {y1} {fmt(tear_points(y0, y1, 'right'))} Z"
    paths = [strip]
    edge, tip = (y0, y0 - 12) if teeth == "top" else (y1, y1 + 12)
    for tx in range(x0, x1, TOOTH):
        mid = tx + TOOTH / 2
        if side == "left" and mid > W / 2 or side == "right" and mid < W / 2:
            continue
        paths.append(f"M {tx} {edge} L {mid} {tip} L {tx + TOOTH} {edge} Z")
    return paths


def ridges(y0, y1, side):
    """Pressed ridges across a crimped end, clear of the tear."""
    out = []
    for x in range(BODY_X0 + 8, BODY_X1 - 4, 24):
        if abs(x - W / 2) < TEAR_SWING + 10:
            continue
        if side == "left" and x > W / 2 or side == "right" and x < W / 2:
            continue
        out.append(f"M {x} {y0 + 10} L {x} {y1 - 10}")
    return out


def bag(side):
    shapes = []  # (path, colour)
    for y0, y1, teeth in CRIMPS:
        for p in crimp_paths(y0, y1, teeth, side):
            shapes.append((p, "#DEE2E6"))
    for _, x0, y0, x1, y1, colour, rounded in PARTS:
        shapes.append((rect_part(x0, y0, x1, y1, rounded, side), colour))
    lines = []
    # edge: every shape stroked wide in the dark colour first, so the outline runs round the
    # whole bag; then the colours
    lines.append(f'  <g fill="{DARK}" stroke="{DARK}" stroke-width="12" stroke-linejoin="round">')
    lines += [f'    <path d="{p}"/>' for p, _ in shapes]
    lines.append("  </g>")
    lines += [f'  <path fill="{c}" d="{p}"/>' for p, c in shapes]
    lines.append(f'  <g stroke="#ADB5BD" stroke-width="5" stroke-linecap="round">')
    for y0, y1, _ in CRIMPS:
        lines += [f'    <path d="{p}"/>' for p in ridges(y0, y1, side)]
    lines.append("  </g>")
    if side is not None:
        # the white inside of the foil showing along the torn edge
        inner = tear_points(BODY_Y0 + 6, BODY_Y1 - 6, side, inset=14)
        edge = tear_points(BODY_Y0 + 6, BODY_Y1 - 6, side)
        pts = edge + inner[::-1]
        lines.append(f'  <path fill="#F3F0FF" d="M {pts[0][0]:.1f} {pts[0][1]:.1f} {fmt(pts[1:])} Z"/>')
    return lines


def label():
    """The sealed packet's label: a big star on a white disc, with sparkles."""
    cx, cy = W / 2, 380
    return [
        f'  <circle cx="{cx}" cy="{cy + 10}" r="150" fill="{DARK}"/>',
        f'  <circle cx="{cx}" cy="{cy}" r="150" fill="{DARK}"/>',
        f'  <circle cx="{cx}" cy="{cy}" r="142" fill="#FFFFFF"/>',
        # a paler band across the lower part of the disc: the chord 40 below the centre
        f'  <path fill="#E7F5FF" d="M {cx - 136.2} {cy + 40} L {cx + 136.2} {cy + 40} '
        f'A 142 142 0 0 1 {cx - 136.2} {cy + 40} Z"/>',
        f'  <path d="{star(cx, cy + 8, 112, 50)}" fill="{DARK}" stroke="{DARK}" stroke-width="18" stroke-linejoin="round"/>',
        f'  <path d="{star(cx, cy, 112, 50)}" fill="#FCC419" stroke="{DARK}" stroke-width="9" stroke-linejoin="round"/>',
        f'  <path d="{star(cx, cy - 8, 74, 33)}" fill="#FFE066"/>',
        f'  <path d="{sparkle(138, 190, 30)}" fill="#FFFFFF" stroke="{DARK}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <path d="{sparkle(470, 580, 36)}" fill="#FCC419" stroke="{DARK}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <path d="{sparkle(150, 610, 20)}" fill="#FFFFFF" stroke="{DARK}" stroke-width="4" stroke-linejoin="round"/>',
        f'  <path d="{sparkle(480, 200, 18)}" fill="#FFFFFF" stroke="{DARK}" stroke-width="4" stroke-linejoin="round"/>',
    ]


def write(name, comment, lines):
    text = ['<?xml version="1.0" encoding="UTF-8"?>', f"<!-- {comment}", "     Written by scripts/build-packet.py. -->",
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">', *lines,
            "</svg>", ""]
    (OUT / name).write_text("\n".join(text))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("packet_top.svg",
          "The sealed sticker packet: a purple foil bag with crimped silver ends and a big star\n"
          "     label. 600 × 800 (3 : 4), pivot in the middle; it covers both halves exactly.",
          bag(None) + label())
    write("packet_left.svg",
          "The left half of the sticker packet, torn along a zigzag down the middle (the\n"
          "     label is gone with the top). Same 600 × 800 canvas as packet_top.svg.",
          bag("left"))
    write("packet_right.svg",
          "The right half of the sticker packet, torn along a zigzag down the middle. Same\n"
          "     600 × 800 canvas as packet_top.svg.",
          bag("right"))
    print(f"build-packet: wrote packet_top.svg, packet_left.svg and packet_right.svg in {OUT}")


if __name__ == "__main__":
    main()
