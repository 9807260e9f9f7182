#!/usr/bin/env python3
"""Rebuilds the navigation mesh shipped under content/navmesh.

The game reads the shipped mesh when it was built from exactly the base's
current ground and obstacles; otherwise it builds one at start and keeps it
in the player's cache. After the base's layout changes (generate_base.py),
run this with a built game, so a fresh install starts without that build:

    python3 tools/build_navmesh.py                     # the dev build's game
    python3 tools/build_navmesh.py --garrison build/release/garrison

It starts the game headless for a moment on the content folder, with a
cache folder of its own, and moves the mesh it built into the content.
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = "LevelScene"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--garrison", type=pathlib.Path, default=ROOT / "build" / "dev" / "src" / "garrison",
                        help="the game's executable")
    parser.add_argument("--content", type=pathlib.Path, default=ROOT / "content", help="the content folder")
    args = parser.parse_args()
    shipped = args.content / "navmesh"
    with tempfile.TemporaryDirectory(prefix="garrison-navmesh-") as scratch:
        scratch = pathlib.Path(scratch)
        # Without the shipped meshes the game cannot read a stale one: it builds.
        content = scratch / "content"
        shutil.copytree(args.content, content, ignore=shutil.ignore_patterns("navmesh"))
        env = dict(os.environ, XDG_CACHE_HOME=str(scratch / "cache"))
        run = subprocess.run([str(args.garrison), "--headless", "--seconds", "0.1", "--mute", "--content", str(content),
                              "--data-dir", str(scratch / "save")], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr, file=sys.stderr)
            print(f"{args.garrison} failed (status {run.returncode})", file=sys.stderr)
            return 1
        built = sorted((scratch / "cache" / "garrison").glob(f"{SCENE}.*.navmesh"))
        if len(built) != 1:
            print(f"expected one {SCENE} mesh in the cache, found {len(built)}", file=sys.stderr)
            return 1
        shipped.mkdir(parents=True, exist_ok=True)
        for old in shipped.glob(f"{SCENE}.*.navmesh"):
            old.unlink()
        shutil.copy2(built[0], shipped / built[0].name)
        print(f"wrote {shipped / built[0].name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
