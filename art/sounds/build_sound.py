"""Builds one sound of the game as MP3.

    build_sound.py KIND NAME OUT.mp3 [SCORE]

KIND is effect, ambience or music (music and jingles are rendered from a note score through the
sound font). Every kind is levelled to its own loudness, with peaks held under -1 dBFS.
"""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402

# Target loudness (RMS, dBFS) of each kind: interface and hits are short and dense, beds sit lower.
LEVELS = {"effect": -17.0, "ambience": -24.0, "music": -19.0, "jingle": -18.0, "footsteps": -22.0}
SOUND_FONT = os.environ.get("BRELLUM_SOUND_FONT", "/usr/share/sounds/sf2/FluidR3_GM.sf2")


def decoded_peak(mp3):
    report = subprocess.run(["sox", "-t", "mp3", mp3, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    for line in report.splitlines():
        if line.startswith("Maximum amplitude"):
            return float(line.split(":")[1])
    raise RuntimeError("no peak reported for " + mp3)


def encode(channels, out, level):
    """Levels, encodes, and checks the decoded file: the encoder may overshoot the ceiling a little."""
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    part = out + ".part"
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        ceiling = -2.0
        for attempt in range(4):
            synth.write_wav(wav, synth.level(channels, level, ceiling))
            subprocess.run(["lame", "--silent", "-q", "2", "-V", "2", wav, part],
                           check=True)
            peak = decoded_peak(part)
            if peak <= 0.85:
                break
            overshoot = 20 * math.log10(peak / 0.8)
            level -= overshoot
            ceiling -= overshoot
        else:
            raise RuntimeError("%s still peaks at %.2f" % (out, peak))
    os.replace(part, out)


def main():
    kind, name, out = sys.argv[1:4]
    if kind == "effect":
        import effects
        channels = effects.recipe(name)
        level = LEVELS["footsteps" if name.startswith("footsteps_") else "effect"]
    elif kind == "ambience":
        import ambiences
        channels = ambiences.recipe(name)
        level = LEVELS["ambience"]
    elif kind in ("music", "jingle"):
        import score
        with tempfile.TemporaryDirectory() as tmp:
            channels = score.render(sys.argv[4], tmp, SOUND_FONT)
        level = LEVELS[kind]
    else:
        raise SystemExit("unknown kind " + kind)
    encode(channels, out, level)


if __name__ == "__main__":
    main()
