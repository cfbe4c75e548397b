#!/usr/bin/env python3
"""Makes a pseudo-translation from the English translation file: every text,
and every plural form of it, comes out between the marks OPEN and CLOSE, so a
text on screen without them has bypassed translation.

    pseudo_translation.py SOURCE.ts OUTPUT.ts
"""
import sys
import xml.etree.ElementTree as ET

OPEN = "\u27e6"   # ⟦
CLOSE = "\u27e7"  # ⟧


def marked(text):
    return OPEN + text + CLOSE


def pseudo(source_path, output_path):
    tree = ET.parse(source_path)
    root = tree.getroot()
    for message in root.iter("message"):
        source = message.findtext("source", default="")
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        if message.get("numerus") == "yes":
            forms = translation.findall("numerusform") or []
            for form in forms:
                translation.remove(form)
            translation.text = None
            for _ in range(max(2, len(forms))):
                ET.SubElement(translation, "numerusform").text = marked(source)
        else:
            translation.text = marked(source)
    tree.write(output_path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pseudo(sys.argv[1], sys.argv[2])
