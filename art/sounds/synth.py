"""Small synthesis kit for the game's sound effects and ambiences.

Signals are lists of floats at RATE samples a second, mono unless a function says otherwise. The
sample loops run as array operations, in the order the plain loops would take, so that a sound
comes out the same to the bit; only the recursive filters step sample by sample.
"""

import itertools
import math
import operator
import random
import wave

import numpy as np

RATE = 44100
TAU = 2 * math.pi


def n(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n(seconds)


# ---- sources

def _index(count):
    return np.arange(count, dtype=np.float64)


def tone(freq, seconds, shape="sine", phase=0.0, vibrato=0.0, vib_rate=5.0, glide_to=None):
    """An oscillator; freq may glide exponentially to glide_to over the length."""
    count = n(seconds)
    i = _index(count)
    f = np.full(count, float(freq))
    if glide_to is not None:
        f = freq * (glide_to / freq) ** (i / max(1, count - 1))
    if vibrato:
        f = f * (1 + vibrato * np.sin(TAU * vib_rate * i / RATE))
    # the running phase, summed one sample after another as an oscillator does
    ph = np.cumsum(np.concatenate(([phase], f / RATE)))[1:]
    p = ph % 1.0
    if shape == "sine":
        v = np.sin(TAU * p)
    elif shape == "square":
        v = np.where(p < 0.5, 1.0, -1.0)
    elif shape == "pulse25":
        v = np.where(p < 0.25, 1.0, -1.0)
    elif shape == "saw":
        v = 2 * p - 1
    elif shape == "triangle":
        v = 4 * np.abs(p - 0.5) - 1
    else:
        raise ValueError(shape)
    return v.tolist()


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
    out = np.zeros(n(seconds))
    t = _index(len(out)) / RATE
    for ratio, amp in partials:
        f = freq * ratio
        if f > RATE / 2.2:
            continue
        d = decay * (1 + ratio * 0.6)
        out += amp * np.sin(TAU * f * t) * np.exp(-d * t)
    return out.tolist()


# ---- shaping

def envelope(sig, attack=0.005, decay=0.0, sustain=1.0, release=0.05, hold=None):
    """Attack, decay to sustain, hold, release. Without hold, release ends the signal."""
    total = len(sig)
    a, d, r = n(attack), n(decay), n(release)
    h = total - a - d - r if hold is None else n(hold)
    i = np.arange(total)
    with np.errstate(all="ignore"):
        g = np.select([i < a, i < a + d, i < a + d + h, i < a + d + h + r],
                      [i / max(1, a), 1 - (1 - sustain) * (i - a) / max(1, d), np.full(total, float(sustain)),
                       sustain * (1 - (i - a - d - h) / max(1, r))], 0.0)
    return (np.asarray(sig, dtype=np.float64) * g).tolist()


def exp_decay(sig, rate, attack=0.002):
    a = n(attack)
    i = np.arange(len(sig))
    return (np.asarray(sig, dtype=np.float64) * np.minimum(1.0, i / max(1, a)) * np.exp(-rate * i / RATE)).tolist()


def lowpass(sig, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may sweep linearly to cutoff_end."""
    count = len(sig)
    if cutoff_end is None:
        c = np.full(count, float(cutoff))
    else:
        c = cutoff + (cutoff_end - cutoff) * np.arange(count) / max(1, count - 1)
    ks = (1 - np.exp(-TAU * c / RATE)).tolist()
    out, y = [0.0] * count, 0.0
    for i, (x, k) in enumerate(zip(sig, ks)):
        y += k * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return (np.asarray(sig, dtype=np.float64) - np.asarray(low)).tolist()


def bandpass(sig, center, q=2.0, center_end=None):
    """A biquad band-pass (constant peak gain); the centre may sweep to center_end."""
    count = len(sig)
    if center_end is None:
        f = np.full(count, float(center))
    else:
        f = center * (center_end / center) ** (np.arange(count) / max(1, count - 1))
    w = TAU * np.minimum(f, RATE * 0.45) / RATE
    alpha = np.sin(w) / (2 * q)
    a1s = (-2 * np.cos(w)).tolist()
    a0s = (1 + alpha).tolist()
    a2s = (1 - alpha).tolist()
    alphas = alpha.tolist()
    out = [0.0] * count
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(sig):
        b0 = alphas[i]
        y = (b0 * x + -b0 * x2 - a1s[i] * y1 - a2s[i] * y2) / a0s[i]
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def drive(sig, amount):
    """Soft saturation for grit and weight (the library's own tanh, as the plain loop had it)."""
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
    out = np.zeros(length)
    for sig, gain, st in items:
        out[st:st + len(sig)] += np.asarray(sig, dtype=np.float64) * gain
    return out.tolist()


def gain(sig, g):
    return (np.asarray(sig, dtype=np.float64) * g).tolist()


def echo(sig, delay, feedback, repeats=4, damp=2000):
    out = np.concatenate((np.asarray(sig, dtype=np.float64), np.zeros(n(delay * repeats))))
    tap = list(sig)
    for r in range(1, repeats + 1):
        tap = lowpass(tap, damp)
        off = n(delay * r)
        g = feedback ** r
        out[off:off + len(tap)] += np.asarray(tap) * g
    return out.tolist()


def reverse(sig):
    return sig[::-1]


def fade_out(sig, seconds):
    k = n(seconds)
    out = np.array(sig, dtype=np.float64)
    start = max(0, len(out) - k)
    out[start:] *= (len(out) - np.arange(start, len(out))) / k
    return out.tolist()


def fade_in(sig, seconds):
    k = n(seconds)
    out = np.array(sig, dtype=np.float64)
    end = min(k, len(out))
    out[:end] *= np.arange(end) / k
    return out.tolist()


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
    v = np.asarray(sig, dtype=np.float64)
    return [(v * math.cos(a)).tolist(), (v * math.sin(a)).tolist()]


def mix_stereo(length, *parts):
    """Places (stereo_signal, gain, start_seconds) into a stereo bed of the given length."""
    total = n(length)
    out = [np.zeros(total), np.zeros(total)]
    for sig, g, start in parts:
        st = n(start)
        for c in range(2):
            src = np.asarray(sig[c], dtype=np.float64)[:max(0, total - st)]
            out[c][st:st + len(src)] += src * g
    return [ch.tolist() for ch in out]


def wrap_into(length, *parts):
    """Like mix_stereo, but what runs past the end wraps to the start: the bed loops seamlessly."""
    total = n(length)
    out = [np.zeros(total), np.zeros(total)]
    for sig, g, start in parts:
        st = n(start)
        for c in range(2):
            src = np.asarray(sig[c], dtype=np.float64) * g
            # one lap of the bed at a time, so that sums meet in the order the samples come
            for lap in range(0, len(src), total):
                piece = src[lap:lap + total]
                where = (st + lap + np.arange(len(piece))) % total
                out[c][where] += piece
    return [ch.tolist() for ch in out]


def seamless(sig, loop_seconds, cross_seconds):
    """Folds the tail past loop_seconds into the head with an equal-power fade: a seamless loop."""
    total, cross = n(loop_seconds), n(cross_seconds)
    t = np.arange(cross) / cross
    fade_up, fade_down = np.sin(t * math.pi / 2), np.cos(t * math.pi / 2)
    out = []
    for ch in sig:
        ch = np.concatenate((np.asarray(ch, dtype=np.float64), np.zeros(max(0, total + cross - len(ch)))))
        body = ch[:total].copy()
        body[:cross] = body[:cross] * fade_up + ch[total:total + cross] * fade_down
        out.append(body.tolist())
    return out


def rms(channels):
    # summed one sample after another, as the level of a rebuilt sound must not move
    total = sum(itertools.chain.from_iterable(map(operator.mul, ch, ch) for ch in _lists(channels)))
    count = sum(len(ch) for ch in channels)
    return math.sqrt(total / max(1, count))


def _lists(channels):
    return [ch.tolist() if isinstance(ch, np.ndarray) else ch for ch in channels]


def peak(channels):
    return max((float(np.max(np.abs(ch))) for ch in channels if len(ch)), default=0.0)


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
        v = np.asarray(ch, dtype=np.float64) * g
        a = np.abs(v)
        over = np.flatnonzero(a > knee)
        # the few samples over the knee take the library's own tanh, as the plain loop did
        bent = [knee + (ceiling - knee) * math.tanh((x - knee) / (ceiling - knee)) for x in a[over].tolist()]
        v[over] = np.copysign(bent, v[over])
        out.append(v)
    return out


def write_wav(path, channels):
    """Writes 16-bit PCM, one or two channels."""
    count = len(channels[0])
    data = np.stack([np.asarray(ch, dtype=np.float64)[:count] for ch in channels], axis=1)
    # round half to even, as Python's round does
    frames = np.clip(np.round(data * 32767), -32767, 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def read_wav(path):
    chans, rate = _read_wav_arrays(path)
    return [ch.tolist() for ch in chans], rate


def _read_wav_arrays(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, count = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2:
            raise ValueError("16-bit WAV expected: " + path)
        data = np.frombuffer(w.readframes(count), dtype="<i2").reshape(-1, ch) / 32768
    return [data[:, c] for c in range(ch)], rate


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
    """A mono layer as an array: a stretch of noise (or a sox synth source such as ["sawtooth", "180"])
    through sox effects. Each call takes noise from another place, so layers do not repeat one another."""
    import os
    import subprocess
    out = os.path.join(_tmpdir(), "layer%d.wav" % rng.randrange(1 << 30))
    if source is None:
        start = rng.uniform(0, _NOISE_SECONDS - seconds - 1)
        cmd = ["sox", "-V1", "-R", _noise_file(color), "-b", "16", out, "trim", "%.4f" % start, "%.4f" % seconds]
    else:
        cmd = ["sox", "-V1", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out, "synth", "%.4f" % seconds] + list(source)
    subprocess.run(cmd + [str(e) for e in effects] + ["gain", "-n", "-6"], check=True)
    chans, _ = _read_wav_arrays(out)
    os.remove(out)
    want = n(seconds)
    return np.concatenate((chans[0], np.zeros(want)))[:want]
