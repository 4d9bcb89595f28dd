"""Path data of the shapes that several art scripts draw (stars and sparkles)."""
import math


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    """A star of `points` points, the first at angle `turn` (radians, y down)."""
    corners = []
    for i in range(2 * points):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / points
        corners.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(corners) + " Z"


def sparkle(cx, cy, r):
    """A four-pointed sparkle with curved sides."""
    k = r * 0.28
    return (f"M {cx} {cy - r} Q {cx + k} {cy - k} {cx + r} {cy} Q {cx + k} {cy + k} {cx} {cy + r} "
            f"Q {cx - k} {cy + k} {cx - r} {cy} Q {cx - k} {cy - k} {cx} {cy - r} Z")
