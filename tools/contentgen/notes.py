"""Piano notes rendered by FluidSynth from a sampled grand piano.

The FluidR3 GM SoundFont (Debian's fluid-soundfont-gm, MIT licence, Frank
Wen) plays each key at one velocity, held a fixed time, with reverb and chorus
off and one fixed sample rate, so the same input always renders the same
samples. The SoundFont's samples are not all in tune (a few keys share one
sample, and its top octave is stretched the way a concert piano is tuned), so
each key is measured and retuned through FluidSynth's own key tuning until its
fundamental is in equal temperament at A = 440 Hz. Each note is trimmed to its onset, cut to a fixed length with a fixed
release, levelled to the same loudness over its first 0.3 s, and the set is
scaled together so that three quarters of the notes peak below -1 dBFS; the
few with the sharpest attacks (the top octave) pass the soft limiter the
other sounds use, rather than leaving the whole range quiet.

Files: "136.mp3" to "196.mp3" (note number 100 + MIDI key, C2 to C7), and the
21 naturals of the songs ("11.mp3" to "37.mp3", C3 to B5) as the same renders.
"""
import os
import struct
import subprocess
import tempfile

import numpy as np

import sounds

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
LOWEST, HIGHEST = 36, 96  # C2 .. C7
VELOCITY = 100
HOLD = 1.0      # seconds the key is down
LENGTH = 1.5    # seconds of each file
RELEASE = 0.15  # the fade at the end of each file
SPACING = 3.0   # seconds between renders: a note's tail dies before the next starts
ONSET = 0.02    # a note starts where it first reaches this share of its peak
PPQN = 480      # at the default 120 beats a minute, 960 pulses a second
RETUNINGS = 3   # measure-and-correct passes: the second leaves under a cent, the third checks it


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def render_midi(keys):
    """One track: program 0 (the grand piano), then each key in turn."""
    pulses = lambda seconds: int(round(seconds * 2 * PPQN))  # noqa: E731
    events = bytearray(b"\x00\xc0\x00")
    now = 0
    for i, key in enumerate(keys):
        start, stop = pulses(i * SPACING), pulses(i * SPACING + HOLD)
        events += _vlq(start - now) + bytes([0x90, key, VELOCITY])
        events += _vlq(stop - start) + bytes([0x80, key, 0])
        now = stop
    events += _vlq(pulses(len(keys) * SPACING) - now) + b"\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQN)
    return header + b"MTrk" + struct.pack(">I", len(events)) + bytes(events)


def render(keys, tuning):
    """Mono float samples at sounds.RATE of every key, SPACING seconds apart; `tuning`
    gives each key's pitch in cents (6900 is the A at 440 Hz)."""
    with tempfile.TemporaryDirectory() as tmp:
        midi, raw = os.path.join(tmp, "keys.mid"), os.path.join(tmp, "keys.raw")
        commands = os.path.join(tmp, "tuning.txt")
        with open(midi, "wb") as f:
            f.write(render_midi(keys))
        with open(commands, "w") as f:
            f.write("tuning retuned 0 0\n")
            f.writelines("tune 0 0 %d %.3f\n" % (key, tuning[key]) for key in keys)
            f.write("settuning 0 0 0\n")
        cmd = ["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.5", "-r", str(sounds.RATE), "-f", commands,
               "-o", "synth.cpu-cores=1", "-o", "synth.polyphony=64", "-o", "audio.file.type=raw",
               "-o", "audio.file.format=float", "-o", "audio.file.endian=little", "-F", raw, SOUNDFONT, midi]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        stereo = np.fromfile(raw, dtype="<f4").astype(np.float64).reshape(-1, 2)
    return stereo.mean(axis=1)


def cut(x):
    """From the onset, LENGTH seconds, faded out over the last RELEASE seconds."""
    first = int(np.argmax(np.abs(x) >= ONSET * np.max(np.abs(x))))
    n = int(round(LENGTH * sounds.RATE))
    note = np.zeros(n)
    piece = x[first:first + n]
    note[:len(piece)] = piece
    tail = int(round(RELEASE * sounds.RATE))
    note[n - tail:] *= np.cos(np.linspace(0, np.pi / 2, tail)) ** 2
    return note


def fundamental(x, key):
    """The frequency of the strongest peak within half a semitone of the key's equal-tempered
    fundamental, over 0.05 to 1 s of the note (a Hann window, the peak interpolated)."""
    seg = x[int(0.05 * sounds.RATE):int(1.0 * sounds.RATE)]
    seg = seg * np.hanning(len(seg))
    size = 1 << 20
    spectrum = np.abs(np.fft.rfft(seg, size))
    bin_hz = sounds.RATE / size
    want = sounds.midi_hz(key)
    lo, hi = int(want * 2 ** (-0.5 / 12) / bin_hz), int(want * 2 ** (0.5 / 12) / bin_hz)
    i = lo + int(np.argmax(spectrum[lo:hi]))
    a, b, c = np.log(spectrum[i - 1:i + 2])
    return (i + 0.5 * (a - c) / (a - 2 * b + c)) * bin_hz


def cents_off(x, key):
    return 1200 * np.log2(fundamental(x, key) / sounds.midi_hz(key))


def rendered_notes(keys):
    """Key -> its note, cut, in tune."""
    tuning = {key: 100.0 * key for key in keys}
    step = int(round(SPACING * sounds.RATE))
    for _ in range(RETUNINGS):
        everything = render(keys, tuning)
        cuts = {key: cut(everything[i * step:(i + 1) * step]) for i, key in enumerate(keys)}
        for key, note in cuts.items():
            tuning[key] -= cents_off(note, key)
    return cuts


def piano_notes():
    """File name -> signal: the chromatic notes and the 21 naturals."""
    levelled = {}
    for key, note in rendered_notes(list(range(LOWEST, HIGHEST + 1))).items():
        head = note[:int(0.3 * sounds.RATE)]
        levelled[key] = note / np.sqrt(np.mean(head ** 2))
    peaks = sorted(np.max(np.abs(x)) for x in levelled.values())
    gain = sounds.PEAK / peaks[len(peaks) * 3 // 4]
    out = {"%d.mp3" % (100 + key): sounds.soft_limit(x * gain) for key, x in levelled.items()}
    for group in (1, 2, 3):
        for degree in range(1, 8):
            out["%d%d.mp3" % (group, degree)] = out["%d.mp3" % (100 + sounds.note_midi(group, degree))]
    return out
