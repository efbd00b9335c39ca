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
            return "n:" + repr(float(text))
        return "t:" + text
    return "n:" + repr(float(value))


def read_split_lines(lines):
    """The rows pandas reads from lines that split at blanks, short ones padded."""
    width = max(len(line.split()) for line in lines)
    frame = pd.read_csv(io.StringIO("\n".join(lines) + "\n"), sep=r"\s+", header=None,
                        names=range(width), dtype=str, keep_default_na=False,
                        na_values=[], skip_blank_lines=True)
    rows = []
    for values in frame.itertuples(index=False):
        row = [cell(v) if v is not None else "" for v in values]
        rows.append(row)
    return rows


def expected_rows(text, whole):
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
        for number, row in zip(pending_at, read_split_lines(pending)):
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
]


def main():
    for name, text, whole, indexed in SAMPLES:
        rows = expected_with_index(text, whole) if indexed else expected_rows(text, whole)
        write(name, text, rows)
    frame, text = printed_frame()
    write("r-print-row-names.txt", text, expected_from_frame(frame))


if __name__ == "__main__":
    main()
