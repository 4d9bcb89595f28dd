#!/usr/bin/env python3
"""The layer check on a small tree: each kind of fault is found, allowed includes are not."""
import pathlib
import sys
import tempfile

# The checker lives in scripts/, which is not a package: import it from there.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import check_layers  # noqa: E402

FILES = {
    # Allowed: own folder, lower layers, a views folder beside another, the SDL backend.
    "src/quiz/Fine.cpp": '#include "quiz/A.h"\n#include "analytics/B.h"\n#include "core/C.h"\n#include <vector>\n',
    "src/menus/Fine.cpp": '#include "stickers/views/Gallery.h"\n#include "widgets/BasicButton.h"\n',
    "src/platform/sdl/Fine.cpp": "#include <SDL.h>\n#include <SDL_ttf.h>\n",
    "tests/platform/sdl/Fine.cpp": "#include <SDL_image.h>\n",
    # Faults.
    "src/core/Up.cpp": '#include "core/Fine.h"\n#include "quiz/QuestionManager.h"\n',
    "src/quiz/Beside.cpp": '#include "stickers/StickerCollectionManager.h"\n',
    "src/platform/sdl/Beside.cpp": '#include "platform/store/SqlitePreferenceStore.h"\n',
    "src/layout/Up.h": '  #  include "tween/Tween.h"\n',
    "bench/Sdl.cpp": "#include <SDL_ttf.h>\n",
    "src/widgets/Sdl.cpp": "#include <SDL2/SDL.h>\n",
    "src/nowhere/File.cpp": "\n",
}
EXPECTED = [
    "src/core/Up.cpp:2:",
    "src/layout/Up.h:1:",
    "src/nowhere/File.cpp:",
    "src/platform/sdl/Beside.cpp:1:",
    "src/quiz/Beside.cpp:1:",
    "bench/Sdl.cpp:1:",
    "src/widgets/Sdl.cpp:1:",
]

with tempfile.TemporaryDirectory() as tmp:
    root = pathlib.Path(tmp)
    for name, text in FILES.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    faults = check_layers.check(root)
    found = sorted(f.split(" ")[0] for f in faults)
    want = sorted(EXPECTED)
    if len(faults) != len(EXPECTED) or not all(f.startswith(w) for f, w in zip(found, want)):
        print("expected faults at:\n  " + "\n  ".join(want) + "\ngot:\n  " + "\n  ".join(faults))
        sys.exit(1)
print(f"{len(faults)} faults found as expected")
