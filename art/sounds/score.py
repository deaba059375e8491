"""The game's note scores: a small text format, written to MIDI and rendered through the sound font.

A score is a text file of directives, one a line (a line that starts with '#' is a comment):

    tempo 104                 beats a minute
    meter 4                   beats a bar
    key D major               tonic and mode (major, minor, dorian, mixolydian, phrygian, harmonic)
    loop yes                  a seamless loop (default); "no" for a jingle that ends
    style march               accompaniment: march, jig, waltz, chip, drive, ballad, dark, festive, none
    lead 73                   General MIDI programs of the parts (lead, counter, chords, bass)
    counter 71
    chords 48
    bass 32
    drums yes
    harmony | D | G | A7 | D |        one chord a bar (or "D G" for two), repeated to fill the melody
    melody | 5 3 1 3 | 4:2 6:2 |      scale degrees of the key; ' raises an octave, , lowers one;
                                       b and # alter; ":2" lasts two beats, ":.5" half a beat; r is a rest
    counter-melody | ... |             a second voice in the same notation (optional)

Several "melody" lines follow one another. Every bar must add up to the meter.
"""

import os
import struct
import subprocess

import synth

MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
    "sus4": [0, 5, 7], "sus2": [0, 2, 7], "dim": [0, 3, 6], "aug": [0, 4, 8], "5": [0, 7],
}
TICKS = 480


class ScoreError(ValueError):
    pass


def pitch_class(name):
    pc = NOTE_NAMES[name[0]]
    for c in name[1:]:
        pc += 1 if c == "#" else -1 if c == "b" else 0
    return pc % 12


def parse_chord(symbol):
    i = 1
    while i < len(symbol) and symbol[i] in "#b":
        i += 1
    root, quality = symbol[:i], symbol[i:]
    if root[0] not in NOTE_NAMES or quality not in QUALITIES:
        raise ScoreError("unknown chord " + symbol)
    return pitch_class(root), QUALITIES[quality]


def bars_of(text):
    return [b.split() for b in text.strip().strip("|").split("|")]


class Score:
    def __init__(self, path):
        self.path = path
        self.tempo, self.meter, self.loop, self.style, self.drums = 100, 4, True, "none", True
        self.tonic, self.mode = 0, MODES["major"]
        self.programs = {"lead": 73, "counter": 71, "chords": 48, "bass": 32}
        self.harmony, self.melody, self.counter = [], [], []
        with open(path) as f:
            for number, raw in enumerate(f, 1):
                line = raw.strip()
                if not line or line.startswith("#"):
                    continue
                word, _, rest = line.partition(" ")
                try:
                    self.directive(word, rest.strip())
                except (KeyError, ValueError, IndexError) as e:
                    raise ScoreError("%s:%d: %s" % (path, number, e)) from e
        if not self.melody:
            raise ScoreError(path + ": no melody")
        if not self.harmony:
            raise ScoreError(path + ": no harmony")

    def directive(self, word, rest):
        if word == "tempo":
            self.tempo = float(rest)
        elif word == "meter":
            self.meter = int(rest)
        elif word == "key":
            tonic, mode = rest.split()
            self.tonic, self.mode = pitch_class(tonic), MODES[mode]
        elif word == "loop":
            self.loop = rest == "yes"
        elif word == "style":
            self.style = rest
        elif word == "drums":
            self.drums = rest == "yes"
        elif word in self.programs:
            self.programs[word] = int(rest)
        elif word == "harmony":
            self.harmony += [[parse_chord(c) for c in bar] for bar in bars_of(rest)]
        elif word == "melody":
            self.melody += [self.notes(bar) for bar in bars_of(rest)]
        elif word == "counter-melody":
            self.counter += [self.notes(bar) for bar in bars_of(rest)]
        else:
            raise KeyError("unknown directive " + word)

    def degree_to_midi(self, token, base=72):
        octave = token.count("'") - token.count(",")
        token = token.replace("'", "").replace(",", "")
        alter = token.count("#") - token.count("b")
        digit = int(token.replace("#", "").replace("b", ""))
        if not 1 <= digit <= 7:
            raise ValueError("degree " + token)
        return base + self.tonic + self.mode[digit - 1] + alter + 12 * octave

    def notes(self, bar):
        out, total = [], 0.0
        for token in bar:
            pitch, _, length = token.partition(":")
            beats = float(length) if length else 1.0
            midi = None if pitch == "r" else self.degree_to_midi(pitch)
            out.append((midi, beats))
            total += beats
        if abs(total - self.meter) > 1e-6:
            raise ValueError("bar %s lasts %g beats, not %d" % (" ".join(bar), total, self.meter))
        return out


# ---- accompaniment

def chord_at(score, bar, beat):
    chords = score.harmony[bar % len(score.harmony)]
    per = score.meter / len(chords)
    return chords[min(len(chords) - 1, int(beat // per))]


def voicing(root, quality, low=55):
    """Close voicing of the chord from the first tone at or above `low`."""
    base = low + ((root - low) % 12)
    return [base + q for q in quality[:4]]


STYLES = {
    # bass: (beat, chord tone index, octave) ; comp: beats on which the chord is struck ; drums: (note, steps of 16ths)
    "march": {"bass": [(0, 0, 0), (1, 2, 0), (2, 0, 0), (3, 2, 0)], "comp": [1, 3], "drums": [
        (36, "x.......x......."), (38, "....x.......x..."), (42, "x.x.x.x.x.x.x.x.")]},
    "jig": {"bass": [(0, 0, 0), (1.5, 2, 0)], "comp": [0.5, 1, 2, 2.5], "drums": [
        (36, "x.....x....."), (39, "...x.....x.."), (42, "x.xx.xx.xx.x")]},
    "waltz": {"bass": [(0, 0, 0)], "comp": [1, 2], "drums": [(36, "x..........."), (42, "....x...x...")]},
    "chip": {"bass": [(0, 0, 0), (0.5, 0, 1), (1, 0, 0), (1.5, 0, 1), (2, 2, 0), (2.5, 2, 1), (3, 1, 0), (3.5, 1, 1)],
             "comp": [0, 0.75, 1.5, 2.5, 3], "drums": [(36, "x...x...x...x..."), (38, "....x.......x..x"),
                                                        (42, "xxxxxxxxxxxxxxxx")]},
    "drive": {"bass": [(0, 0, 0), (0.5, 0, 0), (1, 0, 0), (1.5, 2, 0), (2, 0, 0), (2.5, 0, 0), (3, 1, 0), (3.5, 2, 0)],
              "comp": [0, 1.5, 2, 3.5], "drums": [(36, "x.....x.x......."), (38, "....x.......x..."),
                                                  (42, "x.x.x.x.x.x.x.x."), (49, "x...............")]},
    "ballad": {"bass": [(0, 0, 0), (2, 2, 0)], "comp": [0, 2], "drums": [(36, "x.......x......."), (42, "..x...x...x...x.")]},
    "dark": {"bass": [(0, 0, 0), (1.5, 0, 0), (2, 0, 0), (3, 1, 0)], "comp": [0, 2], "drums": [
        (41, "x.....x.x......."), (36, "x.......x.....x."), (38, "....x.......x..."), (46, "..x...x...x...x.")]},
    "festive": {"bass": [(0, 0, 0), (1, 2, 0), (2, 1, 0), (3, 2, 0)], "comp": [0.5, 1.5, 2.5, 3.5], "drums": [
        (36, "x.......x......."), (38, "....x.......x..."), (54, "x.x.x.x.x.x.x.x."), (69, "..x...x...x...x.")]},
    "none": {"bass": [], "comp": [], "drums": []},
}


def events_of(score, bars):
    """(start beat, channel, note, velocity, length beats) for every note of `bars` bars."""
    style = STYLES[score.style]
    ev = []
    for bar in range(bars):
        start = bar * score.meter
        t = start
        for midi, beats in score.melody[bar % len(score.melody)]:
            if midi is not None:
                ev.append((t, 0, midi, 96 if (t - start) % 2 == 0 else 84, beats * 0.95))
            t += beats
        if score.counter:
            t = start
            for midi, beats in score.counter[bar % len(score.counter)]:
                if midi is not None:
                    ev.append((t, 1, midi - 12, 70, beats * 0.95))
                t += beats
        for beat in style["comp"]:
            if beat >= score.meter:
                continue
            root, quality = chord_at(score, bar, beat)
            for k, m in enumerate(voicing(root, quality)):
                ev.append((start + beat + k * 0.01, 2, m, 62, 0.45 if score.style in ("chip", "jig") else 0.9))
        for beat, tone_index, octave in style["bass"]:
            if beat >= score.meter:
                continue
            root, quality = chord_at(score, bar, beat)
            m = 36 + ((root - 36) % 12) + quality[min(tone_index, len(quality) - 1)] + 12 * octave
            ev.append((start + beat, 3, m, 92, 0.5 if score.style in ("chip", "drive") else 0.9))
        if score.drums:
            for drum, steps in style["drums"]:
                per = score.meter / len(steps)
                for k, c in enumerate(steps):
                    if c in "xo":
                        ev.append((start + k * per, 9, drum, 100 if c == "x" else 70, 0.1))
        if score.drums and score.style != "none" and bar % 4 == 3 and score.meter >= 3:
            for k in range(4):  # a fill into the next phrase
                ev.append((start + score.meter - 1 + k * 0.25, 9, (50, 48, 47, 45)[k], 80 + k * 5, 0.1))
    return ev


# ---- MIDI

def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def write_midi(score, bars, path):
    ev = events_of(score, bars)
    messages = []  # (tick, order, bytes)
    for beat, ch, note, vel, length in ev:
        on = int(round(beat * TICKS))
        off = int(round((beat + length) * TICKS))
        messages.append((on, 1, bytes([0x90 | ch, note, vel])))
        messages.append((off, 0, bytes([0x80 | ch, note, 0])))
    setup = [bytes([0xFF, 0x51, 3]) + struct.pack(">I", int(60_000_000 / score.tempo))[1:]]
    pans = {0: 64, 1: 40, 2: 84, 3: 64, 9: 64}
    for ch, part in ((0, "lead"), (1, "counter"), (2, "chords"), (3, "bass")):
        setup.append(bytes([0xC0 | ch, score.programs[part]]))
    for ch, p in pans.items():
        setup.append(bytes([0xB0 | ch, 10, p]))
        setup.append(bytes([0xB0 | ch, 7, {0: 110, 1: 80, 2: 72, 3: 100, 9: 90}[ch]]))
        setup.append(bytes([0xB0 | ch, 91, 50]))
    track = b"".join(b"\x00" + m for m in setup)
    last = 0
    for tick, _, msg in sorted(messages, key=lambda m: (m[0], m[1])):
        track += varlen(tick - last) + msg
        last = tick
    track += b"\x00\xFF\x2F\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def render(score_path, tmp, sound_font):
    """Renders a score to stereo channels: a loop of exactly its length, or a jingle with its tail."""
    score = Score(score_path)
    bars = max(len(score.melody), len(score.harmony), len(score.counter))
    seconds_per_bar = score.meter * 60 / score.tempo
    mid, wav = os.path.join(tmp, "score.mid"), os.path.join(tmp, "score.wav")
    write_midi(score, bars * 2 if score.loop else bars, mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(synth.RATE), "-F", wav, sound_font, mid],
                   check=True, stdout=subprocess.DEVNULL)
    chans, rate = synth.read_wav(wav)
    if rate != synth.RATE:
        raise ScoreError("sound font rendered at %d Hz" % rate)
    length = synth.n(bars * seconds_per_bar)
    if score.loop:
        # The second pass carries the first pass's tails into its start: cut there for a seamless loop.
        return [(ch + [0.0] * (2 * length))[length:2 * length] for ch in chans]
    tail = synth.n(1.5)
    return [synth.fade_out((ch + [0.0] * (length + tail))[: length + tail], 1.0) for ch in chans]
