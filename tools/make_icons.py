#!/usr/bin/env python3
"""Draws the desktop icon of the game in the sizes menus and launchers ask for:

    packaging/icons/hicolor/<N>x<N>/apps/garrison.png

Each size is drawn from the shapes, not scaled from another size, so the small
ones stay sharp. The shapes and the PNG writer are the sprite atlases' own
(tools/make_sprite_atlases.py). The output is committed; run from anywhere:

    python3 tools/make_icons.py
"""

import pathlib

import make_sprite_atlases as art

OUT = art.ROOT / "packaging" / "icons" / "hicolor"
SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon():
    """A gold star on an olive shield, on the game's rounded tile."""
    shield = art.polygon([(0.22, 0.2), (0.5, 0.13), (0.78, 0.2), (0.76, 0.52), (0.5, 0.86), (0.24, 0.52)])
    rim = art.polygon([(0.18, 0.17), (0.5, 0.09), (0.82, 0.17), (0.8, 0.54), (0.5, 0.91), (0.2, 0.54)])
    return art.badge(art.SKY) + [(rim, art.INK), (shield, art.OLIVE),
                                 (art.polygon(art.star_points(0.5, 0.46, 0.22, 0.09)), art.GOLD)]


def main():
    layers = icon()
    for size in SIZES:
        folder = OUT / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "garrison.png").write_bytes(art.png(size, size, art.render(layers, size)))
        print(f"garrison.png: {size}x{size}")


if __name__ == "__main__":
    main()
