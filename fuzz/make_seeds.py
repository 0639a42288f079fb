#!/usr/bin/env python3
"""Writes the seed corpora and the regression inputs of the fuzz targets.

Run from anywhere: python3 fuzz/make_seeds.py. The files are committed; this script only
says how they were made, so that a seed can be changed and made again.
"""
import pathlib
import re
import struct

FUZZ = pathlib.Path(__file__).resolve().parent
ROOT = FUZZ.parent


def write(folder, name, data):
    path = FUZZ / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data.encode("latin-1") if isinstance(data, str) else data)


def rtf_head(path, size):
    """The start of a help text up to a paragraph end near `size` bytes, closed."""
    text = path.read_bytes()
    cut = text.rfind(b"\\par", 0, size)
    return text[:cut] + b"\\par}"


# --- RTF reader: seeds ---
for fixture in (ROOT / "tests/fixtures/rtf").glob("*.rtf"):
    write("seeds/rtf_reader", fixture.name, fixture.read_bytes())
write("seeds/rtf_reader", "help-english-start.rtf",
      rtf_head(ROOT / "src/help/texts/helpenglish.rtf", 3000))
write("seeds/rtf_reader", "formats.rtf",
      r"{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1\fmodern Courier New;}}"
      r"{\colortbl;\red200\green0\blue0;\red0\green0\blue255;}"
      r"\pard\qc\li720\ri360\fi-360\sb120\sa240\tx1440\tqr\tx4320\tqdec\tx6000 "
      r"{\b bold}\tab{\i italic}\tab{\ul under\ulnone}{\strike x}{\super 2}{\sub 3}"
      r"\f1\fs16\cf1\cb2 mono\line\u8364?\'e9\~\-\_\emdash\bullet\par"
      r"\pard\pagebb{\v hidden}\page after\sect}")
write("seeds/rtf_reader", "table.rtf",
      r"{\rtf1 x\par\trowd\trgaph70\trleft-70\trqc\clbrdrt\brdrs\brdrw10\clcbpat1\cellx2000"
      r"\cellx4000\pard\intbl a\cell b\par c\cell\row"
      r"\trowd\cellx2000\cellx4000\cellx6000\pard\intbl d\cell e\nestcell\cell f\cell\row"
      r"\pard y\par}")
write("seeds/rtf_reader", "destinations.rtf",
      r"{\rtf1{\info{\title t}}{\stylesheet{\s0 Normal;}}{\*\generator g;}"
      r"{\pict\bin4 \x00\x01}z{\field{\*\fldinst MERGEFIELD a}{\fldrslt b}}"
      r"\uc2\u-10179\'3f\'3f\u-8704??\uc0\u233 {\header h}\par}")
write("seeds/rtf_reader", "plain.txt", "Just plain text\r\nsecond line\rthird {x}\\")

# --- RTF reader: hostile inputs that once made the reader fail ---
# One 400-cell row and 400 one-cell rows: every row was padded to 400 cells.
write("regressions/rtf_reader", "wide-row-then-narrow-rows.rtf",
      r"{\rtf1\pard\intbl " + "\\cell" * 400 + r"\row" + "\\cell\\row" * 400 + "}")
write("regressions/rtf_reader", "narrow-rows-then-wide-row.rtf",
      r"{\rtf1\pard\intbl " + "\\cell\\row" * 800 + "\\cell" * 800 + r"\row}")
# Tab stops copied into every nested group: 20000 stops 4096 groups deep.
write("regressions/rtf_reader", "tab-stops-in-nested-groups.rtf",
      r"{\rtf1 " + "\\tx1" * 20000 + "{" * 4096 + "x\\par" + "}" * 4096 + "}")
# Signed overflow in the table widths.
write("regressions/rtf_reader", "margins-overflow.rtf",
      r"{\rtf1\margl2147483647\margr2147483647 "
      r"\trowd\cellx1000\pard\intbl a\cell\row\pard y\par}")
write("regressions/rtf_reader", "cell-bounds-overflow.rtf",
      r"{\rtf1\trowd\trleft-2147483647\cellx2147483647\cellx-2147483647"
      r"\pard\intbl a\cell b\cell\row\pard y\par}")
write("regressions/rtf_reader", "huge-numbers.rtf",
      r"{\rtf1\fs2147483647\fi-2147483647\li2147483647\ri2147483647\sb2147483647"
      r"\sa2147483647\tx2147483647\tx-2147483647\uc2147483647\u2147483647 a\u-2147483647 b"
      r"\bin2147483647 c}")
# Documents millions of pixels tall: Qt's layout took over a minute for each.
write("regressions/rtf_reader", "large-spacing-before.rtf",
      r"{\rtf1 " + "\\sb200000 x\\par" * 700 + "}")
write("regressions/rtf_reader", "line-breaks-at-the-largest-font.rtf",
      r"{\rtf1\fs3276 x" + "\\line" * 3500 + "}")
write("regressions/rtf_reader", "many-cell-bounds.rtf",
      r"{\rtf1\trowd" + "\\cellx1" * 2000 + r"\pard\intbl a\cell\row}")
write("regressions/rtf_reader", "unterminated-deep-groups.rtf",
      r"{\rtf1 " + "{\\b{\\i x" * 3000)

# --- Help structure: seeds (plain text lines, as the viewer gives them) ---
write("seeds/help_structure", "help.txt",
      (ROOT / "tests/fixtures/rtf/sources/libreoffice-help.txt").read_bytes())
write("seeds/help_structure", "levels.txt",
      "prologue\n<0>Body\n<3>orphan\n<2><ABC00>two\n<3>three\n<1><MEN00>one\n<2>x\n"
      "<3><X>short marker\n<1>End\n")
write("seeds/help_structure", "no-body.txt", "only a prologue\n<1>not a heading yet\n")

# --- Record decoders: seeds (one record of each size, fields filled) ---
def text(capacity, value):
    data = value.encode("latin-1")[:capacity]
    return bytes([len(data)]) + data + bytes(capacity - len(data))

user = text(10, "ADMIN") + text(30, "Administrator") + b"YYN" + text(200, "memo") \
    + text(10, "SYSTEM") + text(20, "20240101 12:00") + b"\0\0\0" + struct.pack("<i", -12345)
write("seeds/record_decoder", "user.bin", user)
write("seeds/record_decoder", "zeros-1386.bin", bytes(1386))
write("seeds/record_decoder", "texts-376.bin",
      text(15, "1100") + text(50, "Bank") + text(1, "D") + text(50, "Assets")
      + bytes(376 - 119))
write("seeds/record_decoder", "long-length-bytes.bin", bytes([255]) * 300)

# --- Report templates: seeds (the test templates, other RTF, hand-made bad templates) ---
for golden in (ROOT / "tests/reports/golden").glob("*.template.rtf"):
    write("seeds/report_template", golden.name, golden.read_bytes())
write("seeds/report_template", "report-template-sample.rtf",
      (ROOT / "tests/fixtures/rtf/report-template-sample.rtf").read_bytes())
write("seeds/report_template", "all-bands.rtf",
      "{\\rtf1\\paperw11906\\paperh16838{\\fonttbl{\\f0 Arial;}}\r\n<Header>\r\n"
      "\\fs28 <Company> <Journal> <printdate>\\par\r\n<Subheader1>\r\n{\\b <gln>}\\par\r\n"
      "<Subheader2>\r\n\\par\r\n<FromBS>\r\n<debit>\\par\r\n<FromP&L>\r\n<credit>\\par\r\n"
      "<Detail1>\r\n\\fs20 <desc> <debit> <debit>\\par\r\n<ToBS>\r\nx\\par\r\n<ToP&L>\r\n"
      "y\\par\r\n<Subtotal1>\r\n<debit>\\par\r\n<Subtotal1nextpage>\r\n<credit>\\par\r\n"
      "<Total1>\r\n<Balancename> <Income statementname>\\par\r\n<Footer>\r\n"
      "<Pagenumber>\\par\r\nlast\r\n}\r\n")
write("seeds/report_template", "bad-braces-no-footer.rtf",
      "{\\rtf1{{\n<Detail1>\n}}}<desc>\\fs\n<Subheader1>\n\\paperw\n<Total1>\n{\\fs999")
write("seeds/report_template", "tag-lines-out-of-order.rtf",
      "<Footer>\n}\n<Detail1><Header>\n\\par\n<Subheader1><Total1>\n\\fs\n")
