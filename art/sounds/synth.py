"""Small synthesis kit for the game's sound effects and ambiences (standard library only).

Signals are lists of floats at RATE samples a second, mono unless a function says otherwise.
"""

import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def n(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n(seconds)


# ---- sources

def tone(freq, seconds, shape="sine", phase=0.0, vibrato=0.0, vib_rate=5.0, glide_to=None):
    """An oscillator; freq may glide exponentially to glide_to over the length."""
    count = n(seconds)
    out = [0.0] * count
    ph = phase
    for i in range(count):
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** (i / max(1, count - 1))
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        ph += f / RATE
        p = ph % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "pulse25":
            v = 1.0 if p < 0.25 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:
            raise ValueError(shape)
        out[i] = v
    return out


def noise(seconds, rng, color="white"):
    count = n(seconds)
    if color == "white":
        return [rng.uniform(-1, 1) for _ in range(count)]
    if color == "brown":
        out, v = [0.0] * count, 0.0
        for i in range(count):
            v = (v + rng.uniform(-1, 1) * 0.06) * 0.995
            out[i] = v * 4
        return out
    if color == "pink":
        # Paul Kellet's economy filter
        b0 = b1 = b2 = 0.0
        out = [0.0] * count
        for i in range(count):
            w = rng.uniform(-1, 1)
            b0 = 0.99765 * b0 + w * 0.0990460
            b1 = 0.96300 * b1 + w * 0.2965164
            b2 = 0.57000 * b2 + w * 1.0526913
            out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.2
        return out
    raise ValueError(color)


def bell(freq, seconds, partials=((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12)), decay=3.0):
    """A struck metal: inharmonic partials, higher ones dying faster."""
    out = [0.0] * n(seconds)
    for ratio, amp in partials:
        f = freq * ratio
        if f > RATE / 2.2:
            continue
        d = decay * (1 + ratio * 0.6)
        for i in range(len(out)):
            t = i / RATE
            out[i] += amp * math.sin(TAU * f * t) * math.exp(-d * t)
    return out


# ---- shaping

def envelope(sig, attack=0.005, decay=0.0, sustain=1.0, release=0.05, hold=None):
    """Attack, decay to sustain, hold, release. Without hold, release ends the signal."""
    total = len(sig)
    a, d, r = n(attack), n(decay), n(release)
    h = total - a - d - r if hold is None else n(hold)
    out = list(sig)
    for i in range(total):
        if i < a:
            g = i / max(1, a)
        elif i < a + d:
            g = 1 - (1 - sustain) * (i - a) / max(1, d)
        elif i < a + d + h:
            g = sustain
        elif i < a + d + h + r:
            g = sustain * (1 - (i - a - d - h) / max(1, r))
        else:
            g = 0.0
        out[i] *= g
    return out


def exp_decay(sig, rate, attack=0.002):
    a = n(attack)
    return [v * (min(1.0, i / max(1, a))) * math.exp(-rate * i / RATE) for i, v in enumerate(sig)]


def lowpass(sig, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may sweep linearly to cutoff_end."""
    out, y = [0.0] * len(sig), 0.0
    count = len(sig)
    for i, x in enumerate(sig):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / max(1, count - 1)
        k = 1 - math.exp(-TAU * c / RATE)
        y += k * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [a - b for a, b in zip(sig, low)]


def bandpass(sig, center, q=2.0, center_end=None):
    """A biquad band-pass (constant peak gain); the centre may sweep to center_end."""
    out = [0.0] * len(sig)
    x1 = x2 = y1 = y2 = 0.0
    count = len(sig)
    for i, x in enumerate(sig):
        f = center if center_end is None else center * (center_end / center) ** (i / max(1, count - 1))
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def drive(sig, amount):
    """Soft saturation for grit and weight."""
    k = math.tanh(amount)
    return [math.tanh(v * amount) / k for v in sig]


def mix(*parts):
    """Sums (signal, gain, start_seconds) triples, or bare signals."""
    items = []
    for p in parts:
        if isinstance(p, tuple):
            sig, gain, start = (p + (0.0,))[:3] if len(p) == 2 else p
        else:
            sig, gain, start = p, 1.0, 0.0
        items.append((sig, gain, n(start)))
    length = max(len(s) + st for s, _, st in items) if items else 0
    out = [0.0] * length
    for sig, gain, st in items:
        for i, v in enumerate(sig):
            out[st + i] += v * gain
    return out


def gain(sig, g):
    return [v * g for v in sig]


def echo(sig, delay, feedback, repeats=4, damp=2000):
    out = list(sig) + [0.0] * n(delay * repeats)
    tap = list(sig)
    for r in range(1, repeats + 1):
        tap = lowpass(tap, damp)
        off = n(delay * r)
        g = feedback ** r
        for i, v in enumerate(tap):
            out[off + i] += v * g
    return out


def reverse(sig):
    return sig[::-1]


def fade_out(sig, seconds):
    k = n(seconds)
    out = list(sig)
    for i in range(max(0, len(out) - k), len(out)):
        out[i] *= (len(out) - i) / k
    return out


def fade_in(sig, seconds):
    k = n(seconds)
    out = list(sig)
    for i in range(min(k, len(out))):
        out[i] *= i / k
    return out


# ---- stereo, loops and levels

def stereo(left, right=None):
    right = left if right is None else right
    m = max(len(left), len(right))
    left = left + [0.0] * (m - len(left))
    right = right + [0.0] * (m - len(right))
    return [left, right]


def pan(sig, position):
    """position -1 (left) to 1 (right), constant power."""
    a = (position + 1) * math.pi / 4
    return [[v * math.cos(a) for v in sig], [v * math.sin(a) for v in sig]]


def mix_stereo(length, *parts):
    """Places (stereo_signal, gain, start_seconds) into a stereo bed of the given length."""
    out = [[0.0] * n(length), [0.0] * n(length)]
    for sig, g, start in parts:
        st = n(start)
        for c in range(2):
            dst, src = out[c], sig[c]
            for i, v in enumerate(src):
                j = st + i
                if j >= len(dst):
                    break
                dst[j] += v * g
    return out


def wrap_into(length, *parts):
    """Like mix_stereo, but what runs past the end wraps to the start: the bed loops seamlessly."""
    total = n(length)
    out = [[0.0] * total, [0.0] * total]
    for sig, g, start in parts:
        st = n(start)
        for c in range(2):
            dst, src = out[c], sig[c]
            for i, v in enumerate(src):
                dst[(st + i) % total] += v * g
    return out


def seamless(sig, loop_seconds, cross_seconds):
    """Folds the tail past loop_seconds into the head with an equal-power fade: a seamless loop."""
    total, cross = n(loop_seconds), n(cross_seconds)
    out = []
    for ch in sig:
        ch = ch + [0.0] * max(0, total + cross - len(ch))
        body = ch[:total]
        for i in range(cross):
            t = i / cross
            body[i] = body[i] * math.sin(t * math.pi / 2) + ch[total + i] * math.cos(t * math.pi / 2)
        out.append(body)
    return out


def rms(channels):
    total = sum(v * v for ch in channels for v in ch)
    count = sum(len(ch) for ch in channels)
    return math.sqrt(total / max(1, count))


def peak(channels):
    return max((abs(v) for ch in channels for v in ch), default=0.0)


def level(channels, target_dbfs, ceiling_dbfs=-2.0):
    """Scales to a target RMS, then limits peaks softly below the ceiling: even loudness, no clipping."""
    r = rms(channels)
    if r <= 0:
        raise ValueError("silent signal")
    g = 10 ** (target_dbfs / 20) / r
    ceiling = 10 ** (ceiling_dbfs / 20)
    knee = ceiling * 0.7
    out = []
    for ch in channels:
        res = []
        for v in ch:
            v *= g
            a = abs(v)
            if a > knee:
                a = knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee))
                v = math.copysign(a, v)
            res.append(v)
        out.append(res)
    return out


def write_wav(path, channels):
    """Writes 16-bit PCM, one or two channels."""
    frames = bytearray()
    count = len(channels[0])
    if len(channels) == 1:
        frames = struct.pack("<%dh" % count, *(max(-32767, min(32767, int(round(v * 32767)))) for v in channels[0]))
    else:
        left, right = channels
        inter = [0] * (2 * count)
        for i in range(count):
            inter[2 * i] = max(-32767, min(32767, int(round(left[i] * 32767))))
            inter[2 * i + 1] = max(-32767, min(32767, int(round(right[i] * 32767))))
        frames = struct.pack("<%dh" % (2 * count), *inter)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, count = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2:
            raise ValueError("16-bit WAV expected: " + path)
        data = struct.unpack("<%dh" % (count * ch), w.readframes(count))
    out = [[v / 32768 for v in data[c::ch]] for c in range(ch)]
    return out, rate


def rng_for(name):
    """A random source seeded by the sound's name, so that a rebuild gives the same file."""
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


# ---- long layers through sox, which filters in C

_TMP = None
_NOISE_SECONDS = 240


def _tmpdir():
    global _TMP
    if _TMP is None:
        import atexit
        import shutil
        import tempfile
        _TMP = tempfile.mkdtemp(prefix="brellum-sound-")
        atexit.register(shutil.rmtree, _TMP, True)
    return _TMP


def _noise_file(color):
    import os
    import subprocess
    path = os.path.join(_tmpdir(), color + ".wav")
    if not os.path.exists(path):
        kind = {"white": "whitenoise", "pink": "pinknoise", "brown": "brownnoise"}[color]
        subprocess.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", str(_NOISE_SECONDS), kind,
                        "gain", "-8"], check=True)
    return path


def sox_layer(seconds, rng, effects, color="pink", source=None):
    """A mono layer: a stretch of noise (or a sox synth source such as ["sawtooth", "180"]) through
    sox effects. Each call takes noise from another place, so layers do not repeat one another."""
    import os
    import subprocess
    out = os.path.join(_tmpdir(), "layer%d.wav" % rng.randrange(1 << 30))
    if source is None:
        start = rng.uniform(0, _NOISE_SECONDS - seconds - 1)
        cmd = ["sox", "-V1", "-R", _noise_file(color), "-b", "16", out, "trim", "%.4f" % start, "%.4f" % seconds]
    else:
        cmd = ["sox", "-V1", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out, "synth", "%.4f" % seconds] + list(source)
    subprocess.run(cmd + [str(e) for e in effects] + ["gain", "-n", "-6"], check=True)
    chans, _ = read_wav(out)
    os.remove(out)
    sig = chans[0]
    want = n(seconds)
    return (sig + [0.0] * want)[:want]
