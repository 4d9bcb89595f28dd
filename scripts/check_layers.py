#!/usr/bin/env python3
"""Checks the includes of src/ against the layer order of the game's libraries.

A file may include its own folder and any folder of a lower layer. It may not include a
higher layer, nor a folder beside it in the same layer unless that layer lets its folders
reach each other. No SDL header may appear outside src/platform/sdl (and its tests).

    scripts/check_layers.py [ROOT]      exit 0 when clean, 1 with one line per fault

The order is the same as the libraries' in src/CMakeLists.txt: keep the two in step.
"""
import pathlib
import re
import sys

# Lowest layer first: (layer name, its folders under src/, may its folders include each other).
LAYERS = [
    # The engine: scene tree, frame loop, drawables, input, service interfaces, and the
    # default analytics sink that every real machine uses.
    ("engine", ["platform", "platform/analytics"], True),
    # The machines the engine runs on: each stands on the engine alone.
    ("backends", ["platform/fake", "platform/store", "platform/sdl"], False),
    # Game logic, no drawing. core (event bus, stored values, registries, maths) is below
    # everything; the quiz engine and the sticker collection report to analytics, so
    # analytics sits under them and reads them only through the readers they hand it.
    ("core", ["core"], False),
    ("analytics", ["analytics"], False),
    ("quiz and stickers", ["quiz", "stickers"], False),
    # View building blocks: the component base and screen spaces, then tweens (which are
    # components of that base), then widgets (made of both).
    ("layout", ["layout"], False),
    ("tween", ["tween"], False),
    ("widgets", ["widgets"], False),
    # Views: the menus show the sticker views and the quiz view and are reached by them;
    # demo holds the widget showcase of the headless driver.
    ("views", ["menus", "quizview", "stickers/views", "demo"], True),
    # Content: object templates and the main scene.
    ("content", ["scene", "scene/templates"], True),
    ("app", ["app"], False),
]

# Folders (under the root) where an SDL header may be included.
SDL_ALLOWED = ["src/platform/sdl", "tests/platform/sdl"]
# Folders whose includes are checked for SDL headers only.
SDL_CHECKED = ["src", "tests", "bench", "fuzz"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^SDL2?/|^SDL(_[a-z]+)?\.h$")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(path: str) -> str | None:
    """The deepest layer folder that holds path (a path relative to src/)."""
    best = None
    for _, folders, _ in LAYERS:
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best):
                    best = folder
    return best


def layer_index(folder: str) -> int:
    for i, (_, folders, _) in enumerate(LAYERS):
        if folder in folders:
            return i
    raise KeyError(folder)


def check(root: pathlib.Path) -> list[str]:
    faults = []
    src = root / "src"
    for file in sorted(src.rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES:
            continue
        rel = file.relative_to(src).as_posix()
        here = folder_of(rel)
        if here is None:
            if "/" in rel:
                faults.append(f"src/{rel}: its folder is in no layer (add it to scripts/check_layers.py)")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) != '"':
                continue
            target = folder_of(m.group(2))
            if target is None or target == here:
                continue
            mine, theirs = layer_index(here), layer_index(target)
            where = f"src/{rel}:{number}"
            if theirs > mine:
                faults.append(f"{where}: {here} ({LAYERS[mine][0]}) includes {m.group(2)} from the higher layer "
                              f"{LAYERS[theirs][0]}")
            elif theirs == mine and not LAYERS[mine][2]:
                faults.append(f"{where}: {here} includes {m.group(2)} from {target} beside it in the layer "
                              f"{LAYERS[mine][0]}")
    for top in SDL_CHECKED:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES:
                continue
            rel = file.relative_to(root).as_posix()
            if any(rel.startswith(allowed + "/") for allowed in SDL_ALLOWED):
                continue
            for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and SDL_HEADER.search(m.group(2)):
                    faults.append(f"{rel}:{number}: includes the SDL header {m.group(2)} outside src/platform/sdl")
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layer order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
