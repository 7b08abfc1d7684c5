#!/usr/bin/python3
"""Writes every picture, sound, song and particle file of the game.

    /usr/bin/python3 tools/contentgen/generate.py --out resources
    /usr/bin/python3 tools/contentgen/generate.py --icons data/icons   # the launcher icons only

Deterministic: fixed seeds, no time stamps or encoder tags, so a second run
writes the same bytes. After writing, every file is checked (see check.py).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check  # noqa: E402
import icons  # noqa: E402
import notes  # noqa: E402
import particles  # noqa: E402
import pictures  # noqa: E402
import songs  # noqa: E402
import sounds  # noqa: E402
from art import save_png  # noqa: E402

KINDS = ("pictures", "sounds", "songs", "particles")


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_pictures(out):
    for name, (maker, _) in list(pictures.PICTURES.items()) + list(particles.TEXTURES.items()):
        save_png(maker(), os.path.join(out, name))
    return len(pictures.PICTURES) + len(particles.TEXTURES)


def make_sounds(out):
    all_sounds = {**notes.piano_notes(), **sounds.all_sounds()}
    for name, signal in all_sounds.items():
        sounds.encode(signal, os.path.join(out, name))
    return len(all_sounds)


def make_songs(out):
    for name in songs.SONGS:
        write_bytes(os.path.join(out, name), songs.song_plist(name))
    return len(songs.SONGS)


def make_particles(out):
    for name in particles.PARTICLES:
        write_bytes(os.path.join(out, name), particles.particle_plist(name))
    return len(particles.PARTICLES)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default="resources", help="folder to write into")
    ap.add_argument("--only", choices=KINDS, action="append", help="make only this kind (repeatable)")
    ap.add_argument("--check", action="store_true", help="only check what is already there")
    ap.add_argument("--icons", metavar="DIR", help="instead, draw the launcher icons into DIR")
    args = ap.parse_args()
    if args.icons:
        return make_icons(args)
    os.makedirs(args.out, exist_ok=True)
    if not args.check:
        makers = {"pictures": make_pictures, "sounds": make_sounds, "songs": make_songs,
                  "particles": make_particles}
        for kind in args.only or KINDS:
            print("%-9s %3d files" % (kind, makers[kind](args.out)))
    return report(check.check_all(args.out))


def make_icons(args):
    if not args.check:
        print("icons     %3d files" % icons.write_icons(args.icons))
    return report(check.check_icons(args.icons))


def report(problems):
    for p in problems:
        print("problem: " + p, file=sys.stderr)
    print("checked: %s" % ("%d problems" % len(problems) if problems else "all files fine"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
