"""Recipes of the short effects: interface, interactions, class orders, crowd reactions.

Each recipe takes the sound's name and returns mono or stereo channels (a list of one or two lists).
Families share a builder with parameters, so that variants differ in weight, pitch and length.
"""

import math

from synth import (RATE, bandpass, bell, drive, echo, envelope, exp_decay, fade_out, highpass, lowpass, mix, n,
                   noise, pan, reverse, rng_for, silence, tone)


def mono(sig):
    return [sig]


# ---- building blocks

def knock(freq, length, rng, body=1.0, click=0.5, drop=0.6):
    """A wooden knock: a pitched body that drops a little, and a click."""
    b = exp_decay(tone(freq, length, glide_to=freq * drop), 30 / length * 0.25)
    c = exp_decay(bandpass(noise(min(length, 0.03), rng), 2500, 1.5), 180)
    return mix((b, body), (c, click))


def whoosh(length, rng, low=500, high=3000, rise=True, q=1.2, color="pink"):
    sig = noise(length, rng, color)
    a, b = (low, high) if rise else (high, low)
    sig = bandpass(sig, a, q, center_end=b)
    shape = [math.sin(math.pi * (i / len(sig))) ** 1.5 for i in range(len(sig))]
    return [v * s * 2.5 for v, s in zip(sig, shape)]


def thump(freq, length, rng, weight=1.0):
    """A body hit: a low sine falling in pitch, with a muffled noise burst."""
    b = exp_decay(tone(freq, length, glide_to=freq * 0.45), 9 / length)
    m = exp_decay(lowpass(noise(length, rng), 900), 25 / length)
    return drive(mix((b, 1.0 * weight), (m, 0.7 * weight)), 1.6)


def smack(rng, bright=2600, length=0.08):
    return exp_decay(bandpass(noise(length, rng), bright, 1.2), 70)


def cloth(length, rng):
    return exp_decay(bandpass(noise(length, rng), 1800, 0.8), 12 / length)


def step(rng, freq=90, bright=1200):
    s = exp_decay(tone(freq * rng.uniform(0.9, 1.1), 0.09, glide_to=freq * 0.6), 45)
    g = exp_decay(bandpass(noise(0.07, rng), bright * rng.uniform(0.8, 1.25), 1.0), 60)
    return mix((s, 0.8), (g, 0.6))


def chord_bells(freqs, length, decay=3.0, spread=0.0):
    return mix(*[(bell(f, length, decay=decay), 1.0 / len(freqs), i * spread) for i, f in enumerate(freqs)])


def note(name):
    """A note name such as A4 or C#5 to its frequency."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440 * 2 ** ((midi - 69) / 12)


def pluck(freq, length, shape="triangle", decay=8.0, cutoff=4000):
    return exp_decay(lowpass(tone(freq, length, shape), cutoff), decay)


# ---- interface

def interface(name, rng):
    if name == "bouton_generique":
        return mono(mix((knock(1250, 0.09, rng, body=0.6, click=0.5, drop=0.8), 1.0),
                        (exp_decay(tone(2490, 0.05), 90), 0.15)))
    if name == "fleche_drop_02":
        return mono(mix((knock(340, 0.18, rng, body=1.0, click=0.4, drop=0.55), 1.0),
                        (exp_decay(tone(680, 0.08), 50), 0.2)))
    if name == "fleche_drop_03":
        buzz = exp_decay(lowpass(tone(130, 0.22, "square"), 700), 14)
        return mono(mix((knock(220, 0.12, rng, drop=0.7), 0.8), (knock(180, 0.14, rng, drop=0.7), 0.8, 0.09),
                        (buzz, 0.35, 0.02)))
    if name == "bouton_ok_fin_phase_tactique":
        # The brass gong that ends the planning phase.
        partials = ((1, 1.0), (1.48, 0.6), (1.99, 0.5), (2.51, 0.35), (3.17, 0.25), (4.03, 0.15), (5.2, 0.1))
        g = bell(98, 3.2, partials=partials, decay=0.9)
        mallet = exp_decay(lowpass(noise(0.05, rng), 1500), 80)
        shimmer = [v * (1 + 0.25 * math.sin(2 * math.pi * 4.5 * i / RATE)) for i, v in enumerate(g)]
        return mono(fade_out(mix((shimmer, 1.0), (mallet, 0.5)), 0.6))
    if name == "click_chat":
        return mono(exp_decay(tone(1100, 0.07, glide_to=1900), 55))
    if name == "invit_match":
        a = envelope(mix((tone(note("E5"), 0.25, "triangle"), 0.7), (tone(note("E6"), 0.25), 0.15)), 0.01, 0, 1, 0.1)
        b = envelope(mix((tone(note("A5"), 0.5, "triangle"), 0.7), (tone(note("A6"), 0.5), 0.15)), 0.01, 0, 1, 0.3)
        return mono(echo(mix((a, 1.0), (b, 1.0, 0.18)), 0.15, 0.3, 2))
    if name == "air_order_clicked":
        return mono(mix((whoosh(0.35, rng, 700, 5000, q=1.5), 0.5), (exp_decay(tone(note("E6"), 0.4), 9), 0.35, 0.12),
                        (exp_decay(tone(note("B6"), 0.3), 12), 0.2, 0.18)))
    if name == "earth_order_clicked":
        rumble = exp_decay(lowpass(noise(0.35, rng, "brown"), 400), 10)
        return mono(drive(mix((thump(95, 0.3, rng), 1.0), (rumble, 0.8), (smack(rng, 900, 0.05), 0.3)), 1.4))
    if name == "fire_order_clicked":
        base = whoosh(0.4, rng, 300, 1800, q=0.8)
        pops = silence(0.4)
        for _ in range(14):
            at = rng.randrange(0, len(pops) - 400)
            for i, v in enumerate(exp_decay(bandpass(noise(0.008, rng), 3500, 2), 400)):
                pops[at + i] += v * rng.uniform(0.5, 1.2)
        return mono(mix((base, 0.8), (pops, 0.7), (exp_decay(tone(180, 0.3, "saw", glide_to=420), 6), 0.1)))
    if name == "water_order_clicked":
        drop = lambda f: exp_decay(tone(f, 0.12, glide_to=f * 2.3), 35)
        return mono(mix((drop(520), 0.8), (drop(700), 0.6, 0.11), (lowpass(whoosh(0.3, rng, 400, 900), 1500), 0.3)))
    if name == "fleches_revelees":
        notes = ["C5", "E5", "G5", "C6"]
        return mono(mix(*[(bell(note(x), 0.8, decay=4.5), 0.5, i * 0.06) for i, x in enumerate(notes)],
                        (whoosh(0.3, rng, 2000, 6000), 0.2)))
    if name == "score_update":
        return mono(mix((bell(note("A5"), 0.9, decay=4), 0.6), (bell(note("E6"), 1.0, decay=4), 0.6, 0.12)))
    if name == "wrong":
        a = envelope(lowpass(tone(note("E3"), 0.2, "square"), 1400), 0.005, 0, 1, 0.03)
        b = envelope(lowpass(tone(note("C3"), 0.35, "square"), 1200), 0.005, 0, 1, 0.12)
        return mono(mix((a, 0.6), (b, 0.6, 0.2)))
    if name == "screenshot":
        clack = lambda f: mix((exp_decay(bandpass(noise(0.03, rng), f, 2), 150), 1.0),
                              (exp_decay(tone(f / 3, 0.03), 120), 0.4))
        return mono(mix((clack(3200), 0.9), (clack(2100), 0.8, 0.07), (whoosh(0.1, rng, 3000, 1500), 0.2, 0.02)))
    if name == "editeur_retour":
        # two wooden knocks stepping down: back out of the editor
        return mono(mix((knock(620, 0.1, rng, body=0.8, click=0.35, drop=0.75), 0.9),
                        (knock(410, 0.14, rng, body=0.9, click=0.25, drop=0.65), 0.9, 0.07)))
    if name == "editeur_valider":
        # a knock and a bright rising fifth: the character is settled
        a = envelope(mix((tone(note("G5"), 0.16, "triangle"), 0.7), (tone(note("G6"), 0.16), 0.12)), 0.004, 0, 1, 0.08)
        b = envelope(mix((tone(note("D6"), 0.34, "triangle"), 0.7), (tone(note("D7"), 0.34), 0.1)), 0.004, 0, 1, 0.22)
        return mono(mix((knock(900, 0.08, rng, body=0.5, click=0.6, drop=0.8), 0.7), (a, 0.6, 0.01), (b, 0.6, 0.09)))
    if name == "editeur_posture":
        # a page flicked over: the next pose
        flick = whoosh(0.12, rng, 1800, 5200, q=1.6)
        return mono(mix((flick, 0.6), (exp_decay(bandpass(noise(0.02, rng), 4200, 2), 200), 0.5, 0.09),
                        (exp_decay(tone(1480, 0.05), 70), 0.15, 0.09)))
    if name == "editeur_portrait":
        # a plucked pop that rises: a new figure steps up
        pop = exp_decay(tone(520, 0.14, "triangle", glide_to=980), 22)
        return mono(mix((pop, 0.8), (pluck(note("E6"), 0.25, decay=14), 0.35, 0.04),
                        (knock(1500, 0.05, rng, body=0.3, click=0.6, drop=0.9), 0.4)))
    if name == "palette_ouverte":
        # a cloth unrolled, with a rattle of wooden beads
        beads = silence(0.22)
        for i in range(5):
            at = int((0.03 + i * 0.035) * RATE)
            for j, v in enumerate(knock(1900 + i * 140, 0.03, rng, body=0.5, click=0.5, drop=0.9)):
                if at + j < len(beads):
                    beads[at + j] += v * (0.9 - i * 0.12)
        return mono(mix((whoosh(0.26, rng, 600, 2600, q=0.9), 0.45), (beads, 0.45)))
    if name == "palette_fermee":
        # the cloth falls back and the lid shuts
        return mono(mix((whoosh(0.14, rng, 2400, 700, rise=False, q=0.9), 0.35),
                        (knock(300, 0.16, rng, body=1.0, click=0.5, drop=0.6), 0.9, 0.1)))
    if name == "couleur_choisie":
        # a brush dabbed into paint: a wet blip
        dab = exp_decay(tone(380, 0.1, glide_to=900), 30)
        wet = exp_decay(bandpass(noise(0.06, rng), 1300, 3, center_end=2600), 45)
        return mono(mix((dab, 0.7), (wet, 0.5, 0.01), (exp_decay(tone(1800, 0.04), 90), 0.12, 0.03)))
    raise KeyError(name)


# ---- interactions

HITS = {
    # name: (pitch, weight, length, then)
    "dodge_ko_01": (110, 1.2, 0.35, "fall"),
    "dodge_stun_01": (150, 0.9, 0.25, "wobble"),
    "stun_run_01": (140, 0.9, 0.28, "wobble"),
    "stun_run_02": (125, 1.0, 0.3, "wobble"),
    "stun_run_03": (160, 0.8, 0.26, "wobble"),
    "stun_strike_01": (135, 1.1, 0.3, "slide"),
    "stun_shoot_01": (170, 0.9, 0.25, "shot"),
    "ko_back_run_01": (100, 1.3, 0.4, "fall"),
    "ko_back_run_02": (95, 1.35, 0.42, "fall"),
    "ko_back_strike_01": (105, 1.4, 0.4, "fall"),
    "ko_back_strike_02": (90, 1.45, 0.45, "fall"),
    "ko_back_strike_replace_01": (100, 1.4, 0.4, "slidefall"),
    "ko_back_shoot_01": (115, 1.3, 0.4, "shotfall"),
    "ko_front_run_01": (92, 1.3, 0.4, "faceplant"),
    "ko_front_run_02": (85, 1.4, 0.42, "faceplant"),
    "ko_front_run_03": (98, 1.3, 0.38, "faceplant"),
    "ko_front_run_04": (80, 1.5, 0.45, "faceplant"),
    "ko_front_strike_01": (88, 1.45, 0.42, "faceplant"),
    "ko_front_strike_02": (82, 1.5, 0.45, "faceplant"),
    "ko_front_strike_03": (95, 1.4, 0.4, "faceplant"),
    "ko_front_shoot_01": (100, 1.35, 0.4, "shotfall"),
    "ko_front_strike_replace_01": (86, 1.45, 0.42, "slidefall"),
}


def hit(name, rng):
    pitch, weight, length, then = HITS[name]
    parts = []
    start = 0.0
    if "run" in name:
        # running feet into the tackle
        for k in range(3):
            parts.append((step(rng), 0.35, k * 0.09))
        start = 0.27
    if then.startswith("shot"):
        parts.append((whoosh(0.22, rng, 900, 3500, q=1.6), 0.6, 0.0))
        start = 0.18
    impact = mix((thump(pitch, length, rng, weight), 1.0), (smack(rng, rng.uniform(2000, 3400)), 0.55 * weight),
                 (cloth(0.15, rng), 0.3))
    parts.append((impact, 1.0, start))
    tail = start + 0.12
    if then in ("fall", "slidefall", "shotfall"):
        # falls onto the back: a heavy thud, then a short bounce
        parts.append((thump(70, 0.35, rng, 1.1), 0.8, tail + 0.18))
        parts.append((thump(80, 0.2, rng, 0.6), 0.35, tail + 0.36))
    if then == "faceplant":
        parts.append((thump(60, 0.4, rng, 1.2), 0.9, tail + 0.14))
        parts.append((envelope(lowpass(noise(0.3, rng, "brown"), 500), 0.01, 0, 1, 0.2), 0.3, tail + 0.16))
    if then in ("slide", "slidefall"):
        parts.append((exp_decay(bandpass(noise(0.45, rng), 1200, 0.7, center_end=500), 5), 0.4, tail))
    if then == "wobble":
        daze = [v * 0.5 * (1 + math.sin(2 * math.pi * 7 * i / RATE)) for i, v in
                enumerate(exp_decay(tone(rng.uniform(1300, 1700), 0.6, "triangle", vibrato=0.04, vib_rate=7), 4))]
        parts.append((daze, 0.18, tail + 0.05))
    return mono(mix(*parts))


def dodge_anticipation(index, rng):
    low, high, length = [(400, 2500, 0.35), (600, 4200, 0.28), (300, 1800, 0.45)][index - 1]
    a = whoosh(length, rng, low, high, q=1.4)
    b = whoosh(length * 0.8, rng, high, low, q=1.4)
    return mono(mix((a, 0.8), (b, 0.5, length * 0.6)))


PASSES = {
    # name: (low, high, length, pan, ending)
    "frontpass_01": (500, 3800, 0.5, 0.0, None),
    "backpass_01": (350, 2400, 0.55, 0.0, "reverse"),
    "sidepass_01": (450, 3200, 0.5, -0.7, None),
    "sidepass_02": (450, 3200, 0.5, 0.7, None),
    "shortpass_01": (700, 2600, 0.25, 0.0, "pok"),
    "frontpass_stun_01": (500, 3800, 0.5, 0.0, "bonk"),
    "backpass_stun_01": (350, 2400, 0.55, 0.0, "bonk"),
    "sidepass_stun_01": (450, 3200, 0.5, 0.5, "bonk"),
    "shortpass_stun_01": (700, 2600, 0.25, 0.0, "bonk"),
    "frontpass_failed_01": (500, 3800, 0.5, 0.0, "fail"),
}


def throw(name, rng):
    low, high, length, position, ending = PASSES[name]
    grunt = exp_decay(bandpass(tone(140, 0.12, "saw", glide_to=110), 600, 1.5), 18)
    release = knock(420, 0.07, rng, body=0.5, click=0.8)
    air = whoosh(length, rng, low, high, q=1.8)
    if ending == "reverse":
        air = reverse(air)
    spin = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 14 * i / RATE)) for i, v in enumerate(air)]
    parts = [(grunt, 0.35, 0.0), (release, 0.6, 0.06), (spin, 0.9, 0.08)]
    if ending == "pok":
        parts.append((knock(520, 0.1, rng, drop=0.8), 0.6, 0.3))
    if ending == "bonk":
        parts.append((knock(300, 0.15, rng, drop=0.5), 0.8, length * 0.45))
        boing = exp_decay(tone(330, 0.5, "triangle", glide_to=140, vibrato=0.05, vib_rate=9), 5)
        parts.append((boing, 0.3, length * 0.5))
    if ending == "fail":
        parts.append((thump(120, 0.25, rng, 0.7), 0.6, length + 0.05))
        wah = exp_decay(lowpass(tone(220, 0.5, "saw", glide_to=150), 900, 400), 4)
        parts.append((wah, 0.25, length + 0.1))
    sig = mix(*parts)
    return pan(sig, position) if position else mono(sig)


def pickup(rng):
    grab = mix((cloth(0.12, rng), 0.6), (knock(260, 0.1, rng, body=0.7, click=0.3), 0.8))
    chime = exp_decay(tone(note("G5"), 0.3, "triangle", glide_to=note("D6")), 10)
    return mono(mix((grab, 1.0), (chime, 0.25, 0.07)))


def freeze(index, rng):
    base = [note(x) for x in (["E6", "B6"], ["D6", "A6"], ["F#6", "C#7"], ["C6", "G6"])[index - 1]]
    swell = reverse(chord_bells(base + [base[0] * 2], 1.0, decay=3.5))
    crack = exp_decay(highpass(noise(0.12, rng), 3000), 30)
    hold = exp_decay(mix(*[(tone(f, 0.9, vibrato=0.003, vib_rate=6), 0.3) for f in base]), 3)
    return mono(mix((swell, 0.7), (crack, 0.5, 0.98), (hold, 0.4, 1.0)))


def cutscene(name, rng):
    boom = lambda f, w: thump(f, 0.8, rng, w)
    if name == "cutscenes-illustration-brawl":
        parts = [(whoosh(0.4, rng, 300, 2000), 0.6, 0.0)]
        for k, t in enumerate([0.35, 0.5, 0.62, 0.8]):
            parts.append((mix((thump(120 - k * 10, 0.3, rng, 1.2), 1.0), (smack(rng), 0.5)), 0.8, t))
        parts.append((boom(60, 1.4), 0.8, 0.95))
        return mono(mix(*parts))
    if name == "cutscenes-illustration-esquive":
        return mono(mix((whoosh(0.6, rng, 300, 5000, q=1.6), 0.9), (whoosh(0.5, rng, 5000, 600, q=1.6), 0.7, 0.5),
                        (reverse(bell(note("A5"), 0.6, decay=4)), 0.3, 0.0), (bell(note("E6"), 1.0), 0.3, 0.6)))
    if name == "cutscenes-illustration-interception":
        return mono(mix((whoosh(0.5, rng, 600, 4000), 0.8), (thump(150, 0.3, rng, 1.0), 0.8, 0.45),
                        (cloth(0.2, rng), 0.5, 0.46), (chord_bells([note("D5"), note("A5"), note("D6")], 1.4), 0.5, 0.5)))
    if name == "cutscenes-illustration-passe":
        air = whoosh(1.1, rng, 300, 3000, q=2.0)
        spin = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 11 * i / RATE)) for i, v in enumerate(air)]
        return mono(mix((knock(420, 0.08, rng), 0.6), (spin, 1.0, 0.05), (reverse(bell(note("C6"), 0.5)), 0.2, 0.6)))
    if name == "cutscenes-illustration-receptionratee":
        boing = exp_decay(tone(400, 0.8, "triangle", glide_to=120, vibrato=0.07, vib_rate=10), 3)
        return mono(mix((whoosh(0.4, rng, 600, 3000), 0.6), (knock(300, 0.15, rng, drop=0.5), 0.9, 0.38),
                        (boing, 0.4, 0.42), (thump(100, 0.3, rng, 0.8), 0.5, 0.9)))
    if name == "cutscenes-illustration-touchdown":
        partials = ((1, 1.0), (1.48, 0.6), (1.99, 0.5), (2.51, 0.35), (3.17, 0.25))
        gong = bell(82, 2.5, partials=partials, decay=1.0)
        crash = fade_out(exp_decay(lowpass(highpass(noise(1.8, rng), 3000), 9000), 2.5), 0.8)
        return mono(fade_out(mix((boom(55, 1.6), 1.0), (gong, 0.7, 0.02), (crash, 0.2, 0.02),
                                 (chord_bells([note("C5"), note("E5"), note("G5"), note("C6")], 2.0, spread=0.05), 0.4, 0.1)),
                             0.5))
    if name == "cutscenes-illustration-tuto2":
        notes = ["G5", "C6", "E6", "G6", "E6"]
        return mono(mix(*[(pluck(note(x), 0.4, decay=9), 0.5, i * 0.09) for i, x in enumerate(notes)],
                        (whoosh(0.5, rng, 800, 3000), 0.3)))
    raise KeyError(name)


def crowd(name, rng):
    """Crowd reactions: many voices on vowel formants, with claps."""
    spec = {
        "reac_public_01": (1.8, [(700, 1100)], 0.6, 0.0, 230),    # an "ooh" of surprise
        "reac_public_02": (2.2, [(800, 1300), (600, 1000)], 0.9, 0.5, 260),  # a cheer
        "reac_public_03": (2.8, [(850, 1250), (650, 1700)], 1.0, 1.0, 280),  # a roar with applause
        "reac_mervoks": (1.8, [(1500, 2600)], 0.8, 0.3, 520),     # small critters squeaking with joy
        "reac_public_pixel": (2.0, [(800, 1300), (600, 1000)], 0.9, 0.6, 260),  # a console crowd (crushed below)
    }[name]
    length, vowels, swell, claps, pitch = spec
    left, right = silence(length), silence(length)
    voices = 14
    for v in range(voices):
        f0 = pitch * rng.uniform(0.7, 1.4)
        start = rng.uniform(0, 0.15)
        dur = length - start - rng.uniform(0, 0.3)
        src = tone(f0, dur, "saw", vibrato=0.02, vib_rate=rng.uniform(4, 7), glide_to=f0 * rng.uniform(0.85, 1.15))
        f1, f2 = vowels[v % len(vowels)]
        voice = mix((bandpass(src, f1, 5), 1.0), (bandpass(src, f2, 6), 0.6))
        voice = envelope(voice, 0.12 + rng.uniform(0, 0.15), 0, 1, dur * 0.55)
        p = rng.uniform(-0.8, 0.8)
        a = (p + 1) * math.pi / 4
        st = n(start)
        for i, x in enumerate(voice):
            if st + i < len(left):
                left[st + i] += x * math.cos(a) / voices * 3
                right[st + i] += x * math.sin(a) / voices * 3
    if claps:
        for _ in range(int(60 * claps * length)):
            at = n(rng.uniform(0.2, length - 0.05))
            c = exp_decay(bandpass(noise(0.02, rng), rng.uniform(1200, 2500), 1.5), 250)
            p = rng.uniform(-1, 1)
            for i, x in enumerate(c):
                if at + i < len(left):
                    left[at + i] += x * 0.25 * (1 - p) * claps
                    right[at + i] += x * 0.25 * (1 + p) * claps
    bed = lowpass(noise(length, rng, "pink"), 1200)
    bed = envelope(bed, 0.3, 0, 1, length * 0.6)
    left = mix((left, 1.0), (bed, 0.15 * swell))
    right = mix((right, 1.0), (bed, 0.15 * swell))
    out = [fade_out(left, 0.4), fade_out(right, 0.4)]
    if name == "reac_public_pixel":
        out = [[round(v * 10) / 10 for v in ch[::4] for _ in range(4)][: len(ch)] for ch in out]
        fanfare = mix(*[(exp_decay(tone(note(x), 0.12, "pulse25"), 6), 0.25, i * 0.1) for i, x in
                        enumerate(["C5", "E5", "G5", "C6", "G5", "C6"])])
        out = [mix((ch, 1.0), (fanfare, 1.0)) for ch in out]
    return out


# ---- class orders

CLASSES = {
    # word: (root note, timbre)
    "talven": ("D4", "horn"), "quirran": ("A5", "whistle"), "meloste": ("C5", "harp"),
    "dorvik": ("A2", "growl"), "bastel": ("G3", "anvil"), "grundar": ("E2", "stomp"),
    "tamrive": ("F4", "hex"), "brumlok": ("C2", "thunder"), "skellin": ("B4", "rattle"),
    "havrok": ("D3", "drums"), "verdell": ("E5", "leaves"), "nyxel": ("F#5", "sparkle"),
    "pellias": ("G4", "choir"), "orvane": ("Bb3", "mask"),
}


def caster(word, rng):
    root, timbre = CLASSES[word]
    f = note(root)
    if timbre == "horn":
        s = envelope(lowpass(tone(f, 0.9, "saw", vibrato=0.006), 1800), 0.08, 0.1, 0.8, 0.3)
        s2 = envelope(lowpass(tone(f * 1.5, 0.6, "saw", vibrato=0.006), 1800), 0.06, 0.1, 0.8, 0.2)
        return mono(mix((s, 0.5), (s2, 0.4, 0.35)))
    if timbre == "whistle":
        return mono(mix((envelope(tone(f, 0.25, glide_to=f * 1.5), 0.02, 0, 1, 0.05), 0.5),
                        (envelope(tone(f * 1.2, 0.35, glide_to=f * 0.8, vibrato=0.02, vib_rate=9), 0.02, 0, 1, 0.1), 0.5, 0.22),
                        (whoosh(0.3, rng, 2000, 5000), 0.2)))
    if timbre == "harp":
        scale = [0, 2, 4, 7, 9, 12, 14, 16]
        return mono(mix(*[(pluck(f * 2 ** (s / 12), 0.7, decay=6), 0.35, i * 0.05) for i, s in enumerate(scale)]))
    if timbre == "growl":
        g = envelope(lowpass(drive(tone(f, 0.9, "saw", vibrato=0.04, vib_rate=13), 2.5), 700), 0.1, 0.2, 0.7, 0.3)
        return mono(mix((g, 0.8), (lowpass(noise(0.9, rng, "brown"), 300), 0.4)))
    if timbre == "anvil":
        clang = bell(f * 4, 1.0, partials=((1, 1), (2.4, 0.7), (3.9, 0.5), (5.6, 0.3)), decay=3)
        return mono(mix((clang, 0.7), (clang, 0.5, 0.25), (smack(rng, 3000), 0.5), (smack(rng, 3000), 0.4, 0.25)))
    if timbre == "stomp":
        parts = [(thump(f * 1.5, 0.4, rng, 1.4), 0.9, t) for t in (0.0, 0.3)]
        parts.append((lowpass(noise(0.8, rng, "brown"), 250), 0.5, 0.3))
        return mono(mix(*parts))
    if timbre == "hex":
        notes = [0, -1, -5, -6]
        return mono(mix(*[(envelope(tone(f * 2 ** (s / 12), 0.35, "triangle", vibrato=0.01, vib_rate=6), 0.03, 0, 1, 0.15),
                           0.4, i * 0.14) for i, s in enumerate(notes)], (reverse(whoosh(0.5, rng, 400, 1500)), 0.3)))
    if timbre == "thunder":
        crack = exp_decay(highpass(noise(0.3, rng), 1500), 15)
        roll = envelope(lowpass(noise(1.4, rng, "brown"), 180), 0.05, 0.3, 0.6, 0.8)
        return mono(mix((crack, 0.5), (roll, 1.2, 0.05), (thump(f * 2, 0.6, rng, 1.0), 0.6)))
    if timbre == "rattle":
        parts = []
        for k in range(12):
            parts.append((knock(rng.uniform(900, 1600), 0.05, rng, body=0.5, click=0.8), 0.4, k * 0.04 + rng.uniform(0, 0.015)))
        parts.append((pluck(f, 0.5, "square", decay=8, cutoff=2500), 0.2, 0.1))
        return mono(mix(*parts))
    if timbre == "drums":
        parts = [(thump(f * 1.2, 0.3, rng, 1.2), 0.8 if k % 2 == 0 else 0.5, t)
                 for k, t in enumerate([0, 0.18, 0.36, 0.45, 0.54])]
        return mono(mix(*parts))
    if timbre == "leaves":
        rustle = envelope(bandpass(noise(0.8, rng), 3500, 0.7), 0.1, 0.2, 0.6, 0.3)
        return mono(mix((rustle, 0.6), (bell(f, 0.8, decay=4), 0.3, 0.1), (bell(f * 1.5, 0.7, decay=4), 0.25, 0.25)))
    if timbre == "sparkle":
        parts = [(bell(f * 2 ** (rng.choice([0, 3, 7, 10, 12]) / 12), 0.4, decay=7), 0.25, rng.uniform(0, 0.6))
                 for _ in range(10)]
        return mono(mix(*parts, (reverse(whoosh(0.6, rng, 2000, 7000)), 0.2)))
    if timbre == "choir":
        chord = [f, f * 2 ** (4 / 12), f * 1.5, f * 2]
        voices = [envelope(bandpass(tone(x, 1.2, "saw", vibrato=0.005, vib_rate=5.5), 800, 2), 0.25, 0, 1, 0.5) for x in chord]
        return mono(mix(*[(v, 0.5) for v in voices], (bell(f * 4, 1.0), 0.15, 0.2)))
    if timbre == "mask":
        w = envelope(lowpass(tone(f, 0.8, "square", vibrato=0.08, vib_rate=5), 1200, 500), 0.05, 0, 1, 0.3)
        cackle = [(exp_decay(bandpass(tone(f * 3 * rng.uniform(0.9, 1.1), 0.09, "saw"), 1400, 3), 25), 0.4, 0.3 + k * 0.1)
                  for k in range(4)]
        return mono(mix((w, 0.5), *cackle))
    raise KeyError(word)


TARGET_ROOTS = {"talven": "C5", "meloste": "D5", "bastel": "E5", "grundar": "F5", "havrok": "G5", "verdell": "A5",
                "nyxel": "B5", "pellias": "C6", "dorvik": "E5", "tamrive": "F#5", "brumlok": "A4", "skellin": "C5"}
RISING = [[0, 4, 7, 12], [0, 7, 12, 16], [0, 5, 9, 12], [0, 4, 9, 14]]
FALLING = [[12, 6, 3, 0], [7, 6, 1, 0], [12, 11, 5, 0], [10, 6, 4, -2]]


def target(kind, word, rng):
    """A boon rises in bells, a bane falls in a buzzing voice; each class has its own pitch, figure and
    the colour of its caster's sound under it."""
    f = note(TARGET_ROOTS[word])
    index = list(TARGET_ROOTS).index(word)
    if kind == "bonus":
        steps = RISING[index % 4]
        parts = [(bell(f * 2 ** (s / 12), 0.9, decay=3 + index % 3), 0.3, i * (0.05 + 0.02 * (index % 3)))
                 for i, s in enumerate(steps)]
        parts.append((whoosh(0.5, rng, 800, 5000), 0.2))
    else:
        steps = FALLING[index % 4]
        parts = [(envelope(lowpass(tone(f * 2 ** (s / 12), 0.4, "saw", vibrato=0.02), 1500), 0.02, 0, 1, 0.2), 0.3, i * 0.09)
                 for i, s in enumerate(steps)]
        parts.append((reverse(whoosh(0.5, rng, 300, 1500)), 0.25))
    signature = fade_out(caster(word, rng)[0][: n(0.45)], 0.15)
    parts.append((signature, 0.7, 0.0))
    return mono(mix(*parts))


def footsteps(name, rng):
    """Running feet, a seamless loop: one runner, a few, several, a crowd of them."""
    from synth import wrap_into
    runners = {"footsteps_01": 1, "footsteps_02": 2, "footsteps_03": 4, "footsteps_04": 7}[name]
    length = 4.0
    parts = []
    for r in range(runners):
        period = 4.0 / round(4.0 * rng.uniform(2.9, 3.6))  # whole steps in the loop
        phase = rng.uniform(0, period)
        position = 0.0 if runners == 1 else rng.uniform(-0.7, 0.7)
        t = phase
        while t < length:
            parts.append((pan(step(rng, rng.uniform(80, 110), rng.uniform(900, 1500)), position), 0.7, t))
            t += period
    return wrap_into(length, *parts)


# ---- the tutorial's voices: cartoon babble with the shape of speech

VOICES = {
    # name: (pitch Hz, formant scale, syllables a second, rasp, drawl)
    "cowboy": (125, 1.0, 5.0, 0.15, 0.25),
    "grundar": (82, 0.85, 3.8, 0.45, 0.1),
    "dorvik": (210, 1.15, 6.2, 0.1, 0.0),
}
VOWELS = [(730, 1090, 2440), (530, 1840, 2480), (270, 2290, 3010), (570, 840, 2410), (300, 870, 2240),
          (660, 1720, 2410), (440, 1020, 2240)]


def syllable(rng, f0, f0_end, scale, length, rasp):
    f1, f2, f3 = [f * scale for f in rng.choice(VOWELS)]
    src = tone(f0, length, "saw", vibrato=0.01, vib_rate=5.5, glide_to=f0_end)
    if rasp:
        grit = noise(length, rng)
        src = [v + g * rasp * 0.6 for v, g in zip(src, grit)]
    voiced = mix((bandpass(src, f1, 5), 1.0), (bandpass(src, f2, 7), 0.55), (bandpass(src, f3, 9), 0.2))
    voiced = envelope(voiced, 0.018, 0, 1, min(0.06, length * 0.4))
    parts = []
    start = 0.0
    kind = rng.random()
    if kind < 0.35:  # a fricative: s, f, sh
        fric = envelope(bandpass(noise(0.06, rng), rng.choice([2500, 4200, 6000]) * scale, 1.5), 0.01, 0, 1, 0.03)
        parts.append((fric, 0.35, 0.0))
        start = 0.05
    elif kind < 0.7:  # a plosive: t, k, p
        parts.append((exp_decay(bandpass(noise(0.015, rng), rng.choice([1500, 3000]), 1.2), 200), 0.5, 0.0))
        start = 0.012
    parts.append((voiced, 1.0, start))
    return mix(*parts)


def speech(voice, index, rng):
    pitch, scale, rate, rasp, drawl = VOICES[voice]
    count = 5 + (index * 7 + rng.randrange(4)) % 9
    question = index % 4 == 2
    parts, t = [], 0.05
    for k in range(count):
        pos = k / max(1, count - 1)
        # the phrase falls towards its end, or rises on a question; stressed syllables lift
        contour = (0.25 * pos if question else -0.2 * pos) + (0.12 if rng.random() < 0.3 else 0)
        f0 = pitch * (1 + contour) * rng.uniform(0.95, 1.05)
        length = rng.uniform(0.7, 1.2) / rate * (1 + drawl * (k == count - 1) * 2)
        parts.append((syllable(rng, f0, f0 * rng.uniform(0.92, 1.04), scale, length, rasp), 0.8, t))
        t += length * 0.92
        if k % 3 == 2 and k < count - 1:
            t += rng.uniform(0.06, 0.14)  # between words
    return mono(lowpass(mix(*parts), 7000))


def layout(index, rng):
    """The tutorial's page turns: a paper flap and a chime, rising for the first, falling for the second."""
    flap = mix((envelope(bandpass(noise(0.25, rng), 1400, 0.8, center_end=3500), 0.02, 0, 1, 0.15), 0.6),
               (knock(260, 0.08, rng, body=0.5, click=0.4), 0.5, 0.2))
    notes = ["C5", "E5", "G5", "C6"] if index == 1 else ["G5", "E5", "C5", "G4"]
    chime = mix(*[(bell(note(x), 0.8, decay=4), 0.3, 0.2 + i * 0.08) for i, x in enumerate(notes)])
    return mono(mix((flap, 1.0), (chime, 1.0)))


def recipe(name):
    """The channels of an effect by its file name (without folder and extension). Every effect but the
    looping footsteps begins and ends with a few milliseconds of fade, so that nothing clicks."""
    channels = build(name)
    if name.startswith("footsteps_"):
        return channels
    return [fade_out(ch, 0.005) for ch in channels]


def build(name):
    rng = rng_for(name)
    if name.startswith("dodge_anticip_"):
        return dodge_anticipation(int(name[-2:]), rng)
    if name in HITS:
        return hit(name, rng)
    if name in PASSES:
        return throw(name, rng)
    if name == "Pickup":
        return pickup(rng)
    if name.startswith("freeze_"):
        return freeze(int(name[-2:]), rng)
    if name.startswith("cutscenes-illustration-"):
        return cutscene(name, rng)
    if name.startswith("reac_"):
        return crowd(name, rng)
    if name.startswith("caster_"):
        return caster(name[len("caster_"):], rng)
    if name.startswith("bonus_target_"):
        return target("bonus", name[len("bonus_target_"):], rng)
    if name.startswith("malus_target_"):
        return target("malus", name[len("malus_target_"):], rng)
    if name.startswith("footsteps_"):
        return footsteps(name, rng)
    if name.startswith("layout_tuto_"):
        return layout(int(name[-2:]), rng)
    if name.startswith("tuto_"):
        voice = name[len("tuto_"):-3]
        return speech(voice, int(name[-2:]), rng)
    return interface(name, rng)
