#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints each sheet of an .xlsx file in the workbook's order, one a line:
# "NAME ROWS FIRST LAST", FIRST and LAST being the first and the last cell as
# "REF=VALUE". Reads the archive with the standard library only, quickly
# enough for a sheet of a million rows.
import re
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    workbook = archive.read("xl/workbook.xml").decode()
    names = re.findall(r'<sheet name="([^"]*)" sheetId="(\d+)"', workbook)
    for name, number in names:
        sheet = archive.read(f"xl/worksheets/sheet{number}.xml").decode()
        cells = re.compile(r'<c r="([A-Z]+\d+)"[^>]*>(?:<v>([^<]*)</v>|<is><t[^>]*>([^<]*)</t></is>)')
        first = cells.search(sheet)
        last = None
        tail = sheet.rfind("<row ")
        for last in cells.finditer(sheet, tail):
            pass
        show = lambda m: f"{m.group(1)}={m.group(2) or m.group(3)}" if m else "-"
        print(name, sheet.count("<row "), show(first), show(last))
