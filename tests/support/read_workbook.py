#!/usr/bin/env python3
"""Prints every cell of a workbook as an independent reader sees it.

   read_workbook.py xls|xlsx PATH

One line per sheet ("sheet<TAB>name") and per non-empty cell
("cell<TAB>sheet index<TAB>row<TAB>column<TAB>kind<TAB>value"), rows and
columns from 0, texts with backslash, tab and newline escaped. kind is
"text" or "number" (numbers in repr form). Exit status 3 when the reader
module is missing.
"""
import sys


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def emit(sheet, row, column, value):
    if value is None or value == "":
        return
    if isinstance(value, str):
        print("cell\t%d\t%d\t%d\ttext\t%s" % (sheet, row, column, escape(value)))
    else:
        print("cell\t%d\t%d\t%d\tnumber\t%r" % (sheet, row, column, float(value)))


def read_xls(path):
    try:
        import xlrd
    except ImportError:
        sys.exit(3)
    book = xlrd.open_workbook(path)
    for index, sheet in enumerate(book.sheets()):
        print("sheet\t%s" % escape(sheet.name))
        for row in range(sheet.nrows):
            for column in range(sheet.ncols):
                cell = sheet.cell(row, column)
                if cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER):
                    emit(index, row, column, cell.value)


def read_xlsx(path):
    try:
        import openpyxl
    except ImportError:
        sys.exit(3)
    book = openpyxl.load_workbook(path)
    for index, sheet in enumerate(book.worksheets):
        print("sheet\t%s" % escape(sheet.title))
        for row in sheet.iter_rows():
            for cell in row:
                value = cell.value
                if isinstance(value, bool):
                    value = float(value)
                emit(index, cell.row - 1, cell.column - 1, value)
                if cell.value is not None and (cell.number_format == "@" or cell.quotePrefix):
                    print("style\t%d\t%d\t%d\t%s%s" % (index, cell.row - 1, cell.column - 1,
                          "text" if cell.number_format == "@" else "",
                          " quote" if cell.quotePrefix else ""))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("xls", "xlsx"):
        sys.exit("usage: read_workbook.py xls|xlsx PATH")
    (read_xls if sys.argv[1] == "xls" else read_xlsx)(sys.argv[2])
