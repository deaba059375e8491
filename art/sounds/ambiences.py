"""Recipes of the stadium ambiences: stereo beds that loop without a seam.

Every event is placed with wrap_into, so what runs past the end continues at the start, and slow
layers (wind, waves, murmur) are built a little longer and folded with synth.seamless.
"""

import math

import numpy as np

from synth import (RATE, bandpass, bell, envelope, exp_decay, lowpass, mix, n, noise, pan, rng_for, seamless,
                   sox_layer, tone, wrap_into)

LENGTH = 24.0
FOLD = 3.0


def slow_wave(count, rng, speed, depth):
    """A smooth random gain between 1 - depth and 1, for swells (computed every 32 samples), as an array."""
    points = [rng.uniform(1 - depth, 1) for _ in range(int(LENGTH * speed * 1.3) + 4)]
    step = 32
    x = np.arange(count // step + 1) * step / RATE * speed
    k = x.astype(np.int64)
    f = x - k
    f = f * f * (3 - 2 * f)
    points = np.array(points)
    ctrl = points[k] * (1 - f) + points[k + 1] * f
    return np.repeat(ctrl, step)[:count]


def _arrays(*signals):
    """The signals as arrays cut to the shortest, as zip would pair them."""
    m = min(len(s) for s in signals)
    return [np.asarray(s, dtype=np.float64)[:m] for s in signals]


def bed(rng, color, low, high, speed=0.25, depth=0.5, width=0.3):
    """A folded stereo noise bed between two cut-offs with slow swells."""
    length = LENGTH + FOLD
    chans = []
    for _ in range(2):
        s = sox_layer(length, rng, ["sinc", "%d-%d" % (low, high)], color)
        w = slow_wave(len(s), rng, speed, depth)
        a, b = _arrays(s, w)
        chans.append(a * b)
    # keep the two sides related so the bed has a centre
    a, b = _arrays(*chans)
    return seamless([a * (1 - width) + b * width, b * (1 - width) + a * width], LENGTH, FOLD)


def wind(rng, center, q=3.0, speed=0.15, howl=0.0):
    """Wind: two whistling bands that take turns, under a slow gust envelope."""
    length = LENGTH + FOLD
    count = n(length)
    low = sox_layer(length, rng, ["band", int(center * 0.7), int(center * 0.7 / q)])
    high = sox_layer(length, rng, ["band", int(center * (1.2 + howl)), int(center / q)])
    turn = slow_wave(count, rng, speed, 1.0)
    gust = slow_wave(count, rng, speed * 2, 0.7)
    a, b, t, g = _arrays(low, high, turn, gust)
    mono = (a * t + b * (1 - t)) * g
    other = (a * (1 - t) + b * t) * g
    return seamless([mono * 0.8 + other * 0.2, other * 0.8 + mono * 0.2], LENGTH, FOLD)


def murmur(rng, voices=10, pitch=180, level=1.0, excited=0.0):
    """A distant crowd: many voices on changing vowels, syllable by syllable."""
    length = LENGTH + FOLD
    count = n(length)
    left, right = np.zeros(count), np.zeros(count)
    vowels = [(700, 1200), (500, 1700), (400, 800), (300, 2200), (600, 1000)]
    for v in range(voices):
        f0 = pitch * rng.uniform(0.75, 1.5)
        f1, f2 = vowels[v % len(vowels)]
        syllables = ["tremolo", "%.2f" % rng.uniform(2.5, 4.5), "%d" % rng.randint(60, 95)]
        breath = sox_layer(length, rng, ["band", f1, f1 // 2, "band", f2, f2 // 3] + syllables, "white")
        voiced = sox_layer(length, rng, ["band", f1, f1 // 3, "lowpass", 2500] + syllables,
                           source=["sawtooth", "%.1f" % f0])
        swell = slow_wave(count, rng, 0.2, 0.7 + excited * 0.2)
        ga = (rng.uniform(-0.9, 0.9) + 1) * math.pi / 4
        cl, cr = math.cos(ga), math.sin(ga)
        a, b, w = _arrays(breath, voiced, swell)
        x = (a * 0.6 + b * 0.4) * w
        m = min(len(left), len(x))
        left, right = left[:m] + x[:m] * cl, right[:m] + x[:m] * cr
    k = level / voices * 3
    return seamless([left * k, right * k], LENGTH, FOLD)


def chirp(rng, f, length, up=True):
    a, b = (f, f * rng.uniform(1.3, 1.8)) if up else (f * 1.5, f)
    return envelope(tone(a, length, glide_to=b), 0.005, 0, 1, length * 0.5)


def bird_call(rng, kind):
    f = rng.uniform(2500, 4200)
    if kind == 0:  # a trill
        return mix(*[(chirp(rng, f * rng.uniform(0.95, 1.05), 0.05), 0.6, k * 0.07) for k in range(rng.randint(4, 8))])
    if kind == 1:  # two-note call
        return mix((chirp(rng, f, 0.12, False), 0.6), (chirp(rng, f * 0.8, 0.18, False), 0.6, 0.18))
    return mix(*[(chirp(rng, f * (1 + 0.1 * k), 0.08), 0.5, k * 0.11) for k in range(3)])


def events(rng, maker, count, gain, spread=0.9, min_gap=0.0):
    parts = []
    t = rng.uniform(0, LENGTH / count)
    for _ in range(count):
        parts.append((pan(maker(), rng.uniform(-spread, spread)), gain * rng.uniform(0.6, 1.0), t % LENGTH))
        t += max(min_gap, rng.uniform(0.5, 1.5) * LENGTH / count)
    return parts


def as_part(stereo_sig, g=1.0):
    return (stereo_sig, g, 0.0)


def waves(rng):
    """Surf: swells every few seconds that break and pull back."""
    length = LENGTH + FOLD
    s = sox_layer(length, rng, ["lowpass", 2500])
    count = len(s)
    period = LENGTH / 4  # four waves, so the loop keeps their rhythm
    ph = ((np.arange(count) / RATE) % period) / period
    rise = np.sin(math.pi * np.minimum(1.0, ph / 0.35))
    fall = np.exp(-(ph - 0.35) * 4)
    g = np.where(ph < 0.35, rise, fall) * 0.9 + 0.1
    out = (np.asarray(s, dtype=np.float64) * g).tolist()
    return seamless([out, out[n(0.35):] + out[: n(0.35)]], LENGTH, FOLD)


def gull(rng):
    f = rng.uniform(900, 1300)
    a = envelope(bandpass(tone(f, 0.35, "saw", glide_to=f * 1.4, vibrato=0.03, vib_rate=12), 1800, 2), 0.02, 0, 1, 0.2)
    b = envelope(bandpass(tone(f * 1.3, 0.25, "saw", glide_to=f * 0.9), 1800, 2), 0.02, 0, 1, 0.15)
    return mix((a, 0.8), (b, 0.6, 0.4))


def cicadas(rng):
    length = LENGTH + FOLD
    s = sox_layer(length, rng, ["band", 5200, 900], "white")
    rate = 45.0
    i = np.arange(len(s))
    out = (np.asarray(s, dtype=np.float64) * (0.5 + 0.5 * np.sin(2 * math.pi * rate * i / RATE)) ** 3
           * (0.6 + 0.4 * np.sin(2 * math.pi * 0.12 * i / RATE))).tolist()
    return seamless([out, out[n(0.013):] + out[: n(0.013)]], LENGTH, FOLD)


def crackle(rng, density):
    parts = []
    for _ in range(int(density * LENGTH)):
        c = exp_decay(bandpass(noise(0.01, rng), rng.uniform(1800, 5000), 1.5), 500)
        parts.append((pan(c, rng.uniform(-0.8, 0.8)), rng.uniform(0.2, 1.0), rng.uniform(0, LENGTH)))
    return parts


def far_bell(rng, f):
    return lowpass(bell(f, 4.0, decay=0.8), 2500)


def drum_hit(rng, f):
    return exp_decay(tone(f, 0.5, glide_to=f * 0.6), 7)


# Second ambiences of the same places, heard during the playback: the same recipe, other events.
SAME_PLACE = {"amb_beach": "amb_plage", "amb_city": "amb_statium_albrecy_01", "amb_desert": "amb_mexico",
              "amb_festival": "amb_st_candelis", "amb_forest": "amb_verdell", "amb_wind_snow": "amb_norrast"}


def chip_blip(rng):
    """A short square-wave blip of a game console."""
    from synth import tone as osc
    f = rng.choice([523.25, 659.25, 783.99, 1046.5, 1318.5])
    steps = [osc(f * r, 0.05, "pulse25") for r in rng.choice([(1, 1.5), (1, 1.25, 1.5), (2, 1.5, 1)])]
    return envelope([v for s in steps for v in s], 0.002, 0, 1, 0.03)


def crush(channels, levels=12, hold=5):
    """Few levels and a held sample rate: the sound of an old console."""
    out = []
    for ch in channels:
        held = np.round(np.asarray(ch, dtype=np.float64)[::hold] * levels) / levels
        out.append(np.repeat(held, hold)[:len(ch)].tolist())
    return out


def recipe(name):
    rng = rng_for(name)
    name = SAME_PLACE.get(name, name)
    if name == "amb_pixel":
        # The pixel world: a crushed crowd, a humming console, blips in the air.
        crowd = crush(murmur(rng, 8, 200, 1.0), 16, 4)
        hum = seamless([sox_layer(LENGTH + FOLD, rng, ["sinc", "60-400"], "brown")] * 2, LENGTH, FOLD)
        return wrap_into(LENGTH, as_part(crowd, 0.8), as_part(hum, 0.25), *events(rng, lambda: chip_blip(rng), 16, 0.05))
    if name == "amb_hill":
        # A farmstead on a hill: soft wind, birds, a village crowd far off, a cowbell now and then.
        return wrap_into(LENGTH, as_part(bed(rng, "pink", 80, 900, 0.2, 0.6), 0.6),
                         as_part(murmur(rng, 8, 170, 0.5), 0.9),
                         *events(rng, lambda: bird_call(rng, rng.randrange(3)), 14, 0.08),
                         *events(rng, lambda: lowpass(bell(rng.uniform(600, 700), 1.5, decay=2.5), 2000), 3, 0.05))
    if name == "amb_stadium_grimhold":
        # A grim stone hold: deep wind, a big restless crowd, war drums and chains in the distance.
        drums = []
        beat = LENGTH / 32
        for k in range(32):
            if k % 4 in (0, 3) or k % 8 == 6:
                drums.append((pan(drum_hit(rng, 70 if k % 4 == 0 else 90), 0.0), 0.22 if k % 4 == 0 else 0.14, k * beat))
        chains = [(pan(mix(*[(exp_decay(bandpass(noise(0.03, rng), 3500, 3), 90), 0.5, j * 0.05) for j in range(5)]),
                       rng.uniform(-0.8, 0.8)), 0.06, rng.uniform(0, LENGTH)) for _ in range(5)]
        return wrap_into(LENGTH, as_part(wind(rng, 300, 4, 0.1, 0.4), 0.35), as_part(murmur(rng, 14, 140, 1.0, 0.6), 1.0),
                         *drums, *chains)
    if name == "amb_plage":
        # A beach: surf, gulls, a light crowd under parasols.
        return wrap_into(LENGTH, as_part(waves(rng), 0.8), as_part(murmur(rng, 6, 190, 0.4), 0.6),
                         *events(rng, lambda: gull(rng), 6, 0.1))
    if name == "amb_statium_albrecy_01":
        # The white city's stadium: a large crowd, cheers rising and falling, bells from the towers.
        return wrap_into(LENGTH, as_part(murmur(rng, 16, 175, 1.0, 1.0), 1.0), as_part(bed(rng, "pink", 200, 2500, 0.3, 0.7), 0.25),
                         *events(rng, lambda: far_bell(rng, rng.choice([392, 523.25, 659.25])), 4, 0.06))
    if name == "amb_norrast":
        # The frozen north: a whistling wind, gusts, ice creaking, a small hardy crowd.
        creaks = [(pan(envelope(bandpass(tone(rng.uniform(60, 120), 0.6, "saw", glide_to=rng.uniform(80, 200)), 900, 3),
                                0.05, 0, 1, 0.3), rng.uniform(-0.7, 0.7)), 0.08, rng.uniform(0, LENGTH)) for _ in range(4)]
        return wrap_into(LENGTH, as_part(wind(rng, 900, 8, 0.2, 0.8), 0.5), as_part(bed(rng, "pink", 60, 600, 0.3, 0.8), 0.6),
                         as_part(murmur(rng, 6, 150, 0.35), 0.6), *creaks)
    if name == "amb_mexico":
        # The desert mesa: dry wind, cicadas, a hawk's cry, a sunbaked crowd.
        def hawk():
            f = rng.uniform(1800, 2300)
            return envelope(bandpass(tone(f, 1.0, "saw", glide_to=f * 0.6, vibrato=0.02, vib_rate=20), 2200, 3), 0.05, 0, 1, 0.6)
        return wrap_into(LENGTH, as_part(bed(rng, "pink", 150, 1500, 0.15, 0.7), 0.4), as_part(cicadas(rng), 0.35),
                         as_part(murmur(rng, 8, 180, 0.5), 0.7), *events(rng, hawk, 2, 0.09))
    if name == "amb_verdell":
        # The forest: leaves in the wind, many birds, a woodpecker, a brook.
        def woodpecker():
            return mix(*[(exp_decay(bandpass(noise(0.02, rng), 1600, 3), 200), 0.6, k * 0.055) for k in range(10)])
        brook = bed(rng, "white", 1500, 6000, 1.5, 0.5, 0.4)
        return wrap_into(LENGTH, as_part(bed(rng, "pink", 400, 4000, 0.4, 0.8), 0.3), as_part(brook, 0.25),
                         *events(rng, lambda: bird_call(rng, rng.randrange(3)), 26, 0.09),
                         *events(rng, woodpecker, 2, 0.06), as_part(murmur(rng, 5, 180, 0.3), 0.5))
    if name == "amb_st_candelis":
        # The candle-lit festival: flames crackling, a festive crowd, chimes in the night air.
        chimes = events(rng, lambda: bell(rng.choice([1046.5, 1318.5, 1568, 2093]), 2.0, decay=2.5), 9, 0.04)
        return wrap_into(LENGTH, as_part(bed(rng, "brown", 40, 500, 0.5, 0.5), 0.35), *crackle(rng, 18),
                         as_part(murmur(rng, 12, 190, 0.9, 0.4), 0.9), *chimes)
    raise KeyError(name)
