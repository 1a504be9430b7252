#!/usr/bin/python3
"""What a screen reader hears from the running program, out of process over AT-SPI (run it under
tests/xvfb-run.sh --dbus --wm): the toolbar buttons by their visible captions, and in the
calculator, for every shape, each input and result by its caption. A drop-down's AT-SPI name is
its current entry, so its caption counts when it comes as the name or as a labelled-by relation,
which is how a reader such as Orca announces a field's label.
"""

import argparse
import sys

import pyatspi

import e2e

SHAPES = [
    ("圆钢", ["直径d(mm)"], None),
    ("方钢", ["边长a(mm)"], None),
    ("六角钢", ["对边距离a(mm)"], None),
    ("八角钢", ["对边距离a(mm)"], None),
    ("扁钢", ["宽度w(mm)", "厚度d(mm)"], None),
    ("等边角钢", ["边长a(mm)", "厚度d(mm)"], None),
    ("不等边角钢", ["长边长a(mm)", "厚度d(mm)", "短边长b(mm)"], None),
    ("无缝钢管", ["外径(mm)", "壁厚d(mm)"], None),
    ("槽钢", ["高度h(mm)", "腰厚d(mm)", "腿宽b(mm)"], "槽钢型号类别:"),
    ("工字钢", ["高度h(mm)", "腰厚d(mm)", "腿宽b(mm)"], "工字钢型号类别:"),
    ("钢板", ["宽度w(m)", "厚度d(mm)"], None),
    ("方管/矩形管", ["长边长a(mm)", "厚度d(mm)", "短边长b(mm)"], None),
]
FIXED = ["计算类别:", "材质：", "长度l(m)", "理论单重G(kg/m)", "理论单重*长度(kg)"]
INPUT_ROLES = {"text", "combo box", "list"}


def labelled_by(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def announced(window):
    """Every input in view with what a reader announces as its label."""
    fields = []
    for node in e2e.descendants(window):
        if e2e.role(node) in INPUT_ROLES and e2e.showing(node) and e2e.extents(node)[2] > 0:
            parent = node.parent
            if parent is not None and e2e.role(parent) == "combo box":
                continue  # a drop-down's own edit field and popup list belong to it
            fields.append((e2e.role(node), node.name, labelled_by(node)))
    return fields


def check_shape(calculator, title, dimensions, section_class):
    expected = FIXED + dimensions + ([section_class] if section_class else [])
    fields = announced(calculator)
    problems = []
    for caption in expected:
        if not any(caption == name or caption in labels for _, name, labels in fields):
            problems.append(f'no field announced as "{caption}"')
    heard = {caption for _, name, labels in fields for caption in [name, *labels]}
    for role_name, name, labels in fields:
        if not set([name, *labels]) & set(expected):
            problems.append(f'{role_name} "{name}" (labelled by {labels}) has no caption')
    if problems:
        e2e.log(f"{title}: " + "; ".join(problems) + f"  [reader hears: {sorted(heard)}]")
    else:
        e2e.log(f"{title}: every field announced by its caption")
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    program = e2e.Program(args.program, {})
    ok = True
    try:
        e2e.check_toolbar(program)
        e2e.click(program.toolbar_button("重量计算"), 0.4)
        calculator = program.window("重量计算")
        if e2e.must_find(calculator, "push button", "关闭") is None:
            ok = False
        shape_list = e2e.must_find(calculator, "list", "计算类别:")
        # Down the shape list with the arrow key, as a reader's user moves through it.
        e2e.click(e2e.must_find(shape_list, "list item", SHAPES[0][0]), 0.3)
        for index, (title, dimensions, section_class) in enumerate(SHAPES):
            if index:
                e2e.press("Down")
            e2e.wait_for(f'the frame captioned "{title}"',
                         lambda: e2e.find(calculator, "panel", title), timeout=5)
            ok = check_shape(calculator, title, dimensions, section_class) and ok
        # A field keeps its label once it holds a value.
        e2e.press("Home")
        comH = e2e.must_find(calculator, "combo box", "直径d(mm)")
        field = next(node for node in e2e.descendants(comH) if e2e.role(node) == "text")
        e2e.click(field, 0.3)
        e2e.type_keys("10")
        ok = check_shape(calculator, "圆钢 holding 10", ["直径d(mm)"], None) and ok
    except e2e.Failure as failure:
        e2e.log(f"FAIL: {failure}")
        return 1
    finally:
        program.kill()
    e2e.log("PASS" if ok else "FAIL: fields without their caption, listed above")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
