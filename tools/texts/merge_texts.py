#!/usr/bin/env python3
"""A git merge driver for resources/lang.json: both sides' keys are kept.

    git config merge.texts.driver 'python3 tools/texts/merge_texts.py %O %A %B'

A key that both sides changed differently is a real conflict: the driver fails and names it.
"""
import json
import sys


def load(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return json.loads(text) if text.strip() else {}


def main(base_path, ours_path, theirs_path):
    base, ours, theirs = load(base_path), load(ours_path), load(theirs_path)
    result = dict(ours)
    clashes = []
    for key in set(base) | set(theirs):
        b, t = base.get(key), theirs.get(key)
        if t == b:
            continue
        o = ours.get(key)
        if o == b:
            if t is None:
                result.pop(key, None)
            else:
                result[key] = t
        elif o != t:
            clashes.append(key)
    if clashes:
        print("lang.json: both sides changed " + ", ".join(sorted(clashes)), file=sys.stderr)
        return 1
    with open(ours_path, "w", encoding="utf-8") as f:
        f.write(json.dumps(result, indent=1, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
