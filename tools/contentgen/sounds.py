"""Synthesised sound effects, encoded by ffmpeg (the notes are notes.py's).

Everything is mono 48 kHz float until the encoder; each sound has its own
fixed random seed so the output never changes between runs.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 48000  # the engine mixes at 48 kHz: no resampling at load
PEAK = 10 ** (-1 / 20)  # -1 dBFS

# diatonic steps of the scale, 1 = C ... 7 = B
STEP_SEMITONES = [0, 2, 4, 5, 7, 9, 11]


def note_midi(group, degree):
    """Group 1..3 = octave 3..5, degree 1..7 = C..B."""
    return 12 * (group + 3) + STEP_SEMITONES[degree - 1]  # group 1 starts at C3 = MIDI 48


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def t_axis(dur):
    return np.arange(int(round(dur * RATE))) / RATE


def band(x, lo=None, hi=None):
    """Brick-wall band filter by FFT; fine for noise colouring."""
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    keep = np.ones_like(f)
    if lo:
        keep *= 1 / (1 + (lo / np.maximum(f, 1e-3)) ** 4)
    if hi:
        keep *= 1 / (1 + (f / hi) ** 4)
    return np.fft.irfft(X * keep, len(x))


def fade(x, fade_in=0.0, fade_out=0.02):
    x = x.copy()
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    if n_in:
        x[:n_in] *= np.linspace(0, 1, n_in)
    if n_out:
        x[-n_out:] *= 0.5 * (1 + np.cos(np.linspace(0, np.pi, n_out)))
    return x


def normalise(x, peak=PEAK):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def mix(parts, dur):
    out = np.zeros(int(round(dur * RATE)))
    for start, sig in parts:
        i = int(round(start * RATE))
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


# ---------------------------------------------------------------- piano


def piano(midi, dur=1.5, seed=0, bright=1.0, velocity=1.0):
    """Additive piano: stiff-string partials, two detuned strings, hammer thump."""
    rng = np.random.default_rng(1000 + seed)
    f0 = midi_hz(midi)
    t = t_axis(dur)
    B = 0.00007 * 2 ** ((midi - 48) / 12.0)
    tau = 0.9 * 2 ** (-(midi - 48) / 30.0)
    out = np.zeros_like(t)
    hammer = 1 / 7.3
    for n in range(1, 18):
        fn = n * f0 * np.sqrt(1 + B * n * n)
        if fn > 12000:
            break
        amp = abs(np.sin(np.pi * n * hammer)) / n ** (1.35 / bright)
        tn = tau / (1 + 0.45 * (n - 1))
        env = 0.62 * np.exp(-t / (tn * 0.3)) + 0.38 * np.exp(-t / tn)
        for detune in (-0.0006, 0.0006):  # two strings a fraction of a cent apart beat gently
            ph = rng.uniform(0, 2 * np.pi)
            out += 0.5 * amp * env * np.sin(2 * np.pi * fn * (1 + detune * (1 + n * 0.1)) * t + ph)
    # hammer: a short burst of filtered noise, brighter for higher notes
    noise = band(rng.normal(0, 1, len(t)), lo=f0 * 0.8, hi=min(9000, f0 * 14))
    out += 0.5 * noise / (np.max(np.abs(noise)) + 1e-9) * np.exp(-t / 0.006) * 0.35
    # attack: reaches full level within a millisecond, starting at sample 0
    out *= 1 - np.exp(-t / 0.0004)
    return fade(out * velocity, fade_out=0.12)


def soft_limit(x, knee=0.6, ceiling=PEAK):
    """Leaves the body alone and rounds off the few hammer spikes above the knee."""
    a = np.abs(x)
    over = a > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh((a[over] - knee) / (ceiling - knee)))
    return y


# ---------------------------------------------------------------- effects


def env_exp(t, tau):
    return np.exp(-t / tau)


def tone(freq, dur, tau, partials=(1.0,), seed=0, sweep=0.0):
    t = t_axis(dur)
    f = freq * (1 + sweep * t / dur)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = sum(a * np.sin((k + 1) * phase) for k, a in enumerate(partials))
    return out * env_exp(t, tau)


def click():
    t = t_axis(0.06)
    rng = np.random.default_rng(1)
    body = np.sin(2 * np.pi * 1800 * t) * env_exp(t, 0.008)
    tick = band(rng.normal(0, 1, len(t)), lo=2500, hi=9000) * env_exp(t, 0.002)
    return normalise(fade(0.7 * body + 0.4 * tick / np.max(np.abs(tick)), fade_out=0.01), 0.8)


def over():
    """Game over: three falling notes, a little buzzy."""
    parts = []
    for i, m in enumerate((67, 63, 58)):
        d = 0.55 if i == 2 else 0.2
        parts.append((i * 0.16, tone(midi_hz(m), d + 0.1, 0.35 if i == 2 else 0.12,
                                     partials=(1, 0.5, 0.33, 0.25, 0.2), sweep=-0.03 if i == 2 else 0)))
    return normalise(fade(mix(parts, 1.0), fade_out=0.08))


def error_piano():
    """A hard, wrong cluster: low C, C#, F#, G, B struck together, slightly out of time."""
    parts = []
    for i, m in enumerate((36, 37, 42, 43, 47, 48, 54)):
        parts.append((i * 0.004, piano(m, dur=1.2, seed=200 + i, bright=1.6)))
    # -2 dBFS: a lossy encoder overshoots a dense cluster by a few hundredths.
    return normalise(fade(mix(parts, 1.2), fade_out=0.1), peak=10 ** (-2 / 20))


def brass(freq, dur, seed=0):
    t = t_axis(dur)
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.15)
    phase = 2 * np.pi * np.cumsum(freq * vib) / RATE
    out = sum((0.9 ** k) * np.sin((k + 1) * phase) / (k + 1) ** 0.3 for k in range(8))
    att = np.minimum(1, t / 0.02)
    return out * att * np.exp(-t / (dur * 0.9))


def cheer():
    """Short fanfare (C-E-G-C) with a crowd-like swell of filtered noise and claps."""
    rng = np.random.default_rng(5)
    dur = 2.2
    parts = []
    for i, (m, d) in enumerate([(60, 0.14), (64, 0.14), (67, 0.14), (72, 0.9)]):
        parts.append((i * 0.13, 0.5 * brass(midi_hz(m), d + 0.15)))
        parts.append((i * 0.13, 0.35 * piano(m + 12, dur=1.0, seed=300 + i)))
    t = t_axis(dur)
    crowd = band(rng.normal(0, 1, len(t)), lo=300, hi=2500)
    crowd *= (0.6 + 0.4 * np.sin(2 * np.pi * 3.1 * t + 1) * np.sin(2 * np.pi * 1.7 * t))
    crowd *= np.minimum(1, t / 0.4) * np.exp(-np.maximum(0, t - 0.8) / 0.6)
    parts.append((0, 0.25 * crowd / np.max(np.abs(crowd))))
    for k in range(14):
        at = 0.35 + rng.uniform(0, 1.3)
        n = t_axis(0.03)
        clap = band(rng.normal(0, 1, len(n)), lo=800, hi=5000) * env_exp(n, 0.006)
        parts.append((at, 0.25 * clap / np.max(np.abs(clap))))
    return normalise(fade(mix(parts, dur), fade_out=0.3))


def bell(freq, dur, seed=0):
    t = t_axis(dur)
    ratios = (1, 2.0, 2.76, 5.4, 8.9)
    amps = (1, 0.5, 0.35, 0.2, 0.1)
    return sum(a * np.sin(2 * np.pi * freq * r * t) * env_exp(t, dur * 0.35 / (1 + i))
               for i, (r, a) in enumerate(zip(ratios, amps))) * (1 - np.exp(-t / 0.001))


def new_best():
    parts = [(i * 0.07, 0.5 * bell(midi_hz(m), 0.9)) for i, m in enumerate((72, 76, 79, 84, 88, 91))]
    parts.append((0.42, 0.6 * bell(midi_hz(96), 1.0)))
    return normalise(fade(mix(parts, 1.5), fade_out=0.2))


def camera():
    rng = np.random.default_rng(9)
    parts = []
    for at, tau, lo in ((0.0, 0.004, 1500), (0.09, 0.006, 900)):
        n = t_axis(0.06)
        snap = band(rng.normal(0, 1, len(n)), lo=lo, hi=9000) * env_exp(n, tau)
        parts.append((at, snap / np.max(np.abs(snap))))
    n = t_axis(0.09)
    whirr = band(rng.normal(0, 1, len(n)), lo=3000, hi=6000) * np.sin(np.pi * n / 0.09) ** 2
    parts.append((0.01, 0.15 * whirr / np.max(np.abs(whirr))))
    return normalise(fade(mix(parts, 0.3), fade_out=0.03))


def merge():
    t = t_axis(0.28)
    f = 420 * 2 ** (t / 0.28 * 1.2)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = (np.sin(phase) + 0.3 * np.sin(2 * phase)) * np.sin(np.pi * np.minimum(1, t / 0.28)) ** 0.5
    return normalise(fade(out * env_exp(t, 0.18), fade_out=0.04), 0.8)


def whoosh(dur, lo0, lo1, seed, shape="mid"):
    """Noise whose band slides from lo0 to lo1; built from short overlapping grains."""
    rng = np.random.default_rng(seed)
    n = int(dur * RATE)
    out = np.zeros(n)
    grain = 2048
    hop = grain // 4
    win = np.hanning(grain)
    for i in range(0, n - grain, hop):
        k = i / max(1, n - grain)
        lo = lo0 + (lo1 - lo0) * k
        g = band(rng.normal(0, 1, grain), lo=lo, hi=lo * 2.5)
        out[i:i + grain] += g * win
    t = np.arange(n) / RATE
    if shape == "in":
        env = (t / dur) ** 1.5
    elif shape == "fast":
        env = (1 - np.exp(-t / 0.004)) * np.exp(-t / (dur * 0.4))
    elif shape == "out":
        env = (1 - t / dur) ** 1.5
    else:
        env = np.sin(np.pi * t / dur) ** 2
    return out * env


def move():
    return normalise(fade(whoosh(0.3, 600, 1800, 11, "fast"), 0.0, 0.03), 0.7)


def start_in():
    w = whoosh(0.45, 400, 2400, 12, "in")
    t = t_axis(0.45)
    return normalise(fade(w / np.max(np.abs(w)) + 0.3 * tone(midi_hz(79), 0.45, 0.6) * (t / 0.45) ** 2,
                          fade_in=0.002, fade_out=0.02), 0.8)


def start_out():
    w = whoosh(0.45, 2400, 400, 13, "out")
    return normalise(fade(w, fade_out=0.05), 0.8)


def bomb():
    rng = np.random.default_rng(14)
    t = t_axis(1.4)
    boom = band(rng.normal(0, 1, len(t)), hi=180) * env_exp(t, 0.35)
    crack = band(rng.normal(0, 1, len(t)), lo=400, hi=4000) * env_exp(t, 0.05)
    thump = np.sin(2 * np.pi * 55 * t * (1 - 0.3 * t)) * env_exp(t, 0.2)
    out = boom / np.max(np.abs(boom)) + 0.5 * crack / np.max(np.abs(crack)) + 0.8 * thump
    return normalise(fade(out * (1 - np.exp(-t / 0.001)), fade_out=0.2))


def broken():
    """Ice giving way: sharp cracks followed by tinkling shards."""
    rng = np.random.default_rng(15)
    dur = 0.9
    parts = []
    for at in (0.0, 0.03, 0.07):
        n = t_axis(0.08)
        c = band(rng.normal(0, 1, len(n)), lo=1500, hi=10000) * env_exp(n, 0.01)
        parts.append((at, c / np.max(np.abs(c))))
    for _ in range(22):
        at = 0.05 + rng.uniform(0, 0.6)
        f = rng.uniform(2500, 7000)
        n = t_axis(0.15)
        ping = np.sin(2 * np.pi * f * n) * env_exp(n, rng.uniform(0.02, 0.06))
        parts.append((at, rng.uniform(0.1, 0.3) * ping))
    return normalise(fade(mix(parts, dur), fade_out=0.1))


def sfx_hit():
    rng = np.random.default_rng(16)
    t = t_axis(0.25)
    thud = np.sin(2 * np.pi * 140 * t * (1 - 0.8 * t)) * env_exp(t, 0.06)
    smack = band(rng.normal(0, 1, len(t)), lo=500, hi=5000) * env_exp(t, 0.012)
    return normalise(fade(thud + 0.5 * smack / np.max(np.abs(smack)), fade_out=0.03))


def sfx_point():
    parts = [(0.0, tone(midi_hz(83), 0.1, 0.08, partials=(1, 0.2))),
             (0.08, tone(midi_hz(88), 0.35, 0.12, partials=(1, 0.2)))]
    return normalise(fade(mix(parts, 0.42), fade_out=0.03), 0.8)


def sfx_wing():
    return normalise(fade(whoosh(0.16, 900, 500, 17, "fast"), fade_out=0.02), 0.7)


def tile_drop():
    """Penalty thunk: a short falling tone with a soft knock."""
    t = t_axis(0.4)
    f = 300 * 2 ** (-t / 0.4 * 1.0)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = (np.sin(phase) + 0.4 * np.sin(3 * phase)) * env_exp(t, 0.14)
    return normalise(fade(out * (1 - np.exp(-t / 0.0008)), fade_out=0.04), 0.85)


def tile_drop_c():
    """The lighter variant: a plucked low note."""
    return normalise(piano(43, dur=0.6, seed=400, bright=0.8), 0.85)


EFFECTS = {
    "click.mp3": click,
    "over.mp3": over,
    "error_piano.m4a": error_piano,
    "error_piano.caf": error_piano,
    "cheer.mp3": cheer,
    "newBest.wav": new_best,
    "camera.wav": camera,
    "merge.wav": merge,
    "move.wav": move,
    "start_in.wav": start_in,
    "start_out.wav": start_out,
    "bomb.wav": bomb,
    "broken.wav": broken,
    "sfx_hit.caf": sfx_hit,
    "sfx_point.aif": sfx_point,
    "sfx_wing.caf": sfx_wing,
    "tileDrop.wav": tile_drop,
    "tileDropC.wav": tile_drop_c,
}

# container and codec per file ending; ffprobe must report these back. The game names one
# effect error_piano.m4a, but its decoder reads no AAC: that file holds MP3, as the notes do
# (the decoder tells a format by the file's bytes, never by its name).
FORMATS = {
    ".mp3": (["-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3"], "mp3", "mp3"),
    ".m4a": (["-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3"], "mp3", "mp3"),
    ".caf": (["-c:a", "pcm_s16be", "-f", "caf"], "caf", "pcm_s16be"),
    ".aif": (["-c:a", "pcm_s16be", "-f", "aiff"], "aiff", "pcm_s16be"),
    ".wav": (["-c:a", "pcm_s16le", "-f", "wav"], "wav", "pcm_s16le"),
}


def write_pcm(path, x):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(x, out_path):
    ext = os.path.splitext(out_path)[1]
    args = FORMATS[ext][0]
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.wav")
        write_pcm(src, x)
        cmd = ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", src,
               "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact"] + args + [out_path]
        subprocess.run(cmd, check=True)


def all_sounds():
    """File name -> signal of every effect (the piano notes are notes.py's)."""
    out = {}
    cache = {}
    for name, fn in EFFECTS.items():
        if fn not in cache:
            cache[fn] = fn()
        out[name] = cache[fn]
    return out
