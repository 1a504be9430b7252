#!/usr/bin/env python3
"""Writes the committed seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/).

Run it again after changing the cases below: python3 tests/fuzz/make_corpus.py
"""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent

NBSP, NNBSP, MINUS = "\u00a0", "\u202f", "\u2212"

texts = {
    "shown_unit": "0.6269",
    "shown_total": "3.7614",
    "grouped_comma": "1,234.5000",
    "grouped_lakh": "1,55,750.0000",
    "grouped_point": "1.234,5000",
    "grouped_nbsp": "1" + NBSP + "234,5000",
    "grouped_nnbsp": "1" + NNBSP + "234,5000",
    "grouped_space_typed": "1 234,5",
    "grouped_apostrophe": "1'234.5000",
    "ungrouped_comma": "1234,5",
    "blanks": " 12 ",
    "negative": "-0.5000",
    "negative_u2212": MINUS + "0.5000",
    "plus": "+6.5",
    "zero": "0.0000",
    "exponent": "1e200",
    "exponent_small": "1E-5",
    "exponent_overflow": "1e400",
    "infinity": "\u221e",
    "negative_infinity": "-\u221e",
    "nan": "NaN",
    "misplaced_groups": "12.34.56",
    "empty": "",
    "trailing_letter": "1a",
    "standard_size": "6.5",
    "largest_size": "250",
    "constant": "0.00623",
}

for name, text in texts.items():
    path = here / "corpus" / "fuzz_numberformat" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("utf-8"))

GENERAL = "\u4e00\u822c\u578b\u53f7"  # 一般型号


def weight_case(shape, first, second=0.0, third=0.0, section="", grade=0, length=6.0, fmt=0):
    return (struct.pack("<iiBdddd", shape, grade, fmt, first, second, third, length)
            + section.encode("utf-8"))


cases = {
    "round_10": weight_case(0, 10),
    "square_10": weight_case(1, 10),
    "hexagon_10": weight_case(2, 10),
    "octagon_10": weight_case(3, 10),
    "flat_50_5": weight_case(4, 50, 5),
    "equal_angle_40_4": weight_case(5, 40, 4),
    "unequal_angle_63_5_40": weight_case(6, 63, 5, 40),
    "pipe_57_3_5": weight_case(7, 57, 3.5),
    "pipe_wall_too_thick": weight_case(7, 3, 57),
    "channel_general": weight_case(8, 100, 5.3, 48, GENERAL),
    "channel_a": weight_case(8, 100, 5.3, 48, "a"),
    "channel_c": weight_case(8, 100, 5.3, 48, "c"),
    "channel_empty_class": weight_case(8, 100, 5.3, 48, ""),
    "channel_capital_a": weight_case(8, 100, 5.3, 48, "A"),
    "channel_blank_a": weight_case(8, 100, 5.3, 48, " a"),
    "ibeam_a": weight_case(9, 100, 4.5, 68, "a"),
    "ibeam_b": weight_case(9, 100, 4.5, 68, "b"),
    "plate_1_5_2": weight_case(10, 1.5, 2),
    "tube_50_2_30": weight_case(11, 50, 2, 30),
    "round_10_grade_316": weight_case(0, 10, grade=6),
    "round_10_grade_430": weight_case(0, 10, grade=13),
    "round_10_grade_minus_1": weight_case(0, 10, grade=-1),
    "round_10_grade_14": weight_case(0, 10, grade=14),
    "shape_minus_1": weight_case(-1, 10, 5, 5),
    "shape_12": weight_case(12, 10, 5, 5),
    "round_zero": weight_case(0, 0),
    "round_1e200": weight_case(0, 1e200),
    "round_minus_1e200_grade_310": weight_case(0, -1e200, grade=10),
    "round_nan": weight_case(0, float("nan")),
    "plate_grouped_total": weight_case(10, 1234.5 / 7.93, 1, length=2, fmt=1),
    "round_6_5_nbsp_format": weight_case(0, 6.5, fmt=3, length=1234.5),
    "round_10_u2212_format": weight_case(0, -10, grade=11, fmt=5, length=-6),
}

for name, data in cases.items():
    path = here / "corpus" / "fuzz_weightengine" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
