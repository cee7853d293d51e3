#!/usr/bin/env python3
"""Fails when a source file includes a header from a higher floor.

The floors of the interpreter, lowest first.  A file may include headers of
its own floor and of the floors below it, never of one above.  The tools and
the tests stand above every floor.
"""
import pathlib
import re
import sys

FLOORS = [
    "platform",
    "machine",
    "number",
    "console",
    "expr",
    "program",
    "exec",
    "files",
    "editor",
    "startup",
    "web",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else ".").resolve()
    level = {name: i for i, name in enumerate(FLOORS)}
    faults = []
    for floor in FLOORS:
        for path in sorted((root / floor).glob("*")):
            if path.suffix not in (".h", ".cc"):
                continue
            for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = header.split("/", 1)[0]
                if target in level and level[target] > level[floor]:
                    faults.append(f"{path.relative_to(root)}: includes {header} "
                                  f"({target} is above {floor})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} upward includes; floors, lowest first: {' '.join(FLOORS)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
