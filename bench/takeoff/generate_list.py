#!/usr/bin/env python3
"""Writes a take-off list of the given number of lines as a CSV file (UTF-8 with a BOM, CRLF),
every line a valid one: all twelve shapes with sections that can exist, the fourteen grades and
some other grades with a density, lengths or target weights, pieces, prices and remarks, drawn
from a seeded generator so that every run writes the same file. Only the typed columns are
written; the program computes the rest.

usage: generate_list.py LINES OUT.csv [SEED]
"""

import csv
import random
import sys

HEADER = ["截面", "牌号", "密度(g/cm³)", "型号类别", "尺寸1", "尺寸2", "尺寸3", "长度(m)", "件数",
          "目标重量(kg)", "单价(元/kg)", "备注"]
GRADES = ["304", "304L", "321", "201", "202", "301", "316", "316L", "317", "309", "310", "410",
          "420", "430"]
OTHER_GRADES = [("2205", "7.80"), ("904L", "8.00"), ("2507", "7.80"), ("253MA", "7.80")]
SECTION_CLASSES = ["", "一般型号", "a", "b", "c"]
REMARKS = ["", "", "", "现货", "定尺", "客户自提", "含切割", "抛光 8K", "酸洗", "急单，周五前"]


def mm(rng, low, high, decimals=1):
    return f"{rng.uniform(low, high):.{decimals}f}"


def dimensions(rng, shape):
    """Up to three dimensions in the calculator's order and units, always a possible section."""
    if shape in ("圆钢", "方钢", "六角钢", "八角钢"):
        return [str(rng.choice([6, 8, 10, 12, 16, 20, 25, 30, 40, 50, 60, 80, 100, 120, 150]))]
    if shape == "扁钢":
        return [str(rng.choice([20, 25, 30, 40, 50, 60, 80, 100])), str(rng.choice([3, 4, 5, 6,
                                                                                   8, 10]))]
    if shape == "等边角钢":
        leg = rng.choice([25, 30, 40, 50, 63, 75, 100])
        return [str(leg), str(rng.choice([3, 4, 5, 6, 8]))]
    if shape == "不等边角钢":
        long_leg = rng.choice([40, 50, 63, 75, 100, 125])
        short_leg = long_leg * rng.choice([0.6, 0.63, 0.64, 0.8]) // 1
        return [str(long_leg), str(rng.choice([3, 4, 5, 6, 8])), str(int(short_leg))]
    if shape == "无缝钢管":
        outside = rng.choice([10, 14, 19, 25, 32, 38, 45, 57, 76, 89, 108, 159, 219])
        return [str(outside), mm(rng, 1.0, outside / 4, 1)]
    if shape in ("槽钢", "工字钢"):
        height = rng.choice([50, 63, 80, 100, 120, 140, 160, 200, 250])
        flange = height // 2 + rng.choice([0, 5, 10])
        return [str(height), mm(rng, 4.5, 9.0, 1), str(flange)]
    if shape == "钢板":
        return [rng.choice(["1", "1.219", "1.22", "1.5", "2"]),
                rng.choice(["0.5", "0.8", "1", "1.5", "2", "3", "6", "10", "20"])]
    # 方管/矩形管: long side, wall, short side
    long_side = rng.choice([20, 25, 30, 40, 50, 60, 80, 100])
    short_side = rng.choice([side for side in (10, 15, 20, 25, 30, 40, 50, 60, 80, 100)
                             if side <= long_side])
    return [str(long_side), mm(rng, 0.8, min(3.0, short_side / 4), 1), str(short_side)]


def line(rng):
    shape = rng.choice(["圆钢", "方钢", "六角钢", "八角钢", "扁钢", "等边角钢", "不等边角钢",
                        "无缝钢管", "槽钢", "工字钢", "钢板", "方管/矩形管"])
    if rng.random() < 0.08:
        grade, density = rng.choice(OTHER_GRADES)
    else:
        grade, density = rng.choice(GRADES), ""
    section_class = rng.choice(SECTION_CLASSES) if shape in ("槽钢", "工字钢") else ""
    dims = dimensions(rng, shape) + ["", "", ""]
    if rng.random() < 0.05:
        length, target = "", f"{rng.choice([100, 250, 500, 1000, 2000])}"
    else:
        length, target = rng.choice(["1", "2", "3", "4", "5.8", "6", "6.1", "9", "12"]), ""
    pieces = str(rng.choice([1, 1, 2, 3, 5, 10, 12, 20, 50, 100]))
    price = "" if rng.random() < 0.1 else f"{rng.uniform(12, 95):.2f}"
    return [shape, grade, density, section_class, *dims[:3], length, pieces, target, price,
            rng.choice(REMARKS)]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[-1])
    count, out = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) == 4 else 20261222)
    with open(out, "w", encoding="utf-8-sig", newline="") as f:
        writer = csv.writer(f, lineterminator="\r\n")
        writer.writerow(HEADER)
        for _ in range(count):
            writer.writerow(line(rng))


if __name__ == "__main__":
    main()
