#!/usr/bin/env python3
"""Refuses a dependency that runs upward between the folders of src/.

Every folder of src/ is a layer or a capability; LAYERS below says which
folders each one may use. A C++ file uses a folder when it includes a header
from it ("network/network_service.h"); a QML file uses a folder when it names a
type defined there: a QML file's name (InfoCard.qml is InfoCard) or a C++ class
registered with QML_ELEMENT / QML_NAMED_ELEMENT. One QML module holds every
type, so without this check any file could reach any other.

    check_layers.py SRC_DIR     prints each offending use and exits 1 if any

The build runs it before it compiles the app library.
"""

import pathlib
import re
import sys

# Who may use whom, bottom first. A folder may always use itself.
FOUNDATION = ["core", "platform", "style", "ui"]
LAYERS = {
    "core": [],
    "platform": ["core"],
    "style": ["core"],
    "ui": ["core", "platform", "style"],
    "network": FOUNDATION,
    # The scan screen shows the network indicator in its header.
    "scanning": FOUNDATION + ["network"],
    "performance": FOUNDATION + ["network"],
    "threats": FOUNDATION + ["scanning"],
    # The settings screen edits the scan settings and runs a speed test.
    "settings": FOUNDATION + ["network", "scanning"],
    "security": FOUNDATION + ["network"],
    # The background guard: real-time protection over the scan engine's
    # detector, the history and the threat actions, and its notifications.
    "protection": FOUNDATION + ["scanning", "threats"],
    "app": FOUNDATION + ["network", "scanning", "performance", "threats", "settings", "security", "protection"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
CPP_TYPE = re.compile(r"class\s+(\w+)[^;{]*\{[^}]*?QML_(?:NAMED_ELEMENT\((\w+)\)|ELEMENT)", re.DOTALL)
QML_NAME = re.compile(r"\b[A-Z]\w*\b")
STRING_OR_COMMENT = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.DOTALL)


def folder_of(path: pathlib.Path, src: pathlib.Path) -> str | None:
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None


def defined_types(src: pathlib.Path) -> dict[str, str]:
    """QML type name -> the folder that defines it."""
    owners: dict[str, str] = {}
    for path in src.rglob("*"):
        folder = folder_of(path, src)
        if folder is None or not path.is_file():
            continue
        if path.suffix == ".qml":
            owners[path.stem] = folder
        elif path.suffix == ".h":
            for match in CPP_TYPE.finditer(path.read_text(encoding="utf-8")):
                owners[match.group(2) or match.group(1)] = folder
    return owners


def offences(src: pathlib.Path) -> list[str]:
    found: list[str] = []
    owners = defined_types(src)
    for path in sorted(src.rglob("*")):
        folder = folder_of(path, src)
        if not path.is_file() or path.suffix not in {".h", ".cpp", ".qml"}:
            continue
        if folder is None:
            continue  # main.cpp, the entry, sits above everything
        if folder not in LAYERS:
            found.append(f"{path}: folder '{folder}' has no place in the layer table of {__file__}")
            continue
        allowed = set(LAYERS[folder]) | {folder}
        text = path.read_text(encoding="utf-8")
        if path.suffix == ".qml":
            code = STRING_OR_COMMENT.sub("", text)
            used = {(name, owners[name]) for name in QML_NAME.findall(code) if name in owners}
            for name, owner in sorted(used):
                if owner not in allowed:
                    found.append(f"{path}: uses {name} from {owner}/, which {folder}/ may not use")
        else:
            for used_folder in sorted(set(INCLUDE.findall(text))):
                if used_folder in LAYERS and used_folder not in allowed:
                    found.append(f"{path}: includes {used_folder}/, which {folder}/ may not use")
    return found


def main(argv: list[str]) -> int:
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = offences(pathlib.Path(argv[1]))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"{len(found)} use(s) run against the layers; see the table in {__file__}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
