#!/usr/bin/env python3
"""Checks resources/lang.json: four languages a key, the same placeholders in each language."""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LANGS = ("fr", "en", "de", "es")


def placeholders(text):
    return sorted(set(re.findall(r"\$\d+", text)))


def main():
    data = json.loads((ROOT / "resources" / "lang.json").read_text(encoding="utf-8"))
    data.update(json.loads((ROOT / "resources" / "motd.json").read_text(encoding="utf-8")))
    problems = []
    for key, entry in data.items():
        missing = [lang for lang in LANGS if lang not in entry]
        if missing:
            problems.append(f"{key}: no {', '.join(missing)}")
            continue
        first = entry["en"]
        if isinstance(first, str):
            ref = placeholders(first)
            for lang in LANGS:
                if placeholders(entry[lang]) != ref:
                    problems.append(f"{key}: placeholders of {lang} differ from en")
        else:
            for value in first:
                ref = placeholders(first[value])
                for lang in LANGS:
                    text = entry[lang].get(value)
                    if text is None:
                        problems.append(f"{key}:{value}: no {lang}")
                    elif placeholders(text) != ref:
                        problems.append(f"{key}:{value}: placeholders of {lang} differ from en")
    for p in problems:
        print(p)
    print(f"{len(data)} keys, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
