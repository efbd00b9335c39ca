#!/usr/bin/env python3
"""Writes the blank-separated sample files of this folder and, for each, the table that pandas
reads from it (`<name>.expected`), which the import test compares with the program's own import
cell by cell. Run it again after changing a sample: /usr/bin/python3 make-expected.py
(needs pandas: apt-get install python3-pandas; the test itself does not).

pandas reads the lines that hold numbers, and the names line above the data, the way
read_csv(sep=r"\\s+", header=None) reads them: split at runs of blanks and tabs, R's quotes
taken off, short rows padded. The lines listed by hand as `whole` in each sample (comments,
titles, footers without a number) are one text each, in the first column. Where a names line
has fewer fields than the data lines, pandas takes the first fields for the row index: the
names then stand over the last columns.

Each line of an expected file is one row; its cells are separated by tabs: "n:<number>" a
number, "t:<text>" a text, and nothing for a cell that pandas leaves empty (NaN).
"""
import io
import math
import os
import re

import pandas as pd

HERE = os.path.dirname(os.path.abspath(__file__))
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def cell(value):
    """A cell of the expected file from what pandas read."""
    if isinstance(value, float) and math.isnan(value):
        return ""
    if isinstance(value, str):
        text = value.strip()
        if not text:
            return ""
        if NUMBER.fullmatch(text):
            return "n:" + repr(float(text)) if holdable(float(text)) else "t:" + text
        return "t:" + text
    return "n:" + repr(float(value))


def holdable(number):
    """Whether a cell holds the number; one beyond that is kept as the text written."""
    return number == 0 or 1e-26 <= abs(number) <= 1e25


def read_split_lines(lines, sep=r"\s+"):
    """The rows pandas reads from lines that split at blanks (or at sep), short ones padded, and
    what follows a "#" left out."""
    width = max(len(re.split(sep, line.split("#")[0].strip())) for line in lines)
    frame = pd.read_csv(io.StringIO("\n".join(lines) + "\n"), sep=sep, header=None,
                        names=range(width), dtype=str, keep_default_na=False,
                        na_values=[], skip_blank_lines=True, comment="#",
                        skipinitialspace=True, engine="python")
    rows = []
    for values in frame.itertuples(index=False):
        row = [cell(v) if v is not None else "" for v in values]
        rows.append(row)
    return rows


def expected_rows(text, whole, sep=r"\s+"):
    """Whole lines as one text each; the other lines' rows as pandas splits them."""
    rows = []
    pending = []
    pending_at = []
    lines = [line for line in text.splitlines() if line.strip()]
    for number, line in enumerate(lines, start=1):
        if number in whole:
            rows.append((number, ["t:" + line.strip()]))
        else:
            pending.append(line)
            pending_at.append(number)
    if pending:
        for number, row in zip(pending_at, read_split_lines(pending, sep)):
            rows.append((number, row))
    rows.sort(key=lambda entry: entry[0])
    return [row for _, row in rows]


def expected_with_index(text, whole):
    """A names line over data lines with row names it does not name: pandas' implicit index."""
    lines = [line for line in text.splitlines() if line.strip()]
    body = [line for number, line in enumerate(lines, start=1) if number not in whole]
    frame = pd.read_csv(io.StringIO("\n".join(body) + "\n"), sep=r"\s+", header=0, dtype=str,
                        keep_default_na=False, na_values=[])
    index_width = frame.index.nlevels
    rows = [[""] * index_width + ["t:" + str(name) for name in frame.columns]]
    for label, values in zip(frame.index, frame.itertuples(index=False)):
        labels = label if isinstance(label, tuple) else (label,)
        rows.append([cell(str(v)) for v in labels] + [cell(v) for v in values])
    titles = [["t:" + line.strip()] for number, line in enumerate(lines, start=1)
              if number in whole]
    return titles + rows


def expected_from_frame(frame):
    """The table of a frame printed with its row names: the names row, then each row."""
    rows = [[""] + ["t:" + str(name) for name in frame.columns]]
    for label, values in zip(frame.index, frame.itertuples(index=False)):
        rows.append(["t:" + str(label)] + [cell(v) for v in values])
    return rows


def write(name, text, rows):
    with open(os.path.join(HERE, name), "w", newline="") as sample:
        sample.write(text)
    with open(os.path.join(HERE, os.path.splitext(name)[0] + ".expected"), "w",
              newline="") as expected:
        for row in rows:
            expected.write("\t".join(row) + "\n")


def printed_frame():
    """A data frame with row names of one and two words, printed as R's print() prints it."""
    states = ["Alabama", "Alaska", "Arizona", "New Hampshire", "New Jersey", "New Mexico",
              "New York", "North Carolina", "Ohio", "Rhode Island", "Texas", "West Virginia"]
    frame = pd.DataFrame(
        {"Murder": [13.2, 10.0, 8.1, 2.1, 7.4, 11.4, 11.1, 13.0, 7.3, 3.4, 12.7, 5.7],
         "Assault": [236, 263, 294, 57, 159, 285, 254, 337, 120, 174, 201, 81],
         "UrbanPop": [58, 48, 80, 56, 89, 70, 86, 45, 75, 87, 80, 39],
         "Rape": [21.2, 44.5, 31.0, 9.5, 18.8, 32.1, 26.1, 16.1, 21.4, 8.3, 25.5, 9.3]},
        index=states)
    text = frame.to_string() + "\n"
    # pandas reads its print back with two blanks or more between fields.
    again = pd.read_csv(io.StringIO(text), sep=r"\s{2,}", engine="python", header=0)
    assert list(again.index) == states and (again.values == frame.values).all()
    return frame, text


def regression_with_footer():
    """A fitted model's data, 30 rows, and the criterion line a fit prints below them."""
    lines = ["        x          y"]
    for i in range(30):
        x = 0.5 * i
        y = 3.25 + 1.75 * x + ((i * 37) % 11 - 5) * 0.125
        lines.append(f"{x:9.2f} {y:10.4f}")
    lines.append("")
    lines.append("Cross-validation criterion = 23908.4")
    return "\n".join(lines) + "\n"


def r_print(columns, rows):
    """A data frame printed as R's print() prints one: the row names left-aligned, each column
    right-aligned under its name, one blank between. rows: (row name, the values as written)."""
    name_width = max(len(name) for name, _ in rows)
    widths = [max([len(column)] + [len(values[i]) for _, values in rows])
              for i, column in enumerate(columns)]
    lines = [" " * name_width + "".join(" " + c.rjust(w) for c, w in zip(columns, widths))]
    for name, values in rows:
        lines.append(name.ljust(name_width) +
                     "".join(" " + v.rjust(w) for v, w in zip(values, widths)))
    frame = pd.DataFrame([[float(v) for v in values] for _, values in rows],
                         index=[name for name, _ in rows], columns=columns)
    return frame, "\n".join(lines) + "\n"


def printed_cars():
    """Cars whose names hold numbers ("Datsun 710", "Hornet 4 Drive", "Merc 230") among others,
    printed by R; the values typed by hand."""
    columns = ["mpg", "cyl", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb"]
    rows = [
        ("Mazda RX4", "21.0 6 160.0 110 3.90 2.620 16.46 0 1 4 4"),
        ("Mazda RX4 Wag", "21.0 6 160.0 110 3.90 2.875 17.02 0 1 4 4"),
        ("Datsun 710", "22.8 4 108.0 93 3.85 2.320 18.61 1 1 4 1"),
        ("Hornet 4 Drive", "21.4 6 258.0 110 3.08 3.215 19.44 1 0 3 1"),
        ("Hornet Sportabout", "18.7 8 360.0 175 3.15 3.440 17.02 0 0 3 2"),
        ("Valiant", "18.1 6 225.0 105 2.76 3.460 20.22 1 0 3 1"),
        ("Duster 360", "14.3 8 360.0 245 3.21 3.570 15.84 0 0 3 4"),
        ("Merc 240D", "24.4 4 146.7 62 3.69 3.190 20.00 1 0 4 2"),
        ("Merc 230", "22.8 4 140.8 95 3.92 3.150 22.90 1 0 4 2"),
        ("Merc 280", "19.2 6 167.6 123 3.92 3.440 18.30 1 0 4 4"),
        ("Fiat 128", "32.4 4 78.7 66 4.08 2.200 19.47 1 1 4 1"),
    ]
    return r_print(columns, [(name, values.split()) for name, values in rows])


def printed_judges():
    """Ratings whose row names hold a comma, printed by R; names and values made up."""
    columns = ["CONT", "INTG", "DMNR", "DILG", "CFMG", "DECI"]
    rows = [
        ("ABBOTT,L.H.", "5.7 7.9 7.7 7.3 7.1 7.4"),
        ("BRENNAN,J.M.", "6.8 8.9 8.8 8.5 7.8 8.1"),
        ("CALLOWAY,R.J.", "7.2 8.1 7.8 7.8 7.5 7.6"),
        ("DUNMORE,S.", "6.8 8.8 8.5 8.8 8.3 8.5"),
        ("O'HARE,K.T.", "7.3 6.4 4.3 6.5 6.0 6.2"),
    ]
    return r_print(columns, [(name, values.split()) for name, values in rows])


# Comma files whose commas have blanks after them: (file, text).
COMMA_SAMPLES = [
    ("comma-blanks.txt",
     "KORD,19990127, 19:00:00, 18:56:00, 0.81\n"
     "KORD,19990127, 20:00:00, 19:56:00, 0.01\n"
     "KORD,19990127, 21:00:00, 20:56:00, -0.59\n"
     "KORD,19990127, 21:00:00, 21:18:00, -0.99\n"),
    ("comma-blanks-words.txt", "a b, 3\nc d, 4\n"),
]

SAMPLES = [
    # (file, text, whole lines, with an index)
    ("ragged.txt", "1 2 3\n4 5 6\n7 8\n", set(), False),
    ("end-line.txt", "0.0  1.5\n0.1  1.7\n0.2  1.9\nEND\n", {4}, False),
    ("words-outnumber-numbers.txt",
     "Plant Type Treatment conc uptake\n"
     "Qn1 Quebec nonchilled 95 16.0\n"
     "Qn1 Quebec nonchilled 175 30.4\n"
     "Qn1 Quebec nonchilled 250 34.8\n"
     "Mc1 Mississippi chilled 95 10.5\n"
     "Mc1 Mississippi chilled 175 14.9\n", set(), False),
    ("r-write-table-co2.txt",
     '"Plant" "Type" "Treatment" "conc" "uptake"\n'
     '"1" "Qn1" "Quebec" "nonchilled" 95 16\n'
     '"2" "Qn1" "Quebec" "nonchilled" 175 30.4\n'
     '"3" "Qn1" "Quebec" "nonchilled" 250 34.8\n'
     '"4" "Mc3" "Mississippi" "chilled" 1000 19.9\n', set(), True),
    ("tab-among-blanks.txt", "1.5    2.5\n3.5\t4.5\n5.5    6.5\n", set(), False),
    ("regression-footer.txt", regression_with_footer(), set(), False),
    ("gnuplot-blocks.dat",
     "# Sound velocity in sea water\n"
     "# depth   speed   temperature\n"
     "   0   1500.2   20.1\n"
     "  10   1500.9   19.8\n"
     "  20   1501.1   19.0  flagged\n"
     "\n"
     "\n"
     "# second cast\n"
     "   0   1499.8   20.4\n"
     "  10   1500.0\n"
     "  20   1500.7   19.2\n", {1, 2, 6}, False),
    ("titles-and-comments.txt",
     "Cooling of a can of water\n"
     "measured by hand\n"
     "time temperature\n"
     "% minutes, degrees\n"
     "0 80.5\n"
     "1 78.25\n"
     "2 76.0\n"
     "! the lid was opened here\n"
     "3 71.75\n"
     "4 70.5\n", {1, 2, 4, 8}, False),
    ("tabs-among-blanks-numbers.txt", "1\t2   3\n4\t5   6\n7   8\t9\n", set(), False),
    ("tab-between-pairs.dat", "1 2\t3 4\n5 6\t7 8\n9 10\t11 12\n", set(), False),
    ("trailing-comments.txt",
     "1 2 3 # note 4\n"
     "4 5 6# x\n"
     "1 2 3# x\n"
     "7 8 9\n", set(), False),
    ("unholdable-numbers.txt", "1 1e30 5e-324\n2 1e308 1e-320\n", set(), False),
    ("lone-short-line-first.txt", "3\n1 10\n2 20\n4 40\n", set(), False),
    ("lone-short-line-inside.txt", "1 10\n3\n2 20\n4 40\n5 50\n", set(), False),
    ("footer-words.txt",
     "1 2.5 3.25\n2 3.5 4.25\n3 4.5 5.25\n4 5.5 6.25\n5 6.5 7.25\n"
     "End of data. 5 readings.\n", {6}, False),
]


def main():
    for name, text, whole, indexed in SAMPLES:
        rows = expected_with_index(text, whole) if indexed else expected_rows(text, whole)
        write(name, text, rows)
    frame, text = printed_frame()
    write("r-print-row-names.txt", text, expected_from_frame(frame))
    for name, printed in (("r-print-cars.txt", printed_cars),
                          ("r-print-commas-in-names.txt", printed_judges)):
        frame, text = printed()
        write(name, text, expected_from_frame(frame))
    for name, text in COMMA_SAMPLES:
        write(name, text, expected_rows(text, set(), sep=","))


if __name__ == "__main__":
    main()
