#!/usr/bin/python3
"""The program as a user meets it, on a real X display with a window manager, a session bus and
the accessibility bus (run it under tests/xvfb-run.sh --dbus --wm).

Pointer clicks and key strokes are real X input events (xdotool); what the program shows is read
back the way a screen reader reads it, over AT-SPI. Two runs of the real program:

  1. with the maker's site out of reach: the toolbar, the calculator (round bar 10 in 316 over
     6 m, an unequal angle 63 x 5 x 40 over 2 m), closing it by its button, a reference window
     showing its notice, closing the main window ends the program;
  2. with site/ served on a loopback port: the start page and both reference pages load, and
     every window is photographed into the output folder.

The program's site host is a build-time setting; the second run points that host at the local
server with Chromium's own host-resolver rule (QTWEBENGINE_CHROMIUM_FLAGS), so the binary under
test is the one that was built and its code takes no other path. Qt shows web content to
screen readers on Linux only with QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY set, which the second
run sets so it can tell that each page is the one served.
"""

import argparse
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi

ROUND_BAR_316 = ("0.6269", "3.7614")
UNEQUAL_ANGLE = ("3.8857", "7.7714")
NOTICE = "此功能需连网，请查看网路是否连接！"


class Failure(Exception):
    pass


def log(message):
    print(message, flush=True)


def wait_for(what, probe, timeout=30.0, interval=0.05):
    """Polls probe() until it returns something true; returns that or fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # objects come and go while windows open and close
            last_error = error
        time.sleep(interval)
    detail = f" (last error: {last_error})" if last_error else ""
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")


# --- reading the program over AT-SPI ---------------------------------------------------------

def role(accessible):
    return accessible.getRoleName()


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def descendants(root):
    """Every object under root, breadth first, without entering web documents (their trees are
    large and hold nothing of the program's own)."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        yield node
        if role(node) == "document web":
            continue
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                queue.append(child)


def find(root, role_name, name, only_showing=True):
    for node in descendants(root):
        if role(node) == role_name and node.name == name and (not only_showing or showing(node)):
            return node
    return None


def must_find(root, role_name, name, timeout=20.0):
    return wait_for(f'{role_name} "{name}"', lambda: find(root, role_name, name), timeout)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "tarvello" and app.get_process_id() == pid:
            return app
    return None


def top_window(app, role_name, title):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and role(window) == role_name and window.name == title \
                and showing(window):
            return window
    return None


# --- acting as the user -----------------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(accessible, fraction=0.5):
    """A real left click, at the given fraction of the object's width, halfway down."""
    x, y, width, height = extents(accessible)
    if width <= 0 or height <= 0:
        raise Failure(f'"{accessible.name}" has no place on screen')
    xdotool("mousemove", str(x + int(width * fraction)), str(y + height // 2), "click", "1")
    time.sleep(0.15)


def type_keys(text):
    xdotool("type", "--delay", "60", text)
    time.sleep(0.15)


def press(*keys):
    for key in keys:
        xdotool("key", key)
        time.sleep(0.06)


def screenshot(window, path):
    """The window's client area, from the screen as it shows."""
    x, y, width, height = extents(window)
    subprocess.run(["import", "-silent", "-window", "root", "-crop",
                    f"{width}x{height}+{x}+{y}", "+repage", path], check=True)
    log(f"screenshot: {path}")


def close_active_window():
    """What the title bar's close box does: the window manager asks the window to close."""
    press("alt+F4")


# --- one run of the program -------------------------------------------------------------------

class Program:
    def __init__(self, path, extra_env):
        self.home = tempfile.mkdtemp(prefix="tarvello-e2e-home-")
        env = dict(os.environ, HOME=self.home, LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        env.pop("LC_NUMERIC", None)
        env.update(extra_env)
        self.process = subprocess.Popen([path], env=env)
        self.app = wait_for("the application \"tarvello\" on the accessibility bus",
                            lambda: application(self.process.pid))
        self.main = wait_for('the main window "Tarvello"',
                             lambda: top_window(self.app, "filler", "Tarvello"))

    def window(self, title):
        return wait_for(f'the window "{title}"', lambda: top_window(self.app, "dialog", title))

    def gone(self, title):
        wait_for(f'the window "{title}" to close',
                 lambda: top_window(self.app, "dialog", title) is None)

    def toolbar_button(self, caption):
        return must_find(self.main, "push button", caption)

    def finish(self):
        """Closing the main window ends the program."""
        wait_for("the main window to be the active one",
                 lambda: subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                                        capture_output=True, text=True).stdout.strip()
                 == "Tarvello", timeout=10)
        close_active_window()
        try:
            code = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end when its main window was closed")
        if code != 0:
            raise Failure(f"the program ended with exit code {code}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def pane_document(window):
    """The page pane's document while the pane is in view, else None."""
    for node in descendants(window):
        if role(node) == "document web":
            # The engine's document reports itself showing even while the pane holding it is
            # hidden; what counts is that every widget between it and the window is in view.
            ancestor = node.parent
            while ancestor is not None and ancestor != window:
                if role(ancestor) != "document web" and not showing(ancestor):
                    return None
                ancestor = ancestor.parent
            return node if showing(node) else None
    return None


def pane_hidden(window):
    """True once the window holds no web document in view: the pane has hidden itself."""
    return pane_document(window) is None


# --- the checks -------------------------------------------------------------------------------

def check_toolbar(program):
    for caption in ("重量计算", "牌号对照", "化学成分", "关于"):
        button = program.toolbar_button(caption)
        if "Press" not in [button.queryAction().getName(i)
                           for i in range(button.queryAction().nActions)]:
            raise Failure(f'toolbar button "{caption}" offers no press action')
    log("toolbar buttons found by their captions")


def result_boxes(calculator):
    return (must_find(calculator, "text", "理论单重G(kg/m)"),
            must_find(calculator, "text", "理论单重*长度(kg)"))


def wait_results(calculator, expected, what):
    txtDZ, txtTZ = result_boxes(calculator)
    try:
        wait_for(f"{what}: results {expected}",
                 lambda: (text_of(txtDZ), text_of(txtTZ)) == expected, timeout=10)
    except Failure:
        raise Failure(f"{what}: expected {expected}, the result boxes read "
                      f"{(text_of(txtDZ), text_of(txtTZ))}")
    log(f"{what}: {expected[0]} kg/m, {expected[1]} kg")


def type_into(calculator, caption, keys):
    """Clicks into the box a reader names by caption and types, key by key."""
    box = must_find(calculator, "text", caption)
    click(box)
    wait_for(f'the focus in "{caption}"', lambda: focused(box), timeout=5)
    type_keys(keys)


def combo_in(window, entries):
    """The combo box showing one of entries (a reader names a drop-down by its value)."""
    return wait_for(f"a drop-down showing one of {entries}",
                    lambda: next((node for node in descendants(window)
                                  if role(node) == "combo box" and node.name in entries
                                  and showing(node)), None))


def compute_round_bar(calculator, out_dir):
    lst = must_find(calculator, "list", "计算类别:")
    if not focused(lst):
        raise Failure("the calculator opened with the focus outside the shape list")
    selected = [lst.getChildAtIndex(i).name for i in range(lst.childCount)
                if lst.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]
    if selected != ["圆钢"]:
        raise Failure(f"the calculator opened with {selected} selected, not 圆钢")

    grades = ["304", "304L", "321", "201", "202", "301", "316", "316L", "317", "309", "310",
              "410", "420", "430"]
    comType = combo_in(calculator, grades)
    if comType.name != "304":
        raise Failure(f'the grade list opened on "{comType.name}", not "304"')
    click(comType)  # opens the list; six entries down lies 316
    press(*(["Down"] * 6), "Return")
    wait_for('the grade "316"', lambda: comType.name == "316", timeout=5)

    # The diameter drop-down is editable: click into its text field and type.
    comH = must_find(calculator, "combo box", "直径d(mm)")
    field = next(node for node in descendants(comH) if role(node) == "text")
    click(field, 0.3)
    type_keys("10")
    txtDZ, _ = result_boxes(calculator)
    wait_for("0.6269 after typing 10", lambda: text_of(txtDZ) == ROUND_BAR_316[0], timeout=10)
    type_into(calculator, "长度l(m)", "6")
    wait_results(calculator, ROUND_BAR_316, "round bar 10 mm, 316, 6 m")
    time.sleep(0.3)
    screenshot(calculator, os.path.join(out_dir, "calculator-round-bar-316.png"))


def compute_unequal_angle(calculator, out_dir):
    lst = must_find(calculator, "list", "计算类别:")
    entry = must_find(lst, "list item", "不等边角钢")
    click(entry, 0.3)
    wait_for('the frame captioned "不等边角钢"',
             lambda: find(calculator, "panel", "不等边角钢"), timeout=5)
    for caption in ("长边长a(mm)", "厚度d(mm)", "短边长b(mm)", "长度l(m)"):
        must_find(calculator, "text", caption, timeout=5)
    if find(calculator, "combo box", "直径d(mm)") is not None:
        raise Failure("the diameter drop-down is still in view for the unequal angle")
    type_into(calculator, "长边长a(mm)", "63")
    type_into(calculator, "厚度d(mm)", "5")
    type_into(calculator, "短边长b(mm)", "40")
    txtDZ, _ = result_boxes(calculator)
    wait_for("3.8857 for 63 x 5 x 40", lambda: text_of(txtDZ) == UNEQUAL_ANGLE[0], timeout=10)
    type_into(calculator, "长度l(m)", "2")
    wait_results(calculator, UNEQUAL_ANGLE, "unequal angle 63 x 5 x 40 mm, 304, 2 m")
    time.sleep(0.3)
    screenshot(calculator, os.path.join(out_dir, "calculator-unequal-angle.png"))


def run_unreachable(program_path, out_dir):
    log("--- run 1: the maker's site out of reach")
    program = Program(program_path, {})
    try:
        check_toolbar(program)
        wait_for("the main window's page pane to hide", lambda: pane_hidden(program.main))
        time.sleep(0.3)
        screenshot(program.main, os.path.join(out_dir, "main-unreachable.png"))

        click(program.toolbar_button("重量计算"), 0.4)
        calculator = program.window("重量计算")
        compute_round_bar(calculator, out_dir)
        compute_unequal_angle(calculator, out_dir)
        click(must_find(calculator, "push button", "关闭"))
        program.gone("重量计算")
        log("the calculator closed by its button")

        click(program.toolbar_button("牌号对照"), 0.4)
        crt = program.window("牌号对照")
        must_find(crt, "label", NOTICE)
        wait_for("the grade comparison pane to hide", lambda: pane_hidden(crt))
        time.sleep(0.3)
        screenshot(crt, os.path.join(out_dir, "crt-unreachable.png"))
        close_active_window()
        program.gone("牌号对照")
        log("the grade comparison window shows its notice and closes by the title bar")

        program.finish()
        log("closing the main window ended the program")
    finally:
        program.kill()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class SiteServer:
    def __init__(self, site_dir):
        self.port = free_port()
        self.log_file = tempfile.NamedTemporaryFile(prefix="tarvello-e2e-http-", delete=False)
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
             site_dir, str(self.port)], stdout=self.log_file, stderr=subprocess.STDOUT)
        wait_for("the site server", self.listening, timeout=10)

    def listening(self):
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def served(self, path):
        with open(self.log_file.name, encoding="utf-8", errors="replace") as f:
            return f'"GET {path} HTTP/1.1" 200' in f.read()

    def stop(self):
        self.process.terminate()
        self.process.wait()
        os.unlink(self.log_file.name)


def page_title(site_dir, path):
    with open(os.path.join(site_dir, path.lstrip("/")), encoding="utf-8") as f:
        return re.search(r"<title>(.*?)</title>", f.read(), re.S).group(1).strip()


def wait_page(server, window, site_dir, path):
    wait_for(f"the server to serve {path}", lambda: server.served(path))
    title = page_title(site_dir, path)
    wait_for(f'the page "{title}" in the pane',
             lambda: (pane_document(window) or None) and pane_document(window).name == title)
    time.sleep(0.8)  # the page is in the pane; let its last frame reach the screen
    log(f"{path} shown: \"{title}\"")


def run_served(program_path, site_dir, site_host, out_dir):
    log("--- run 2: site/ served on a loopback port")
    server = SiteServer(site_dir)
    host = site_host.split(":")[0]
    flags = f'"--host-resolver-rules=MAP {host} 127.0.0.1:{server.port}"'
    program = None
    try:
        # Qt keeps web content out of the accessibility tree on Linux unless asked to.
        program = Program(program_path, {"QTWEBENGINE_CHROMIUM_FLAGS": flags,
                                         "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY": "1"})
        wait_page(server, program.main, site_dir, "/qzr/index.htm")
        screenshot(program.main, os.path.join(out_dir, "main.png"))

        click(program.toolbar_button("重量计算"), 0.4)
        calculator = program.window("重量计算")
        time.sleep(0.3)
        screenshot(calculator, os.path.join(out_dir, "calculator.png"))
        click(must_find(calculator, "push button", "关闭"))
        program.gone("重量计算")

        for caption, title, path, shot in (("牌号对照", "牌号对照", "/qzr/ZWDZ.htm", "crt.png"),
                                           ("化学成分", "化学成分", "/qzr/CFDZ.htm", "table.png")):
            click(program.toolbar_button(caption), 0.4)
            window = program.window(title)
            wait_page(server, window, site_dir, path)
            screenshot(window, os.path.join(out_dir, shot))
            close_active_window()
            program.gone(title)

        click(program.toolbar_button("关于"), 0.3)
        about = program.window("关于")
        time.sleep(0.3)
        screenshot(about, os.path.join(out_dir, "about.png"))
        click(must_find(about, "push button", "确定"))
        program.gone("关于")

        program.finish()
        log("closing the main window ended the program")
    finally:
        if program:
            program.kill()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built tarvello executable")
    parser.add_argument("--site", required=True, help="the site/ folder to serve")
    parser.add_argument("--site-host", required=True, help="the host the program was built with")
    parser.add_argument("--out", required=True, help="where the screenshots go")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("run me under tests/xvfb-run.sh --dbus --wm")
    os.makedirs(args.out, exist_ok=True)
    try:
        run_unreachable(args.program, args.out)
        run_served(args.program, os.path.abspath(args.site), args.site_host, args.out)
    except Failure as failure:
        log(f"FAIL: {failure}")
        return 1
    log("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
