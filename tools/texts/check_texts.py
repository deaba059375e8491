#!/usr/bin/env python3
"""Checks resources/lang.json: four languages a key, the same placeholders in each language, and a
placeholder in every text that the code fills with values (else the value is silently dropped),
French marks that no line may begin with held to their word by a no-break space, and a plural for
every singular ("_one") text."""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LANGS = ("fr", "en", "de", "es")


def placeholders(text):
    return sorted(set(re.findall(r"\$\d+", text)))


def filled_keys():
    """Keys that the sources pass to getText with values after them."""
    sources = list((ROOT / "src").rglob("*.cpp")) + list((ROOT / "src").rglob("*.h"))
    texts = [f.read_text(encoding="utf-8") for f in sources]
    names = {}
    for text in texts:
        for name, key in re.findall(r'constexpr const char\*\s+(\w+)\s*=\s*"(\w+)"', text):
            names[name] = key
    keys = set()
    for text in texts:
        for name in re.findall(r"getText\(\s*(?:\w+::)*(\w+)\s*,", text):
            if name in names:
                keys.add(names[name])
    return keys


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
    for key in sorted(filled_keys()):
        entry = data.get(key)
        if isinstance(entry, dict) and isinstance(entry.get("en"), str) and not placeholders(entry["en"]):
            problems.append(f"{key}: is given values but shows none")
    for key, entry in data.items():
        texts = entry.get("fr", {})
        for value, text in (texts.items() if isinstance(texts, dict) else [("", texts)]):
            if re.search(r" [?!:;»]|« ", text):
                problems.append(f"{key}{':' + value if value else ''}: fr has a breaking space before ? ! : ; or »")
        if key.endswith("_one") and key[: -len("_one")] not in data:
            problems.append(f"{key}: no plural text {key[: -len('_one')]}")
    for p in problems:
        print(p)
    print(f"{len(data)} keys, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
