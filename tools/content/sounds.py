"""The game's sound effects and its one ambient loop, synthesized and shipped as mono Ogg Vorbis files.

Every sound comes from fixed formulas and a seeded noise source, and the encoder gets a fixed stream serial,
so the files are the same on every build. Encoding needs oggenc (Debian's vorbis-tools).
"""
import math
import os
import random
import shutil
import struct
import subprocess
import wave

RATE = 22050
# oggenc's quality scale. At 6 every octave band that carries sound stays within 0.6 dB of the synthesized
# samples and the set gzips to about 125 KB (as WAV: 830 KB); at 4 the bands above 4 kHz rise by up to 1.7 dB,
# for 26 KB less.
QUALITY = 6


def _env(t, attack, decay):
    """A fast rise and an exponential fall (decay: seconds to fall to about a third)."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


class _Lowpass:
    """A one-pole low-pass filter; the cutoff may change per sample."""

    def __init__(self):
        self.y = 0.0

    def __call__(self, x, cutoff):
        a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        self.y += a * (x - self.y)
        return self.y


def _frames(seconds):
    return range(int(seconds * RATE))


def fire():
    # The mortar's thump: a falling low sine with a short burst of filtered noise for the blast of the charge.
    rnd = random.Random(11)
    lp = _Lowpass()
    out, phase = [], 0.0
    for i in _frames(0.7):
        t = i / RATE
        phase += 2 * math.pi * (45 + 95 * math.exp(-t / 0.06)) / RATE
        boom = math.sin(phase) * _env(t, 0.004, 0.16)
        crack = lp(rnd.uniform(-1, 1), 2400 * math.exp(-t / 0.05) + 200) * _env(t, 0.001, 0.05) * 2.2
        out.append(0.75 * boom + 0.5 * crack)
    return out


def whistle():
    # The shell in flight: a thin tone whose pitch falls over the flight, with a little flutter and air.
    rnd = random.Random(12)
    lp = _Lowpass()
    out, phase, seconds = [], 0.0, 5.0
    for i in _frames(seconds):
        t = i / RATE
        f = 1500 - 850 * (t / seconds) ** 1.2 + 12 * math.sin(2 * math.pi * 6.5 * t)
        phase += 2 * math.pi * f / RATE
        level = min(1.0, t / 0.6) * min(1.0, (seconds - t) / 0.15)
        out.append(level * (0.3 * math.sin(phase) + 0.08 * lp(rnd.uniform(-1, 1), 3000)))
    return out


def explosion():
    # The impact: the loudest sound, loudest at its very start, with a rumble that rolls off.
    rnd = random.Random(13)
    lp, lp2 = _Lowpass(), _Lowpass()
    out, phase = [], 0.0
    for i in _frames(2.0):
        t = i / RATE
        noise = rnd.uniform(-1, 1)
        bright = lp(noise, 5000 * math.exp(-t / 0.12) + 300) * _env(t, 0.002, 0.12) * 1.6
        rumble = lp2(noise, 260) * _env(t, 0.01, 0.55) * 4.0
        phase += 2 * math.pi * (38 + 50 * math.exp(-t / 0.1)) / RATE
        boom = math.sin(phase) * _env(t, 0.003, 0.3)
        out.append(0.55 * bright + 0.45 * rumble + 0.5 * boom)
    return out


def _tone(freqs, seconds, attack=0.005, decay=0.2, harmonics=(1.0, 0.3, 0.12), gap=0.0, sustain=None):
    """Notes one after another (each `gap` seconds after the last), every one a soft bell-like tone."""
    out = [0.0] * int((seconds + gap * (len(freqs) - 1)) * RATE)
    for n, f in enumerate(freqs):
        start = int(n * gap * RATE)
        for i in _frames(seconds):
            t = i / RATE
            e = _env(t, attack, decay) if sustain is None else min(1.0, t / attack) * min(1.0, (seconds - t) / sustain)
            v = sum(a * math.sin(2 * math.pi * f * (k + 1) * t) for k, a in enumerate(harmonics))
            if start + i < len(out):
                out[start + i] += e * v
    return out


def click():
    return [0.45 * v for v in _tone([1800], 0.05, 0.001, 0.012, (1.0, 0.2))]


def tick():
    return [0.25 * v for v in _tone([3200], 0.025, 0.0005, 0.005, (1.0,))]


def purchase():
    # Two bright coin notes.
    return [0.3 * v for v in _tone([988, 1319], 0.35, 0.003, 0.12, gap=0.08)]


def upgrade():
    # A rising arpeggio.
    return [0.25 * v for v in _tone([523, 659, 784, 1047], 0.45, 0.005, 0.18, gap=0.09)]


def win():
    # A major fanfare that settles on a held chord.
    notes = _tone([523, 659, 784], 0.4, 0.01, 0.25, gap=0.14)
    chord = _tone([1047, 784, 659], 1.2, 0.02, None, sustain=0.6)
    start = int(0.42 * RATE)
    out = notes + [0.0] * max(0, start + len(chord) - len(notes))
    for i, v in enumerate(chord):
        out[start + i] += 0.6 * v
    return [0.2 * v for v in out]


def loss():
    # Three falling minor notes, the last sagging in pitch.
    out = _tone([392, 311], 0.45, 0.01, 0.3, gap=0.3)
    last, phase = [], 0.0
    for i in _frames(1.2):
        t = i / RATE
        phase += 2 * math.pi * 262 * (1 - 0.06 * t) / RATE
        last.append(min(1.0, t / 0.02) * math.exp(-t / 0.5) * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    start = int(0.6 * RATE)
    out += [0.0] * max(0, start + len(last) - len(out))
    for i, v in enumerate(last):
        out[start + i] += v
    return [0.25 * v for v in out]


def ambient():
    # Wind over the field: slowly breathing filtered noise. The tail is crossfaded into the head so it loops.
    rnd = random.Random(14)
    lp, lp2 = _Lowpass(), _Lowpass()
    seconds, fade = 8.0, 1.0
    n, m = int(seconds * RATE), int(fade * RATE)
    raw = []
    for i in range(n + m):
        t = i / RATE
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * t / seconds) * math.sin(2 * math.pi * 3 * t / seconds + 1)
        cutoff = 350 + 250 * swell
        raw.append(lp2(lp(rnd.uniform(-1, 1), cutoff), cutoff) * swell * 3.0)
    out = raw[:n]
    for i in range(m):
        w = i / m
        out[i] = raw[n + i] * (1 - w) + raw[i] * w
    return [0.5 * v for v in out]


def _peak(make, level):
    def made():
        out = make()
        top = max(abs(v) for v in out)
        return [v * level / top for v in out]
    return made


SOUNDS = {"fire": _peak(fire, 0.7), "explosion": _peak(explosion, 0.95), "whistle": whistle, "click": click, "tick": tick,
          "purchase": purchase, "upgrade": upgrade, "win": win, "loss": loss, "ambient": ambient}


def source(name, volume=1.0, spatial=False, play_on_enable=False, loop=False, min_distance=None):
    """An AudioSource component playing one of these sounds."""
    c = {"type": "AudioSource", "clip": clip(name), "volume": volume}
    if spatial:
        c["spatial"] = True
    if play_on_enable:
        c["playOnEnable"] = True
    if loop:
        c["loop"] = True
    if min_distance is not None:
        c["minDistance"] = min_distance
    return c


def clip(name):
    """The data path of one of these sounds."""
    return "audio/%s.ogg" % name


CLICK = clip("click")


def preload():
    """Decodes every clip in the game scene's first frames, one a frame, ahead of its first play."""
    return {"type": "AudioPreload", "clips": [clip(name) for name in SOUNDS]}


def pcm16(samples):
    return b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)


def write_wav(path, samples):
    """The synthesized samples as they are, for listening to or comparing with the shipped clip."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm16(samples))


def write_ogg(path, samples):
    if not shutil.which("oggenc"):
        raise SystemExit("tools/content/sounds.py: oggenc is missing (Debian's vorbis-tools; scripts/install-deps)")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Raw 16-bit little-endian PCM on stdin; the fixed serial keeps the output byte for byte the same.
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", "--raw-rate=%d" % RATE,
                    "--raw-endianness=0", "--quality=%d" % QUALITY, "--serial=1", "--output=" + path, "-"],
                   input=pcm16(samples), check=True)


def build(writer):
    for name, make in SOUNDS.items():
        rel = clip(name)
        write_ogg(os.path.join(writer.data_dir, rel), make())
        writer.written.append(rel)
