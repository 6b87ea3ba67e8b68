"""Makes the page's Chinese fallback font: the system font cut down to the characters the game's
dictionaries and its other texts use (the whole font is several MiB; the cut one a few hundred KiB).

    subset_font.py FONT LOCALIZATION_DIR OUTPUT"""
import pathlib
import string
import sys
import xml.etree.ElementTree as ElementTree

from fontTools import subset


def characters(localization):
    """Every character of every dictionary's texts, with the printable ASCII ones."""
    found = set(string.printable)
    files = sorted(pathlib.Path(localization).rglob("*.xml"))
    if not files:
        raise SystemExit(f"subset_font: no dictionaries under {localization}")
    for file in files:
        try:
            root = ElementTree.parse(file).getroot()
        except ElementTree.ParseError as e:
            raise SystemExit(f"subset_font: {file}: {e}") from e
        for element in root.iter():
            found.update(element.text or "")
            for value in element.attrib.values():
                found.update(value)
    return "".join(sorted(c for c in found if c.isprintable()))


def main(font, localization, output):
    text = characters(localization)
    options = subset.Options()
    options.font_number = 0  # the first face of a collection
    options.layout_features = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=text)
    cutter.subset(loaded)
    subset.save_font(loaded, output, options)
    print(f"subset_font: {len(text)} characters of {font} into {output}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
