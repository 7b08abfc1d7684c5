"""Checks the written content: every file the game names is there and is what
its name says (picture size, audio container and codec, song keys, particle keys)."""
import json
import os
import plistlib
import subprocess
import xml.etree.ElementTree as ElementTree

import numpy as np
from PIL import Image

import icons
import particles
import pictures
import songs
import sounds

NOTE_NUMBERS = {10 * g + d for g in (1, 2, 3) for d in range(1, 8)}
# Every key from C2 to C7, by 100 + its MIDI number: the notes of the player's own songs.
CHROMATIC_NOTES = range(136, 197)

# Every content file the game loads by name, written out independently of the
# makers so that a forgotten maker shows up as a missing file.
REQUIRED = (
    ["gameLogo.png", "gameLogoCN.png", "logo_ip5.png", "button_set.png", "button_setCN.png",
     "button_color.png", "button_colorCN.png", "newFlag.png", "newFlag2.png", "button_back.png",
     "flappyBg3.png", "upDownBg2.png", "runBg2.png", "IceBlock2.png", "lightingBg2.png", "vsBg2.png",
     "heartBg2.png", "numBg.png", "numBg2.png", "numBg3.png", "img_num_2.png", "lose.png", "loseCN.png",
     "win.png", "winCN.png", "newBest.png", "newBestCN.png", "levelStart.png", "levelStartCN.png",
     "IceBlock.png", "IceBlockBig.png", "groudL.png", "groudR.png", "jiantouL.png", "jiantouR.png",
     "ground.png", "helpFinger.png", "flappyBg.png", "heart.png", "dropped.png", "jianfen.png",
     "runningBg.png", "distanceTag.png", "distanceTagCN.png", "feicheBg.png", "colorSelectBg.png",
     "colorSelectScreen.png", "button_back2.png", "button_back2_P.png"]
    + ["button_start%d.png" % k for k in range(4)] + ["button_startCN%d.png" % k for k in range(4)]
    + ["ball0%d.png" % k for k in range(1, 5)] + ["tilesColor%d.png" % k for k in range(12)]
    + [b + v + ".png" for b in ("button_again", "button_share", "button_main", "button_rate2")
       for v in ("", "_P", "CN", "CN_P")]
    + ["%d.mp3" % n for n in sorted(NOTE_NUMBERS)] + ["%d.mp3" % n for n in CHROMATIC_NOTES]
    + ["click.mp3", "over.mp3", "error_piano.m4a", "error_piano.caf", "cheer.mp3", "newBest.wav",
       "camera.wav", "merge.wav", "move.wav", "start_in.wav", "start_out.wav", "bomb.wav", "broken.wav",
       "sfx_hit.caf", "sfx_point.aif", "sfx_wing.caf", "tileDrop.wav", "tileDropC.wav"]
    + ["ailisi.plist", "sky.plist", "nongfu.plist", "wedding.plist", "kanong.plist", "ff.plist",
       "entertainer.plist", "nobody.plist", "theDawn.plist", "summer.plist", "liangzhu.plist"]
    + ["star_hit_particle.plist", "bombParticleIce.plist"]
)

# sizes the game's layout depends on
FIXED_SIZES = dict(
    [("img_num_2.png", (640, 86)), ("logo_ip5.png", (640, 1136))]
    + [(n, (160, 284)) for n in ("flappyBg3.png", "upDownBg2.png", "runBg2.png", "IceBlock2.png",
                                 "lightingBg2.png", "vsBg2.png", "heartBg2.png")]
    + [("tilesColor%d.png" % k, (100, 90)) for k in range(12)]
)


def probe(path):
    r = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_format", "-show_streams",
                        path], capture_output=True, text=True, check=True)
    return json.loads(r.stdout)


def decode(path):
    r = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "f32le", "-ac", "1", "-"],
                       capture_output=True, check=True)
    return np.frombuffer(r.stdout, dtype=np.float32)


def check_picture(path, size):
    im = Image.open(path)
    if im.size != size:
        return "size %s, expected %s" % (im.size, size)
    if im.mode != "RGBA":
        return "mode " + im.mode
    if os.path.basename(path) == "colorSelectBg.png":
        # the phone's screen window must be see-through, its body solid
        a = np.asarray(im)[:, :, 3]
        cx, cy = size[0] // 2, size[1] - pictures.SCREEN_CENTRE_UP
        if a[cy, cx] != 0 or a[20, cx] != 255:
            return "screen window not transparent or body not opaque"
    return None


def check_audio(path):
    ext = os.path.splitext(path)[1]
    _, fmt, codec = sounds.FORMATS[ext]
    info = probe(path)
    if info["format"]["format_name"] != fmt:
        return "container %s, expected %s" % (info["format"]["format_name"], fmt)
    if info["streams"][0]["codec_name"] != codec:
        return "codec %s, expected %s" % (info["streams"][0]["codec_name"], codec)
    x = decode(path)
    if len(x) == 0 or float(info["format"]["duration"]) <= 0:
        return "empty"
    peak = float(np.max(np.abs(x)))
    if not 0.3 < peak <= 1.0:
        return "peak %.3f" % peak
    name = os.path.basename(path)
    if name[:2].isdigit():
        # a note is the tap's feedback: it must sound within the first 2 ms
        first = int(np.argmax(np.abs(x) > 0.05 * peak))
        if first > sounds.RATE * 0.002:
            return "starts late (%d samples)" % first
    return None


def check_song(path):
    name = os.path.basename(path)
    w = songs.SONGS[name][0]
    with open(path, "rb") as f:
        d = plistlib.load(f)
    want = [str(i) for i in range(1, w)]
    if list(d.keys()) != want:
        return "keys are not exactly 1..%d in order" % (w - 1)
    bad = [v for v in d.values() if not (isinstance(v, str) and v.isdigit() and int(v) in NOTE_NUMBERS)]
    if bad:
        return "invalid notes %s" % bad[:5]
    return None


def check_particles(path, out_dir):
    with open(path, "rb") as f:
        d = plistlib.load(f)
    wanted = particles.PARTICLES[os.path.basename(path)]
    missing = set(wanted) - set(d)
    if missing:
        return "missing keys %s" % sorted(missing)
    for k, v in d.items():
        if k in particles.COLOUR_KEYS:
            ok = isinstance(v, list) and len(v) == 4 and all(isinstance(x, float) and 0 <= x <= 1 for x in v)
        elif k in particles.INTEGER_KEYS:
            ok = isinstance(v, int) and not isinstance(v, bool)
        elif k in particles.BOOL_KEYS:
            ok = isinstance(v, bool)
        elif k in particles.STRING_KEYS:
            ok = isinstance(v, str) and os.path.exists(os.path.join(out_dir, v))
        else:
            ok = isinstance(v, float)
        if not ok:
            return "bad value for %s: %r" % (k, v)
    return None


def check_all(out_dir):
    """Returns a list of problems; empty when everything is right."""
    problems = []
    sizes = {n: s for n, (_, s) in pictures.PICTURES.items()}
    sizes.update({n: s for n, (_, s) in particles.TEXTURES.items()})
    for name, size in FIXED_SIZES.items():
        if sizes.get(name) != size:
            problems.append("%s: maker draws %s, the layout needs %s" % (name, sizes.get(name), size))
    names = sorted(set(REQUIRED) | set(sizes))
    for name in names:
        path = os.path.join(out_dir, name)
        if not os.path.exists(path):
            problems.append(name + ": missing")
            continue
        ext = os.path.splitext(name)[1]
        if ext == ".png":
            err = check_picture(path, sizes.get(name))
        elif ext in sounds.FORMATS:
            err = check_audio(path)
        elif name in songs.SONGS:
            err = check_song(path)
        elif name in particles.PARTICLES:
            err = check_particles(path, out_dir)
        else:
            err = "no check for this kind of file"
        if err:
            problems.append("%s: %s" % (name, err))
    return problems


def check_icon(path, size):
    """A launcher icon: square, see-through corners round an opaque plate."""
    if size is None:
        try:
            root = ElementTree.parse(path).getroot()
        except ElementTree.ParseError as e:
            return "not SVG: %s" % e
        if root.tag != "{http://www.w3.org/2000/svg}svg" or root.get("viewBox") != "0 0 %d %d" % (
                icons.UNITS, icons.UNITS):
            return "not an SVG with the viewBox 0 0 %d %d" % (icons.UNITS, icons.UNITS)
        return None
    err = check_picture(path, (size, size))
    if err:
        return err
    a = np.asarray(Image.open(path))[:, :, 3]
    if a[0, 0] != 0 or a[size // 2, size // 2] != 255:
        return "corner not transparent or middle not opaque"
    return None


def check_icons(out_dir):
    problems = []
    for path, size in icons.paths(out_dir).items():
        name = os.path.relpath(path, out_dir)
        err = check_icon(path, size) if os.path.exists(path) else "missing"
        if err:
            problems.append("%s: %s" % (name, err))
    return problems
