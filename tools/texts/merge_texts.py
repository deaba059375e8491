#!/usr/bin/env python3
"""A git merge driver for the hand-kept JSON tables (resources/lang.json, tools/art/classes.json):
what each side added or changed is kept, member by member, at any depth.

    git config merge.texts.driver 'python3 tools/texts/merge_texts.py %O %A %B'

A member that both sides changed differently is a real conflict: the driver fails and names it.
The file keeps its own indentation.
"""
import json
import sys


class Clash(Exception):
    pass


def load(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return (json.loads(text) if text.strip() else {}), text


def indent_of(text):
    for line in text.splitlines()[1:]:
        stripped = line.lstrip(" ")
        if stripped:
            return len(line) - len(stripped) or 1
    return 1


def merge(base, ours, theirs, where):
    if ours == theirs:
        return ours
    if isinstance(ours, dict) and isinstance(theirs, dict):
        base = base if isinstance(base, dict) else {}
        result = dict(ours)
        # Our order, then what their side added, in theirs.
        for key in list(dict.fromkeys([*base, *theirs])):
            if key not in theirs:
                if key in ours and ours[key] == base[key]:
                    del result[key]  # taken away by their side
                continue
            if key not in ours:
                if key not in base:
                    result[key] = theirs[key]  # added by their side
                elif theirs[key] != base[key]:
                    raise Clash(where + key)
                continue
            result[key] = merge(base.get(key), ours[key], theirs[key], where + key + ".")
        return result
    if ours == base:
        return theirs
    if theirs == base:
        return ours
    raise Clash(where.rstrip("."))


def main(base_path, ours_path, theirs_path):
    (base, _), (ours, text), (theirs, _) = load(base_path), load(ours_path), load(theirs_path)
    try:
        result = merge(base, ours, theirs, "")
    except Clash as clash:
        print(f"{ours_path}: both sides changed {clash}", file=sys.stderr)
        return 1
    ending = "\n" if text.endswith("\n") else ""
    with open(ours_path, "w", encoding="utf-8") as f:
        f.write(json.dumps(result, indent=indent_of(text), ensure_ascii=False) + ending)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
