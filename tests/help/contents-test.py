#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The help's pages against its contents (toc.hhc), keyword index (help.hhk) and
# project (help.hhp): every page is listed in all three and has a keyword; every
# page, link and picture they or the pages name exists; every page holds only
# text GBK can hold, since the help file is compiled from GBK.
#   contents-test.py HELP-FOLDER [PICTURE-FOLDER]
import pathlib
import re
import sys

LOCAL = re.compile(r'<param name="Local" value="([^"]*)">')
LINK = re.compile(r'<a href="([^"#:]+)[^"]*">')
PICTURE = re.compile(r'<img src="([^"]+)"')


def main():
    folder = pathlib.Path(sys.argv[1])
    pictures = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    pages = sorted(p.name for p in folder.glob("*.html"))
    contents = LOCAL.findall((folder / "toc.hhc").read_text(encoding="utf-8"))
    keywords = LOCAL.findall((folder / "help.hhk").read_text(encoding="utf-8"))
    project = (folder / "help.hhp").read_text(encoding="utf-8")
    files = project.split("[FILES]", 1)[1].split()
    faults = []
    if "Index file=help.hhk" not in project or "Contents file=toc.hhc" not in project:
        faults.append("help.hhp names no contents or no index")
    for page in pages:
        for listing, names in (("toc.hhc", contents), ("help.hhk", keywords), ("help.hhp", files)):
            if page not in names:
                faults.append(f"{page} is not in {listing}")
    for listing, names in (("toc.hhc", contents), ("help.hhk", keywords)):
        for name in names:
            if name not in pages:
                faults.append(f"{listing} names {name}, which is no page")
    for page in pages:
        text = (folder / page).read_text(encoding="utf-8")
        try:
            text.encode("gbk")
        except UnicodeEncodeError as error:
            faults.append(f"{page}: {text[error.start]!r} has no GBK code (write it as &#{ord(text[error.start])};)")
        for target in LINK.findall(text):
            if target not in pages:
                faults.append(f"{page} links to {target}, which is no page")
        for picture in PICTURE.findall(text):
            if picture not in files:
                faults.append(f"{page} shows {picture}, which help.hhp does not list")
            if pictures and not (pictures / pathlib.Path(picture).name).is_file():
                faults.append(f"{page} shows {picture}, which was not made")
    for fault in faults:
        print(fault)
    print(f"{len(pages)} pages, {len(faults)} faults")
    return 1 if faults or not pages else 0


if __name__ == "__main__":
    sys.exit(main())
