"""The sound step: the array kit gives what the plain sample loops give, and the cache hands back a
finished sound instead of synthesising it again, keyed by what makes it."""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("BRELLUM_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
SOUNDS = os.path.join(SOURCE, "art", "sounds")
PYTHON = os.environ.get("BRELLUM_NUMPY_PYTHON") or "/usr/bin/python3"

# Plain loops beside the kit's array forms, on cases that wrap, overlap and run past the end.
CHECK = r'''
import math, random, sys
sys.path.insert(0, sys.argv[1])
import synth

def plain_wrap(total, parts):
    out = [[0.0] * total, [0.0] * total]
    for sig, g, st in parts:
        for c in range(2):
            for i, v in enumerate(sig[c]):
                out[c][(st + i) % total] += v * g
    return out

def plain_mix_stereo(total, parts):
    out = [[0.0] * total, [0.0] * total]
    for sig, g, st in parts:
        for c in range(2):
            for i, v in enumerate(sig[c]):
                if st + i >= total:
                    break
                out[c][st + i] += v * g
    return out

rng = random.Random(3)
def sig(count):
    return [[rng.uniform(-1, 1) for _ in range(count)] for _ in range(2)]
parts = [(sig(700), 0.7, 0), (sig(250), 0.3, 200), (sig(90), 1.1, 480)]  # the first laps the bed
total = 300
seconds = total / synth.RATE
wrapped = synth.wrap_into(seconds, *[(s, g, st / synth.RATE) for s, g, st in parts])
assert wrapped == plain_wrap(total, parts), "wrap_into"
placed = synth.mix_stereo(seconds, *[(s, g, st / synth.RATE) for s, g, st in parts])
assert placed == plain_mix_stereo(total, parts), "mix_stereo"
mono = sig(400)[0]
ramp = synth.envelope(mono, attack=0.001, decay=0.002, sustain=0.5, release=0.001, hold=0.001)
a, d, h, r = synth.n(0.001), synth.n(0.002), synth.n(0.001), synth.n(0.001)
def gain(i):
    if i < a: return i / max(1, a)
    if i < a + d: return 1 - (1 - 0.5) * (i - a) / max(1, d)
    if i < a + d + h: return 0.5
    if i < a + d + h + r: return 0.5 * (1 - (i - a - d - h) / max(1, r))
    return 0.0
assert ramp == [v * gain(i) for i, v in enumerate(mono)], "envelope"
ph, plain = 0.25, []
for i in range(500):
    f = 440 * (660 / 440) ** (i / 499)
    ph += f / synth.RATE
    plain.append(math.sin(synth.TAU * (ph % 1.0)))
# numpy's vector sine and power may round the last bit apart from the C library's
made = synth.tone(440, 500 / synth.RATE, phase=0.25, glide_to=660)
assert len(made) == len(plain) and max(abs(a - b) for a, b in zip(made, plain)) < 1e-12, "tone"
print("same")
'''


def build(out, cache, *args):
    env = dict(os.environ, BRELLUM_SOUND_CACHE=cache)
    subprocess.run([PYTHON, os.path.join(SOUNDS, "build_sound.py"), *args[:2], out, *args[2:]], check=True,
                   env=env)
    with open(out, "rb") as f:
        return f.read()


class SoundStep(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="brellum-sound-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp, True)

    def test_the_array_kit_matches_the_sample_loops(self):
        done = subprocess.run([PYTHON, "-c", CHECK, SOUNDS], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.strip(), "same")

    def test_a_kept_sound_is_copied_and_a_changed_score_is_made_again(self):
        cache = os.path.join(self.tmp, "cache")
        made = build(os.path.join(self.tmp, "a.mp3"), cache, "effect", "wrong")
        kept = [os.path.join(cache, f) for f in os.listdir(cache)]
        self.assertEqual(len(kept), 1)
        with open(kept[0], "rb") as f:
            self.assertEqual(f.read(), made)
        # Marked in the cache: a second build hands the marked file back, unmade.
        with open(kept[0], "wb") as f:
            f.write(b"kept")
        self.assertEqual(build(os.path.join(self.tmp, "b.mp3"), cache, "effect", "wrong"), b"kept")
        # Without the cache the same recipe makes the same bytes.
        self.assertEqual(build(os.path.join(self.tmp, "c.mp3"), "off", "effect", "wrong"), made)
        # A score is part of the key: a changed one is a new entry.
        score = os.path.join(self.tmp, "draw.txt")
        shutil.copy(os.path.join(SOUNDS, "jingles", "draw.txt"), score)
        build(os.path.join(self.tmp, "d.mp3"), cache, "jingle", "draw", score)
        with open(score, "a") as f:
            f.write("\n# changed\n")
        build(os.path.join(self.tmp, "e.mp3"), cache, "jingle", "draw", score)
        self.assertEqual(len(os.listdir(cache)), 3)


if __name__ == "__main__":
    unittest.main()
