"""A small writer of Excel 97-2003 workbooks (BIFF8 records in a compound
file), standard library only: worksheets of text, number and date cells,
enough for a spreadsheet export.

    save(path, [(sheet name, rows)])    rows: lists of str, int, float,
                                        datetime.datetime or None (no cell)

Texts are LABEL records (Latin-1 when they fit, else UTF-16); dates are
numbers of the 1900 date system in a cell of the built-in format
"m/d/yy h:mm". Deterministic: the same sheets give the same bytes.
"""

from __future__ import annotations

import datetime as dt
import struct

from demo_output import write_atomically

SECTOR = 512
END_OF_CHAIN = 0xFFFFFFFE
FREE = 0xFFFFFFFF
FAT_SECTOR = 0xFFFFFFFD
NO_STREAM = 0xFFFFFFFF
MINI_CUTOFF = 4096

CELL_XF = 15  # the first cell XF after the 15 style XFs
DATE_XF = 16
DATE_FORMAT = 22  # built-in "m/d/yy h:mm"
EPOCH = dt.datetime(1899, 12, 30)


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def unicode_string(text, short=False):
    """An XLUnicodeString: count, option byte, characters."""
    try:
        chars, wide = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        chars, wide = text.encode("utf-16-le"), 1
    count = len(text) if not wide else len(chars) // 2
    return struct.pack("<B" if short else "<H", count) + bytes([wide]) + chars


def bof(kind):
    # BIFF8, the substream kind, build and year of the writing application.
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0x000000C1, 0x00000006))


def xf(font, number_format, style):
    # Style XFs lock nothing of their own; cell XFs take everything from the Normal style.
    kind = 0xFFF5 if style else 0x0001
    used = 0xF400 if style else 0x0000
    return record(0x00E0, struct.pack("<HHHBBBBIIH", font, number_format, kind, 0x20, 0, 0, used >> 8,
                                      0, 0, 0x20C0))


def globals_part(names, offsets):
    out = [bof(0x0005), record(0x0042, struct.pack("<H", 1200)), record(0x0022, struct.pack("<H", 0)),
           record(0x003D, struct.pack("<HHHHHHHHH", 0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258))]
    font = record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + unicode_string("Arial", True))
    out += [font] * 4
    out += [xf(0, 0, True)] * 15 + [xf(0, 0, False), xf(0, DATE_FORMAT, False)]
    out.append(record(0x0293, struct.pack("<HBB", 0x8000, 0, 0xFF)))
    for name, offset in zip(names, offsets):
        out.append(record(0x0085, struct.pack("<IBB", offset, 0, 0) + unicode_string(name, True)))
    out.append(record(0x000A))
    return b"".join(out)


def cell(row, column, value):
    if value is None or value == "":
        return b""
    if isinstance(value, dt.datetime):
        serial = (value - EPOCH) / dt.timedelta(days=1)
        return record(0x0203, struct.pack("<HHHd", row, column, DATE_XF, serial))
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return record(0x0203, struct.pack("<HHHd", row, column, CELL_XF, float(value)))
    return record(0x0204, struct.pack("<HHH", row, column, CELL_XF) + unicode_string(str(value)))


def sheet_part(rows):
    columns = max((len(r) for r in rows), default=0)
    out = [bof(0x0010), record(0x0200, struct.pack("<IIHHH", 0, len(rows), 0, columns, 0)),
           record(0x023E, struct.pack("<HHHIHHI", 0x06B6, 0, 0, 0x40, 0, 0, 0))]
    for r, values in enumerate(rows):
        out += [cell(r, c, v) for c, v in enumerate(values)]
    out.append(record(0x000A))
    return b"".join(out)


def workbook_stream(sheets):
    parts = [sheet_part(rows) for _, rows in sheets]
    names = [name for name, _ in sheets]
    size = len(globals_part(names, [0] * len(names)))
    offsets = []
    for part in parts:
        offsets.append(size)
        size += len(part)
    return globals_part(names, offsets) + b"".join(parts)


def directory_entry(name, kind, child, start, size):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1 if kind else 0)
            + struct.pack("<III", NO_STREAM, NO_STREAM, child) + b"\0" * 16 + struct.pack("<I", 0)
            + b"\0" * 16 + struct.pack("<III", start, size, 0))


def compound_file(stream):
    """One stream "Workbook" in a version-3 compound file of 512-byte sectors."""
    stream = stream.ljust(MINI_CUTOFF, b"\0")  # never in the mini stream
    size = len(stream)
    stream += b"\0" * (-len(stream) % SECTOR)
    data_sectors = len(stream) // SECTOR
    fat_sectors = 1
    while (data_sectors + 1 + fat_sectors) > fat_sectors * (SECTOR // 4):
        fat_sectors += 1
    if fat_sectors > 109:
        raise ValueError("workbook too large for a compound file without DIFAT sectors")
    directory = data_sectors
    fat = [k + 1 for k in range(data_sectors)]
    fat[-1] = END_OF_CHAIN
    fat.append(END_OF_CHAIN)  # the directory's one sector
    fat += [FAT_SECTOR] * fat_sectors
    fat += [FREE] * (fat_sectors * (SECTOR // 4) - len(fat))
    difat = [directory + 1 + k for k in range(fat_sectors)] + [FREE] * (109 - fat_sectors)
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
              + struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, fat_sectors, directory, 0, MINI_CUTOFF, END_OF_CHAIN, 0,
                            END_OF_CHAIN, 0)
              + struct.pack("<109I", *difat))
    entries = (directory_entry("Root Entry", 5, 1, END_OF_CHAIN, 0)
               + directory_entry("Workbook", 2, NO_STREAM, 0, size)
               + directory_entry("", 0, NO_STREAM, 0, 0) * 2)
    return header + stream + entries + struct.pack(f"<{len(fat)}I", *fat)


def save(path, sheets):
    return write_atomically(path, compound_file(workbook_stream(sheets)))
