#!/usr/bin/python3
"""The list tool as a user meets it, on a real X display with a window manager, a session bus and
the accessibility bus (run it under tests/xvfb-run.sh --dbus --wm).

Each scenario starts the real tarvello-takeoff with a home and XDG folders of its own, types with
real X key events (xdotool), pastes through the real clipboard (xclip), answers the real file
dialogs and questions with the keyboard, and checks what the user would: the window's title, the
table's cells and the 合计 line as a screen reader reads them (AT-SPI), and the CSV files the
program saved, read back here with Python's own csv module.

usage: takeoff_e2e.py --program <tarvello-takeoff> --scenario <name> [--out <folder>]
"""

import argparse
import csv
import glob
import io
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402  (the shared AT-SPI and xdotool helpers)
from e2e import Failure, log, wait_for  # noqa: E402

PROGRAM_NAME = "Tarvello 重量清单"
UNTITLED = "未命名"
HEADER = ["截面", "牌号", "密度(g/cm³)", "型号类别", "规格", "尺寸1", "尺寸2", "尺寸3", "长度(m)",
          "件数", "目标重量(kg)", "单价", "计价单位", "过磅重量(kg)", "表面", "备注", "单重(kg/m)",
          "单件重(kg)", "总重(kg)", "金额(元)"]
TYPED = 16
COLUMN = {name: index for index, name in enumerate(HEADER)}

# Lines worked by hand: typed fields, then the four figures as the file writes them.
ROUND_BAR = ["圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25", "", "", "", "e2e 圆钢"]
ROUND_BAR_FIGURES = ["15.5750", "93.4500", "1869.0000", "46725.00"]
# 2205 has a density of its own in the grade table (7.80): Enter does not stop at 密度.
PLATE_2205 = ["钢板", "2205", "", "", "", "1.5", "10", "", "2", "1", "", "", "", "", "", ""]
PLATE_2205_FIGURES = ["117.0000", "234.0000", "234.0000", ""]


def grouped(figure):
    """A figure as the window shows it under LANG=C.UTF-8: digits grouped by threes with ","."""
    whole, _, decimals = figure.partition(".")
    return f"{int(whole):,}" + (f".{decimals}" if decimals else "") if figure else ""


def shown(figures):
    return [grouped(figure) for figure in figures]


def totals_text(pieces, kg, tonnes, amount, errors):
    """The parts of the 合计 line for these sums (file notation in, shown notation out)."""
    return (f"件数 {grouped(pieces)}", f"总重 {grouped(kg)} kg（{tonnes} t）",
            f"金额 {grouped(amount)} 元", f"有错误的行 {errors}")


def title(name, modified=False):
    return f"{name}{'*' if modified else ''} — {PROGRAM_NAME}"


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


def active_window_name():
    return run("xdotool", "getactivewindow", "getwindowname")


def wait_title(expected, timeout=20.0):
    try:
        wait_for(f'the active window titled "{expected}"',
                 lambda: active_window_name() == expected, timeout)
    except Failure:
        raise Failure(f'expected the active window "{expected}", it is "{active_window_name()}"')
    log(f'window title: "{expected}"')


def write_list(path, lines):
    """A list file as the program writes it: BOM, CRLF, header; lines of typed fields."""
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        writer = csv.writer(f, lineterminator="\r\n")
        writer.writerow(HEADER)
        for line in lines:
            writer.writerow(line)


def read_list(path):
    """The saved list: its header and its records, after checking its encoding and line ends."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise Failure(f"{path} does not start with a UTF-8 BOM")
    text = data[3:].decode("utf-8")
    if "\n" in text.replace("\r\n", ""):
        raise Failure(f"{path} has line ends other than CRLF")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    if not rows or rows[0] != HEADER:
        raise Failure(f"{path} has the header {rows[:1]}")
    return rows[1:]


def expect_rows(path, expected):
    rows = read_list(path)
    if rows != expected:
        raise Failure(f"{path} holds\n  {rows}\nexpected\n  {expected}")
    log(f"{os.path.basename(path)}: {len(rows)} lines as expected")


class Takeoff:
    """One run of the program. Runs that share a home see each other's settings and recovery
    copies, as a user's next start does."""

    def __init__(self, program, home, args=()):
        self.home = home
        env = dict(os.environ, HOME=home, LANG="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_STATE_HOME=os.path.join(home, ".local", "state"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        for name in ("LC_ALL", "LC_NUMERIC", "LANGUAGE"):
            env.pop(name, None)
        self.process = subprocess.Popen([program, *args], env=env)
        self.app = wait_for("the list tool on the accessibility bus", self.application)

    def application(self):
        desktop = e2e.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def main_window(self):
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            # The main window is the one frame; dialogs and questions are "dialog" or "alert".
            if window is not None and e2e.role(window) == "frame" and e2e.showing(window):
                return window
        return None

    def table(self):
        window = wait_for("the list window", self.main_window)
        return wait_for("the list's table",
                        lambda: next((node for node in e2e.descendants(window)
                                      if e2e.role(node) == "table" and e2e.showing(node)), None))

    def totals(self):
        """The 合计 line's text."""
        window = wait_for("the list window", self.main_window)
        label = wait_for("the 合计 line",
                         lambda: next((node for node in e2e.descendants(window)
                                       if e2e.role(node) == "label" and "合计" in node.name
                                       and e2e.showing(node)), None))
        return label.name

    def wait_totals(self, *parts, timeout=15.0):
        try:
            wait_for(f"合计 showing {parts}", lambda: all(p in self.totals() for p in parts),
                     timeout)
        except Failure:
            raise Failure(f"合计 reads \"{self.totals()}\", expected it to show {parts}")
        log(f"合计: {self.totals()}")

    def editing(self):
        """A cell's editor has the keyboard: the table itself has given up the focus."""
        return not e2e.focused(self.table())

    def cell(self, row, column):
        table = self.table().queryTable()
        return table.getAccessibleAt(row, column).name

    def rows(self):
        return self.table().queryTable().nRows

    def wait_cells(self, row, expected, first_column=0):
        """Waits for cells first_column.. of row to read expected."""
        def read():
            return [self.cell(row, first_column + i) for i in range(len(expected))]
        try:
            wait_for(f"line {row + 1} reading {expected}", lambda: read() == expected, 15)
        except Failure:
            raise Failure(f"line {row + 1} reads {read()}, expected {expected}")

    def question(self, *buttons, timeout=15.0):
        """The modal question in front of the list window, once it shows all the buttons."""
        def probe():
            for i in range(self.app.childCount):
                window = self.app.getChildAtIndex(i)
                if window is None or not e2e.showing(window) or window == self.main_window():
                    continue
                # A button's name is its text without the mnemonic's "&": 保存(&S) is 保存(S).
                names = {node.name.split("(")[0] for node in e2e.descendants(window)
                         if e2e.role(node) == "push button" and e2e.showing(node)}
                if set(buttons) <= names:
                    return window
            return None
        dialog = wait_for(f"a question with the buttons {buttons}", probe, timeout)
        wait_for("the question to take the keyboard",
                 lambda: active_window_name() == dialog.name, 10)
        log(f'question "{dialog.name}" with {buttons}')
        return dialog

    def file_dialog(self, path, keys=("ctrl+s",)):
        """Opens the file dialog with keys, types a full path into its name field, accepts."""
        before = active_window_name()
        e2e.press(*keys)
        wait_for("the file dialog", lambda: active_window_name() not in ("", before), 15)
        time.sleep(0.4)  # the dialog lists its folder and puts the focus in the name field
        e2e.press("ctrl+a")
        type_text(path)
        time.sleep(0.3)
        e2e.press("Return")
        log(f'file dialog "{before}" answered with {path}')

    def end(self, timeout=20.0):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


DIMENSIONS = {"圆钢": 1, "方钢": 1, "六角钢": 1, "八角钢": 1, "扁钢": 2, "等边角钢": 2, "无缝钢管": 2,
              "钢板": 2, "不等边角钢": 3, "槽钢": 3, "工字钢": 3, "方管/矩形管": 3}


# The grades a line needs no 密度 for, among those the scenarios type: the calculator's and the
# grade table's own.
KNOWN_GRADES = {"304", "304L", "321", "201", "202", "301", "316", "316L", "317", "309",
                "310", "410", "420", "430", "2205"}


def takes_input(fields, column):
    """Whether Enter stops at a typed column of a line typed up to there: not at a dimension
    the shape has no use for, nor at 型号类别 but for channels and I-beams, nor at 密度 for a
    grade whose density the program has, nor at 目标重量 once 长度 and 件数 are typed."""
    shape = fields[0]
    if column == COLUMN["型号类别"]:
        return shape in ("槽钢", "工字钢")
    if COLUMN["尺寸1"] <= column <= COLUMN["尺寸3"]:
        return column - COLUMN["尺寸1"] < DIMENSIONS[shape]
    if column == COLUMN["密度(g/cm³)"]:
        return fields[COLUMN["牌号"]] not in KNOWN_GRADES
    if column == COLUMN["目标重量(kg)"]:
        return not (fields[COLUMN["长度(m)"]] and fields[COLUMN["件数"]])
    return True


# Every character beyond ASCII that the scenarios type: the lines' texts and the file names.
TYPED_CHARACTERS = "".join(ROUND_BAR + PLATE_2205) + "清单粘贴第二未保存坏行另存恢复槽一方"


def bind_typed_characters():
    """Gives each character the scenarios type a key of its own on the display's keyboard, as an
    input method's keyboard would, before the program starts. Otherwise xdotool maps a spare key
    to each such character just for its key stroke and maps it back at once, and a program
    that reads the key after the mapping went back sees no character (slow runs lose some)."""
    characters = sorted({c for c in TYPED_CHARACTERS if ord(c) > 127})
    free = []
    for line in run("xmodmap", "-pke").splitlines():
        part = line.split()
        # Keys without symbols, and the multimedia keys nobody presses here.
        if int(part[1]) > 8 and (len(part) == 3 or part[3].startswith("XF86")):
            free.append(int(part[1]))
    if len(free) < len(characters):
        raise Failure(f"only {len(free)} keys to spare for {len(characters)} characters")
    bindings = [f"keycode {key} = U{ord(c):04X}" for key, c in zip(free, characters)]
    subprocess.run(["xmodmap", *[arg for b in bindings for arg in ("-e", b)]], check=True)


def type_text(text):
    """Types text key by key with real key events (every character has its key)."""
    unbound = {c for c in text if ord(c) > 127 and c not in TYPED_CHARACTERS}
    if unbound:
        raise Failure(f"{unbound} have no key: add them to TYPED_CHARACTERS")
    e2e.xdotool("type", "--delay", "40", text)
    time.sleep(0.15)


def type_line(app, fields):
    """Types a line's fields cell by cell with the keyboard, one Enter after each cell the
    line's shape takes (also where a drop-down's completion list is open); Enter on the last
    cell opens the next line."""
    for column, text in enumerate(fields[:TYPED]):
        if not takes_input(fields, column):
            if text:
                raise Failure(f"Enter does not reach {HEADER[column]}: type this line with Tab")
            continue
        if text:
            type_text(text)
        e2e.press("Return")
        wait_for(f"Enter to end the edit of {HEADER[column]}", lambda: not app.editing(), 5)


# --- the scenarios ------------------------------------------------------------------------------

def scenario_keyboard(program, home, out):
    """Two lines typed with the keyboard alone into a new list, saved through the file dialog."""
    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        window_id = run("xdotool", "getactivewindow")
        wm_class = run("xprop", "-id", window_id, "WM_CLASS")
        if '"tarvello-takeoff"' not in wm_class:
            raise Failure(f"the window's {wm_class} does not match the launcher's StartupWMClass")
        type_line(app, ROUND_BAR)
        app.wait_cells(0, ROUND_BAR + shown(ROUND_BAR_FIGURES))
        app.wait_totals(*totals_text("20", "1869.0000", "1.869", "46725.00", 0))
        wait_title(title(UNTITLED, modified=True))
        type_line(app, PLATE_2205)
        app.wait_cells(1, PLATE_2205 + shown(PLATE_2205_FIGURES))
        app.wait_totals(*totals_text("21", "2103.0000", "2.103", "46725.00", 0))
        if out:
            e2e.screenshot(app.main_window(), os.path.join(out, "takeoff-typed.png"))

        saved = os.path.join(home, "清单.csv")
        app.file_dialog(saved)
        wait_title(title("清单.csv"))
        expect_rows(saved, [ROUND_BAR + ROUND_BAR_FIGURES, PLATE_2205 + PLATE_2205_FIGURES])
    finally:
        app.kill()


def scenario_paste(program, home, out):
    """Rows copied from a spreadsheet pasted into a new list: grouping accepted, a field that
    does not parse kept; undo and redo of the paste; copy back out; save."""
    rows = [["圆钢", "304", "", "", "", "50", "", "", "6", "1,200", "", "25", "", "", "", ""],
            ["钢板", "2205", "7.80", "", "", "1.5", "10", "", "2", "1", "", "", "", "", "", "板"],
            ["圆钢", "316L", "", "", "", "五十", "", "", "6", "1", "", "", "", "", "", ""]]
    clipboard = "\n".join("\t".join(row) for row in rows) + "\n"
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=clipboard.encode(),
                   check=True)
    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        e2e.press("ctrl+v")
        app.wait_cells(0, ["圆钢", "304"] + [""] * 3 + ["50"] + [""] * 2 + ["6", "1200"])
        app.wait_cells(0, shown(["15.5750", "93.4500", "112140.0000", "2803500.00"]), TYPED)
        app.wait_cells(2, ["五十"], COLUMN["尺寸1"])
        app.wait_cells(2, ["", "", "", ""], TYPED)
        app.wait_totals(*totals_text("1201", "112374.0000", "112.374", "2803500.00", 1))
        wait_title(title(UNTITLED, modified=True))

        e2e.press("ctrl+z")
        wait_for("the paste undone", lambda: app.cell(0, 0) == "", 10)
        wait_title(title(UNTITLED))
        e2e.press("ctrl+y")
        app.wait_cells(1, rows[1])
        wait_title(title(UNTITLED, modified=True))
        log("paste undone and redone")

        # Copy the whole list back out: tab-separated rows with the computed columns.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"", check=True)
        e2e.press("ctrl+Home", "ctrl+a", "ctrl+c")
        copied = wait_for("the copy on the clipboard",
                          lambda: run("xclip", "-o", "-selection", "clipboard"), 10)
        lines = [line.split("\t") for line in copied.splitlines()]
        if len(lines) != 3 or lines[0][TYPED:] != ["15.5750", "93.4500", "112140.0000",
                                                   "2803500.00"] \
                or lines[2][COLUMN["尺寸1"]] != "五十":
            raise Failure(f"the copy reads {lines}")
        log("copied rows carry the computed columns")

        saved = os.path.join(home, "粘贴.csv")
        app.file_dialog(saved)
        wait_title(title("粘贴.csv"))
        expect_rows(saved, [
            rows[0][:COLUMN["件数"]] + ["1200"] + rows[0][COLUMN["件数"] + 1:]
            + ["15.5750", "93.4500", "112140.0000", "2803500.00"],
            rows[1] + PLATE_2205_FIGURES,
            rows[2] + ["", "", "", ""]])
    finally:
        app.kill()


def scenario_reopen(program, home, out):
    """A list saved by one run opens in the next, from the command line and from the 打开 dialog."""
    first = os.path.join(home, "清单.csv")
    second = os.path.join(home, "第二.csv")
    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        type_line(app, ROUND_BAR)
        app.wait_totals(*totals_text("20", "1869.0000", "1.869", "46725.00", 0))
        app.file_dialog(first, keys=("ctrl+shift+s",))
        wait_title(title("清单.csv"))
        e2e.close_active_window()
        if app.end() != 0:
            raise Failure("the program did not end cleanly after saving")
    finally:
        app.kill()
    write_list(second, [PLATE_2205 + PLATE_2205_FIGURES])

    app = Takeoff(program, home, [first])
    try:
        wait_title(title("清单.csv"))
        app.wait_cells(0, ROUND_BAR + shown(ROUND_BAR_FIGURES))
        app.wait_totals(*totals_text("20", "1869.0000", "1.869", "46725.00", 0))
        app.file_dialog(second, keys=("ctrl+o",))
        wait_title(title("第二.csv"))
        app.wait_cells(0, PLATE_2205 + shown(PLATE_2205_FIGURES))
        app.wait_totals(*totals_text("1", "234.0000", "0.234", "0.00", 0))
        if app.rows() > 2:
            raise Failure(f"the reopened list shows {app.rows()} rows for one line")
    finally:
        app.kill()


def scenario_unsaved(program, home, out):
    """Closing with unsaved changes asks; Esc is 取消 and keeps the list, Enter is 保存, which for
    a list never saved asks for a name first, saves and closes."""
    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        type_line(app, ROUND_BAR)
        wait_title(title(UNTITLED, modified=True))

        e2e.press("ctrl+n")
        app.question("保存", "不保存", "取消")
        e2e.press("Escape")
        wait_title(title(UNTITLED, modified=True))
        app.wait_cells(0, ROUND_BAR[:2])
        log("新建 with changes: Esc kept the list")

        e2e.close_active_window()
        app.question("保存", "不保存", "取消")
        e2e.press("Escape")
        wait_title(title(UNTITLED, modified=True))
        if app.process.poll() is not None:
            raise Failure("取消 ended the program")
        log("closing with changes: Esc kept the window")

        e2e.close_active_window()
        app.question("保存", "不保存", "取消")
        saved = os.path.join(home, "未保存.csv")
        before = active_window_name()
        e2e.press("Return")
        wait_for("the file dialog after 保存", lambda: active_window_name()
                 not in ("", before, title(UNTITLED, modified=True)), 15)
        time.sleep(0.4)
        e2e.press("ctrl+a")
        type_text(saved)
        time.sleep(0.3)
        e2e.press("Return")
        code = app.end()
        if code != 0:
            raise Failure(f"the program ended with {code} after 保存")
        expect_rows(saved, [ROUND_BAR + ROUND_BAR_FIGURES])
        log("closing with changes: Enter saved under the name given, then closed")
    finally:
        app.kill()


def scenario_bad_lines(program, home, out):
    """A file with bad lines opens whole: each bad line keeps its text, shows no figures and
    counts in 合计 as an error; saving writes every line back as it was."""
    path = os.path.join(home, "坏行.csv")
    bad_dimension = ["圆钢", "304", "", "", "", "50", "10", "", "6", "1", "", "", "", "", "",
                     "尺寸2 on a bar"]
    bad_pieces = ["圆钢", "304", "", "", "", "50", "", "", "6", "2.5", "", "", "", "", "",
                  "half a piece"]
    unknown_shape = ["圆棒", "304", "", "", "", "50", "", "", "6", "1", "", "", "", "", "", ""]
    write_list(path, [ROUND_BAR + ROUND_BAR_FIGURES, bad_dimension + [""] * 4,
                      bad_pieces + [""] * 4, unknown_shape + [""] * 4])
    app = Takeoff(program, home, [path])
    try:
        wait_title(title("坏行.csv"))
        app.wait_cells(0, ROUND_BAR + shown(ROUND_BAR_FIGURES))
        for row, fields in ((1, bad_dimension), (2, bad_pieces), (3, unknown_shape)):
            app.wait_cells(row, fields + [""] * 4)
        app.wait_totals(*totals_text("20", "1869.0000", "1.869", "46725.00", 3))
        if out:
            e2e.screenshot(app.main_window(), os.path.join(out, "takeoff-bad-lines.png"))
        # An edit and its undo leave the list as opened; 保存 then writes every line back.
        e2e.press("ctrl+Home", *["Right"] * COLUMN["备注"])
        type_text("x")
        e2e.press("Return")
        wait_title(title("坏行.csv", modified=True))
        e2e.press("ctrl+z")
        wait_title(title("坏行.csv"))
        app.file_dialog(os.path.join(home, "坏行-另存.csv"), keys=("ctrl+shift+s",))
        wait_title(title("坏行-另存.csv"))
        expect_rows(os.path.join(home, "坏行-另存.csv"),
                    [ROUND_BAR + ROUND_BAR_FIGURES, bad_dimension + [""] * 4,
                     bad_pieces + [""] * 4, unknown_shape + [""] * 4])
    finally:
        app.kill()


def recovery_copies(home):
    data = os.path.join(home, ".local", "share")
    return glob.glob(os.path.join(data, "**", "*.csv"), recursive=True)


def scenario_recovery(program, home, out):
    """Unsaved work survives kill -9: the next start offers the recovery copy and brings the
    list back, modified and unnamed; saving removes the copy."""
    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        type_line(app, ROUND_BAR)
        app.wait_totals(*totals_text("20", "1869.0000", "1.869", "46725.00", 0))
        copies = wait_for("a recovery copy in the application data folder",
                          lambda: recovery_copies(home), 20)
        log(f"recovery copy: {[os.path.relpath(p, home) for p in copies]}")
        os.kill(app.process.pid, signal.SIGKILL)
        app.process.wait()
    finally:
        app.kill()

    app = Takeoff(program, home)
    try:
        app.question("恢复", "丢弃")  # the offer comes first, in front of the window
        e2e.press("Return")
        wait_title(title(UNTITLED, modified=True))
        app.wait_cells(0, ROUND_BAR + shown(ROUND_BAR_FIGURES))
        app.wait_totals(*totals_text("20", "1869.0000", "1.869", "46725.00", 0))
        log("the recovery copy brought the list back")
        saved = os.path.join(home, "恢复.csv")
        app.file_dialog(saved)
        wait_title(title("恢复.csv"))
        expect_rows(saved, [ROUND_BAR + ROUND_BAR_FIGURES])
        wait_for("the recovery copy to go once saved", lambda: not recovery_copies(home), 10)
        log("saving removed the recovery copy")
        e2e.close_active_window()
        if app.end() != 0:
            raise Failure("the program did not end cleanly")
    finally:
        app.kill()

    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        time.sleep(1.0)
        if active_window_name() != title(UNTITLED):
            raise Failure(f'a start after saving shows "{active_window_name()}"')
        log("no recovery offered once the list was saved")
    finally:
        app.kill()


# The completion cases, typed one after the other into a new list from its first cell: the line
# and column typed in, the text, the keys after it, what the cell then reads and whether its
# edit is still open (the list of entries up to pick from).
COMPLETION_CASES = [
    (0, "截面", "槽", ["Return"], "槽钢", False),
    (0, "牌号", "304", ["Return"], "304", False),  # 密度 skipped: the program knows 304
    (0, "型号类别", "一", ["Return"], "一般型号", False),
    (1, "截面", "方", ["Return"], "", True),  # 方钢 and 方管/矩形管 both fit
    (1, "截面", "", ["Down", "Return"], "方钢", False),
]


def scenario_completion(program, home, out):
    """Enter takes the completion a text fits and keeps the list open while it fits several; the
    line being typed counts as an error only once the cursor leaves it."""
    app = Takeoff(program, home)
    try:
        wait_title(title(UNTITLED))
        for row, column, typed, keys, expected, editing in COMPLETION_CASES:
            if row == 1 and column == "截面" and typed:
                # The channel line, left unfinished (no sizes yet), is not counted while typed.
                app.wait_totals("有错误的行 0")
                e2e.press("Down", "Home")
                app.wait_totals("有错误的行 1")
            if typed:
                type_text(typed)
            e2e.press(*keys)
            wait_for(f"the edit of {column} {'open' if editing else 'ended'}",
                     lambda: app.editing() == editing, 5)
            app.wait_cells(row, [expected], COLUMN[column])
            log(f"{column}: {typed!r} + {keys} reads {expected!r}"
                f"{', its list still open' if editing else ''}")
    finally:
        app.kill()


SCENARIOS = {
    "keyboard": scenario_keyboard,
    "paste": scenario_paste,
    "reopen": scenario_reopen,
    "unsaved": scenario_unsaved,
    "bad_lines": scenario_bad_lines,
    "recovery": scenario_recovery,
    "completion": scenario_completion,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built tarvello-takeoff")
    parser.add_argument("--scenario", required=True, choices=sorted(SCENARIOS))
    parser.add_argument("--out", help="where screenshots go")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("run me under tests/xvfb-run.sh --dbus --wm")
    if args.out:
        os.makedirs(args.out, exist_ok=True)
    home = tempfile.mkdtemp(prefix=f"takeoff-e2e-{args.scenario}-")
    try:
        bind_typed_characters()
        SCENARIOS[args.scenario](args.program, home, args.out)
    except Failure as failure:
        log(f"FAIL: {failure}")
        return 1
    finally:
        shutil.rmtree(home, ignore_errors=True)
    log("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
