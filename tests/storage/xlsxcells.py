#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints every cell of the first sheet of an .xlsx file, one a line:
# "ROW COLUMN number|text VALUE". Exit status 77 when openpyxl is missing.
import sys

try:
    import openpyxl
except ImportError:
    print("openpyxl is not installed (python3-openpyxl)", file=sys.stderr)
    sys.exit(77)

sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None:
            continue
        kind = "number" if isinstance(cell.value, (int, float)) else "text"
        value = repr(cell.value) if kind == "number" else cell.value
        print(cell.row, cell.column, kind, value)
