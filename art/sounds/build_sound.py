"""Builds one sound of the game as MP3.

    build_sound.py KIND NAME OUT.mp3 [SCORE]

KIND is effect, ambience or music (music and jingles are rendered from a note score through the
sound font). Every kind is levelled to its own loudness, with peaks held under -1 dBFS.

A finished sound is kept in a cache ($BRELLUM_SOUND_CACHE, else the user's cache folder) under a
digest of everything that makes it: its recipe's sources, its score, the tools and the sound font.
Another build folder or clone then copies it instead of synthesising it again; BRELLUM_SOUND_CACHE=off
turns the cache off.
"""

import hashlib
import math
import os
import shutil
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


HERE = os.path.dirname(os.path.abspath(__file__))
CACHE_LIMIT = 256 << 20  # bytes; the oldest sounds go first


def cache_folder():
    chosen = os.environ.get("BRELLUM_SOUND_CACHE")
    if chosen == "off":
        return None
    if chosen:
        return chosen
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "brellum", "sounds")


def digest(kind, name, score):
    """Names every input of the sound: a change to any of them makes another sound."""
    h = hashlib.sha256()

    def add(label, data):
        h.update(label.encode() + b"\0" + data + b"\0")

    add("sound", ("%s %s" % (kind, name)).encode())
    add("python", sys.version.encode())
    import numpy
    add("numpy", numpy.__version__.encode())
    for module in ("build_sound.py", "synth.py", "effects.py", "ambiences.py", "score.py"):
        with open(os.path.join(HERE, module), "rb") as f:
            add(module, f.read())
    if score:
        with open(score, "rb") as f:
            add("score", f.read())
    for tool in ("sox", "lame", "fluidsynth"):
        path = shutil.which(tool)
        st = os.stat(path) if path else None
        add(tool, ("%s %s %s" % (path, st and st.st_size, st and st.st_mtime_ns)).encode())
    font = os.stat(SOUND_FONT) if kind in ("music", "jingle") and os.path.exists(SOUND_FONT) else None
    add("font", ("%s %s %s" % (SOUND_FONT, font and font.st_size, font and font.st_mtime_ns)).encode())
    return h.hexdigest()


def copy_atomically(source, target):
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    part = "%s.%d.part" % (target, os.getpid())
    shutil.copyfile(source, part)
    os.replace(part, target)


def prune(folder):
    entries = []
    for entry in os.scandir(folder):
        if entry.name.endswith(".mp3"):
            st = entry.stat()
            entries.append((st.st_mtime, st.st_size, entry.path))
    total = sum(size for _, size, _ in entries)
    for _, size, path in sorted(entries):
        if total <= CACHE_LIMIT:
            break
        try:
            os.remove(path)
        except OSError:
            pass
        total -= size


def main():
    kind, name, out = sys.argv[1:4]
    score = sys.argv[4] if len(sys.argv) > 4 else None
    folder = cache_folder()
    kept = os.path.join(folder, digest(kind, name, score) + ".mp3") if folder else None
    if kept and os.path.exists(kept):
        os.utime(kept)  # recently used: pruned last
        copy_atomically(kept, out)
        return
    build(kind, name, out)
    if kept:
        try:
            copy_atomically(out, kept)
            prune(folder)
        except OSError as e:  # a cache that cannot be written only costs time
            print("sound cache: %s" % e, file=sys.stderr)


def build(kind, name, out):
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
