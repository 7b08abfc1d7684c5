"""Self-tests of the generator: note naming, and that the checks really catch
broken files.  Run: /usr/bin/python3 -m unittest discover -s tools/contentgen"""
import io
import os
import plistlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check  # noqa: E402
import icons  # noqa: E402
import particles  # noqa: E402
import songs  # noqa: E402
import sounds  # noqa: E402
from PIL import Image  # noqa: E402


class NoteNames(unittest.TestCase):
    def test_table(self):
        cases = [("C3", 11), ("B3", 17), ("C4", 21), ("G4", 25), ("E5", 33), ("B5", 37)]
        for name, number in cases:
            self.assertEqual(songs.note_number(name), number, name)
            group, degree = divmod(number, 10)
            self.assertAlmostEqual(sounds.midi_hz(sounds.note_midi(group, degree)),
                                   {"C3": 130.81, "B3": 246.94, "C4": 261.63, "G4": 392.0,
                                    "E5": 659.26, "B5": 987.77}[name], delta=0.05)

    def test_unplayable(self):
        for name in ("C6", "B2", "H4", "F#4"):
            with self.assertRaises(ValueError, msg=name):
                songs.note_number(name)


def _song(keys):
    return plistlib.dumps({str(k): v for k, v in keys}, fmt=plistlib.FMT_XML, sort_keys=False)


class InTempFolder(unittest.TestCase):
    """self.out: a fresh folder for each test."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = self.dir.name

    def tearDown(self):
        self.dir.cleanup()


class ChecksCatchBrokenFiles(InTempFolder):
    """Each case writes one faulty file; its check must report it."""

    def write(self, name, data):
        path = os.path.join(self.out, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def png(self, size, mode="RGBA"):
        buf = io.BytesIO()
        Image.new(mode, size).save(buf, "PNG")
        return buf.getvalue()

    def test_cases(self):
        ff_keys = [(i, "21") for i in range(1, 35)]
        cases = [
            ("picture of the wrong size", "img_num_2.png", self.png((640, 80)),
             lambda p: check.check_picture(p, (640, 86))),
            ("picture without alpha", "heart.png", self.png((64, 60), "RGB"),
             lambda p: check.check_picture(p, (64, 60))),
            ("song one key short", "ff.plist", _song(ff_keys[:-1]), check.check_song),
            ("song with an extra key", "ff.plist", _song(ff_keys + [(35, "21")]), check.check_song),
            ("song with a note the game lacks", "ff.plist", _song(ff_keys[:-1] + [(34, "18")]),
             check.check_song),
            ("particles missing a key", "bombParticleIce.plist",
             plistlib.dumps({k: v for k, v in particles.ICE_BURST.items() if k != "endSpin"}),
             lambda p: check.check_particles(p, self.out)),
        ]
        for what, name, data, fn in cases:
            with self.subTest(what):
                self.assertIsNotNone(fn(self.write(name, data)), what)

    def test_wav_named_mp3(self):
        import numpy as np
        src = os.path.join(self.out, "x.wav")
        sounds.encode(np.sin(np.arange(4410) / 5.0) * 0.8, src)
        os.rename(src, os.path.join(self.out, "click.mp3"))
        self.assertIn("container", check.check_audio(os.path.join(self.out, "click.mp3")))

    def test_good_song_passes(self):
        path = self.write("ff.plist", songs.song_plist("ff.plist"))
        self.assertIsNone(check.check_song(path))


class Icons(InTempFolder):
    def test_drawn_icons_pass_their_checks(self):
        icons.write_icons(self.out)
        self.assertEqual(check.check_icons(self.out), [])

    def test_checks_catch_broken_icons(self):
        opaque = os.path.join(self.out, "opaque.png")
        Image.new("RGBA", (48, 48), (255, 0, 0, 255)).save(opaque)
        self.assertIsNotNone(check.check_icon(opaque, 48))
        self.assertIsNotNone(check.check_icon(opaque, 64))
        svg = os.path.join(self.out, "icon.svg")
        with open(svg, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48"></svg>')
        self.assertIsNotNone(check.check_icon(svg, None))
        self.assertIn("missing", " ".join(check.check_icons(os.path.join(self.out, "none"))))


class Deterministic(unittest.TestCase):
    def test_note_synthesis_repeats_exactly(self):
        a = sounds.piano(60, dur=0.3, seed=5)
        b = sounds.piano(60, dur=0.3, seed=5)
        self.assertTrue((a == b).all())
        self.assertGreater(abs(a[:44]).max(), 0.05 * abs(a).max())  # sounding within 1 ms


if __name__ == "__main__":
    unittest.main()
