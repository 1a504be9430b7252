#!/usr/bin/env python3
"""Writes the committed seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/).

Run it again after changing the cases below: python3 tests/fuzz/make_corpus.py
"""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent


def write_corpus(target, inputs):
    folder = here / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in inputs.items():
        (folder / name).write_bytes(data)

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

write_corpus("fuzz_numberformat", {name: text.encode("utf-8") for name, text in texts.items()})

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

write_corpus("fuzz_weightengine", cases)

HEADER = ("截面,牌号,密度(g/cm³),型号类别,尺寸1,尺寸2,尺寸3,长度(m),件数,目标重量(kg),单价(元/kg),备注,"
          "单重(kg/m),单件重(kg),总重(kg),金额(元)")

lists = {
    "written": "\ufeff" + HEADER + "\r\n圆钢,304,,,50,,,6,20,,25,,15.5750,93.4500,1869.0000,46725.00\r\n"
               "圆钢,304,,,50,,,16.052,2,500,,,15.5750,250.0099,500.0198,\r\n",
    "every_shape": "截面,牌号,密度,型号类别,尺寸1,尺寸2,尺寸3,长度,件数,目标重量,单价\n"
                   "方钢,304,,,10,,,2.5,4,,0.5\n六角钢,316,,,10,,,1.234,1,,\n八角钢,430,,,10,,,3,2,,\n"
                   "扁钢,304,,,50,5,,6,10,,18\n等边角钢,304,,,40,4,,1.5,1,,\n"
                   "不等边角钢,304,,,63,5,40,6,2,,\n无缝钢管,304,,,57,3.5,,5.8,7,,32.8\n"
                   "槽钢,304,,c,100,5.3,48,12,1,,\n工字钢,304,,a,100,4.5,68,9,2,,\n"
                   "钢板,2205,7.80,,1.5,10,,2,1,,\n方管/矩形管,304,,,50,2,30,6,5,,\n",
    "hand_typed": "序号,件数,长度（米）,截面,尺寸1 (mm),牌号,单价（元/公斤）,目标重量（公斤）\n"
                  "1,20,6,圆钢,50,304,25,\n2,2,,圆钢,50,304,,500\n",
    "quoted": "截面,牌号,尺寸1,长度,件数,备注\n圆钢,304,50,6,20,\"送到 3 号门, \"\"急\"\"\n下午\"\n\n",
    "bad_lines": "截面,牌号,尺寸1,长度,件数,单重\n圆钢,304,abc,6,20,\n圆钢,304,50,6,20,15.57\n"
                 "无缝钢管,304,40,20,1,1,\n",
    "header_only": "截面,牌号,尺寸1,长度,件数\r\n",
    "broken_quote": "截面,备注\n圆钢,\"abc\n",
    "too_many_fields": "截面,牌号\n圆钢,304,多余\n",
    "not_a_list": "a,b,c\n1,2,3\n",
    "formulas": "截面,牌号,尺寸1,长度,件数,备注,'=x\r\n"
                "圆钢,304,50,6,20,=HYPERLINK(\"http://x\",\"y\"),=1+1\r\n"
                "圆钢,304,50,6,20,'=cmd|' /C calc'!A0,'+1\r\n"
                "圆钢,304,'-5,6,20,''abc,@SUM(A1)\r\n"
                "圆钢,304,-6c,6,20,\"'\tx\",\"'\rx\"\r\n",
    "noncharacters": "截面,牌号,尺寸1,长度,件数,备注,_x0041_\r\n"
                     "圆钢,304,50,6,20,a\ufffeb\uffffc,\x01_x0041_\x1f\r\n",
    "new_columns": "截面,牌号,规格,尺寸1,长度(mm),件数,目标重量(t),单价(元/吨),计价单位,过磅重量,表面\n"
                   "圆钢,304,Φ50,50,6000,,1,25000,,1030,2B\n圆钢,304,,50,,,0.5,25,元/kg,,\n"
                   "圆钢,304,,50,6000,10,0.9345,120,元/支,,\n切割费,,,,,12,,5,,,\n"
                   "加工费,,,,6000,10,,2.5,元/米,,\n优惠,,,,,,,-100,,,\n钢板,304,,2000,6000,1,,,,,\n",
    "unknown_unit": "截面,长度(cm)\n圆钢,6\n",
}

write_corpus("fuzz_listfilereader", {name: text.encode("utf-8") for name, text in lists.items()})

gb = here / "corpus" / "fuzz_listfilereader" / "gb18030"
gb.write_bytes(lists["hand_typed"].replace("\n", "\r\n").encode("gb18030"))
