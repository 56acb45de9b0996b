# SPDX-License-Identifier: GPL-3.0-or-later
# Run by atspi-test.sh inside a session bus of its own: starts a virtual
# display, the accessibility bus and a copy of the application, then, as a
# screen reader would, finds the range window's fields by their names, fills
# them, presses 生成随机数 and reads the two boxes.
# Usage: atspi_test.py TAVELKO-EXECUTABLE
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
RANGE_CAPTION = "Tavelko V1.5 [范围模式]"
FIELDS = [("最小值", "1"), ("最大值", "1"), ("精确度", "1"), ("随机数数量", "3")]
GENERATE = "生成随机数"
BOXES = ["生成的随机数", "随机数记录"]
DRAWN = "1  1  1  "


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def waitfor(what, find, seconds=30):
    """Polls until find() returns something; the processes start at their own pace."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail("gave up waiting for " + what)


def startdisplay():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        xvfb.kill()
        print("SKIP: Xvfb did not start")
        sys.exit(SKIP)
    return xvfb, ":" + number.decode().strip()


def copyapp(executable, folder):
    """The executable with the data it loads beside it, so its store is made there."""
    source = os.path.dirname(os.path.abspath(executable))
    target = os.path.join(folder, "bin")
    os.makedirs(target)
    shutil.copy2(executable, target)
    for data in ("images", "translations"):
        if os.path.isdir(os.path.join(source, data)):
            shutil.copytree(os.path.join(source, data), os.path.join(target, data))
    return os.path.join(target, os.path.basename(executable))


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(window, name, roles):
    for node in descendants(window):
        if node.name == name and (roles is None or node.getRole() in roles):
            return node
    return None


def text(node):
    """The node's text through the text interface, or None without one."""
    try:
        reader = node.queryText()
    except NotImplementedError:
        return None
    return reader.getText(0, reader.characterCount)


def check(child):
    import pyatspi  # connects to the accessibility bus when imported

    textroles = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX}

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == child.pid:
                return app
        return None

    def rangewindow():
        app = application()
        if app is None:
            return None
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == RANGE_CAPTION:
                return window
        return None

    window = waitfor("the range window on the accessibility bus", rangewindow)

    for name, value in FIELDS:
        field = named(window, name, textroles)
        if field is None:
            fail("no field named " + name)
        if field.getRole() == pyatspi.ROLE_COMBO_BOX:
            # The editable list: its edit part takes the text.
            field = next((node for node in descendants(field) if node.getRole() in textroles), None)
            if field is None:
                fail("the list " + name + " has no edit part")
        field.queryEditableText().setTextContents(value)
        if text(field) != value:
            fail("field %s holds %r after setting %r" % (name, text(field), value))

    button = named(window, GENERATE, {pyatspi.ROLE_PUSH_BUTTON})
    if button is None:
        fail("no button named " + GENERATE)
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)

    for name in BOXES:
        box = named(window, name, None)
        if box is None:
            fail("no box named " + name)
        if box.getRole() == pyatspi.ROLE_PASSWORD_TEXT:
            fail("box %s reads as a password" % name)
        if text(box) is None:
            fail("box %s offers no text" % name)
        # The press is carried out after its call returns: the text follows.
        waitfor("box %s to read %r" % (name, DRAWN), lambda: text(box) == DRAWN, 10)
    print("PASS")


def main():
    executable = sys.argv[1]
    processes = []
    folder = tempfile.mkdtemp(prefix="tavelko-atspi-")
    try:
        xvfb, display = startdisplay()
        processes.append(xvfb)
        processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                          stderr=subprocess.DEVNULL))
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        child = subprocess.Popen([copyapp(executable, folder)], env=env)
        processes.append(child)
        os.environ["DISPLAY"] = display
        check(child)
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
