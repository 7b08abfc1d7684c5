#!/usr/bin/python3
"""Takes the screenshots the AppStream metadata shows, with the headless driver.

    /usr/bin/python3 tools/screenshots.py --program build/staccato --out data/screenshots

Every run starts from an empty data folder with a fixed seed, so the same build takes the same
pictures. The program is played as the driver's end-to-end tests play it: one command at a
time, and taps where the scene dump says the next dark tile is.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, program, data, language=None):
        args = [program, "--headless", "--seed", "7", "--data", data]
        if language:
            args += ["--lang", language]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.send("dump")
        return json.loads(self.proc.stdout.readline())

    def shot(self, path):
        self.send("shot " + os.path.abspath(path))
        self.dump()  # answers once the shot is written

    def close(self):
        self.send("quit")
        self.proc.stdin.close()
        if self.proc.wait(timeout=30) != 0:
            sys.exit("the program failed")

    def next_tile(self):
        """The middle of the lowest tile still to tap (a live dark tile, tag 0)."""
        tiles = []

        def walk(node):
            if node.get("kind") == "color" and node.get("tag") == 0 and node.get("width") == 160:
                tiles.append((node["y"], node["x"]))
            for child in node.get("children", []):
                walk(child)
        walk(self.dump())
        if not tiles:
            sys.exit("no tile to tap")
        y, x = min(tiles)
        return x + 80, y + 142

    def tap_tiles(self, count, gap):
        for _ in range(count):
            self.send("tap %g %g" % self.next_tile())
            self.send("tick %d" % gap)


def title_page(program, data, out, name, language=None):
    game = Game(program, data, language)
    game.send("tick 80")  # past the splash
    game.shot(os.path.join(out, name))
    game.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--program", required=True, help="the built staccato")
    ap.add_argument("--out", default="data/screenshots", help="folder to write into")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        title_page(args.program, os.path.join(data, "en"), args.out, "title.png")
        title_page(args.program, os.path.join(data, "zh"), args.out, "titleCN.png", "zh")

        game = Game(args.program, os.path.join(data, "run"))
        game.send("tick 80")
        game.send("tap 320 431")  # start: the mode grid
        game.send("tick 25")
        game.shot(os.path.join(args.out, "modes.png"))
        game.send("tap 100 1100")  # Classic
        game.send("tick 25")
        game.tap_tiles(14, 8)
        game.send("tick 12")  # the board at rest
        game.shot(os.path.join(args.out, "classic.png"))
        game.tap_tiles(36, 8)
        game.send("tick 90")
        game.shot(os.path.join(args.out, "record.png"))
        game.close()
    print("screenshots in " + args.out)


if __name__ == "__main__":
    main()
