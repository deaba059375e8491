#!/usr/bin/env python3
"""Measures every built sound as it is decoded: its peak and its loudness (RMS), in dBFS.

    levels.py SOUND_DIR LIST OUT.tsv

LIST is sounds.txt. OUT.tsv gets one row a sound: path, kind, peak, loudness and the kind's target.
A sound that reaches full scale fails the build; one whose loudness strays more than TOLERANCE dB
from its kind's target is named on stderr, since the mix is only even when every kind keeps its level.
"""

import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from build_sound import LEVELS  # noqa: E402

TOLERANCE = 3.0
FULL_SCALE = 32767 / 32768  # a decoded sample this high was cut at the top


def kind_of(kind, path):
    return "footsteps" if os.path.basename(path).startswith("footsteps_") else kind


def measure(mp3):
    """Peak and RMS amplitude of the decoded file, as sox reports them."""
    report = subprocess.run(["sox", "-t", "mp3", mp3, "-n", "stat"], check=True, capture_output=True,
                            text=True).stderr
    values = {}
    for line in report.splitlines():
        name, _, value = line.partition(":")
        values[name.strip()] = value.strip()
    try:
        return float(values["Maximum amplitude"]), abs(float(values["Minimum amplitude"])), \
            float(values["RMS     amplitude"])
    except (KeyError, ValueError):
        raise RuntimeError("sox reported no levels for " + mp3)


def dbfs(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else -math.inf


def main():
    folder, listing, out = sys.argv[1:4]
    entries = []
    with open(listing, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and line[0].isalpha():
                entries.append((kind_of(fields[0], fields[1]), fields[1]))
    files = [os.path.join(folder, path + ".mp3") for _, path in entries]
    with ThreadPoolExecutor(max_workers=2) as pool:
        measured = list(pool.map(measure, files))
    rows, clipped, strays = [], [], []
    for (kind, path), (high, low, rms) in zip(entries, measured):
        peak, loudness, target = dbfs(max(high, low)), dbfs(rms), LEVELS[kind]
        rows.append("%s\t%s\t%.2f\t%.2f\t%.1f" % (path, kind, peak, loudness, target))
        if max(high, low) >= FULL_SCALE:
            clipped.append("%s peaks at %.2f dBFS" % (path, peak))
        if abs(loudness - target) > TOLERANCE:
            strays.append("%s is %.1f dBFS loud, its kind %.1f" % (path, loudness, target))
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write("sound\tkind\tpeak dBFS\tloudness dBFS (RMS)\ttarget dBFS\n" + "\n".join(rows) + "\n")
    os.replace(out + ".part", out)
    for stray in strays:
        print("sound level: " + stray, file=sys.stderr)
    for clip in clipped:
        print("sound clips: " + clip, file=sys.stderr)
    return 1 if clipped else 0


if __name__ == "__main__":
    sys.exit(main())
