#!/usr/bin/env python3
"""Compares two dump sets written by scripts/dump_set.sh. Analytics (session ids, clock times) and
the log (scratch folder paths) differ from run to run and are left out; everything else must be
equal. Prints each dump that differs with its largest numeric difference; exits 1 if any does."""
import json
import os
import sys


def load(path):
    with open(path) as f:
        dump = json.load(f)
    dump.pop("analytics", None)
    dump.pop("log", None)
    return dump


def differences(a, b, path, found, worst):
    if type(a) != type(b):
        found.append(path + " (type)")
    elif isinstance(a, dict):
        for key in a.keys() | b.keys():
            if key not in a or key not in b:
                found.append(f"{path}/{key} (only in one)")
            else:
                differences(a[key], b[key], f"{path}/{key}", found, worst)
    elif isinstance(a, list):
        if len(a) != len(b):
            found.append(f"{path} (length {len(a)} vs {len(b)})")
        else:
            for i, (x, y) in enumerate(zip(a, b)):
                differences(x, y, f"{path}[{i}]", found, worst)
    elif a != b:
        found.append(path)
        if isinstance(a, (int, float)) and abs(a - b) > worst[0]:
            worst[:] = [abs(a - b), path]


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} DIR_A DIR_B")
    first, second = sys.argv[1], sys.argv[2]
    names = sorted(os.listdir(first))
    same = 0
    for name in names:
        try:
            a, b = load(os.path.join(first, name)), load(os.path.join(second, name))
        except (OSError, ValueError) as error:
            print(f"{name}: cannot be compared: {error}")
            continue
        found, worst = [], [0.0, ""]
        differences(a, b, "", found, worst)
        if found:
            print(f"{name}: {len(found)} values differ, the largest by {worst[0]:.4g} at {worst[1] or '-'}; first: {found[:3]}")
        else:
            same += 1
    print(f"{same} of {len(names)} dumps the same")
    sys.exit(0 if same == len(names) else 1)


if __name__ == "__main__":
    main()
