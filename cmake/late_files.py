#!/usr/bin/env python3
"""Lists the files of the browser build's late packs for the game (late-files.tsv): one
resource path a line, a PNG's width and height after tabs, so that a picture asked for
before its pack has come can be laid out at once and drawn when it arrives.

    late_files.py OUTPUT ASSETS_DIR FILE...
"""
import os
import struct
import sys


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def main():
    out, assets, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    lines = []
    for file in sorted(files):
        rel = os.path.relpath(file, assets).replace(os.sep, '/')
        if rel.startswith('../') or '\t' in rel or '\n' in rel:
            sys.exit(f'late_files.py: {file} is not a plain path inside {assets}')
        size = png_size(file) if file.lower().endswith('.png') else None
        if file.lower().endswith('.png') and not size:
            # Without its size the game could not stand in for it while it is on its way.
            sys.exit(f'late_files.py: {file} is not a readable PNG')
        lines.append(f'{rel}\t{size[0]}\t{size[1]}' if size else rel)
    tmp = out + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    os.replace(tmp, out)


if __name__ == '__main__':
    main()
