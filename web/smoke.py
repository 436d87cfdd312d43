#!/usr/bin/python3
"""A first smoke run of the browser build in headless Chromium, by hand:

    web/smoke.py [BUILD_DIR] [OUT_DIR]      (defaults: build-web, build-web/smoke)

Serves BUILD_DIR on the loopback, opens the page at 1280x720, waits for the saved data and
the first frames, types a name into the first start's name prompt, reloads the page and
checks that the name came back from the browser's storage, then taps Play and steers the
match with a finger. Screenshots go to OUT_DIR.
Needs Debian's chromium and python3-websocket. Exit 0 when every step held.
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

WIDTH, HEIGHT = 1280, 720
NAME = "Smokeworm"
DATA_DIR = "/home/web_user/.local/share/wrigglemoor"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=30)
        self.next_id = 0
        self.console = []
        self.events = []  # every other event that came while waiting for an answer

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("method") == "Runtime.consoleAPICalled":
                args = msg["params"]["args"]
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            elif "method" in msg:
                self.events.append(msg)
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return r.get("result", {}).get("value")

    def wait_for(self, expression, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if self.eval(expression):
                return
            time.sleep(0.2)
        raise RuntimeError(f"timed out waiting for {what}")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print(f"smoke: screenshot {path}")

    # SDL takes the pointer's place from its moves, not from the button events: move first.
    def click(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.1)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)
            time.sleep(0.1)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        time.sleep(0.1)

    def type_text(self, text):
        for ch in text:
            self.call("Input.dispatchKeyEvent", type="keyDown", text=ch, key=ch,
                      unmodifiedText=ch)
            self.call("Input.dispatchKeyEvent", type="keyUp", key=ch)
            time.sleep(0.05)

    def press_enter(self):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter",
                      windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)
            time.sleep(0.05)


def serve(folder, port):
    return subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind",
                             "127.0.0.1"], cwd=folder, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def start_chromium(profile, debug_port):
    return subprocess.Popen(["chromium", "--headless=new", "--no-sandbox",
                             "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                             f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile}",
                             f"--remote-debugging-port={debug_port}", "about:blank"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# The debugging address of the browser's first page, once it is up.
def first_page(debug_port):
    for _ in range(100):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json") as r:
                targets = [t for t in json.load(r) if t["type"] == "page"]
            if targets:
                return targets[0]["webSocketDebuggerUrl"]
        except OSError:
            pass
        time.sleep(0.1)
    raise RuntimeError("chromium did not start")


RUNNING = ("window.Module && Module.wmStorage && Module.wmStorage.loaded && "
           "document.getElementById('loading').style.display === 'none'")
SAVED_NAME = ("(function(){try{var d='%s';return FS.readdir(d).some(function(f){"
              "try{return FS.readFile(d+'/'+f,{encoding:'utf8'}).indexOf('%s')>=0}"
              "catch(e){return false}})}catch(e){return false}})()" % (DATA_DIR, NAME))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "smoke"))
    os.makedirs(out, exist_ok=True)
    port, debug_port = free_port(), free_port()
    profile = tempfile.mkdtemp(prefix="wm-smoke-")
    server = serve(build, port)
    browser = start_chromium(profile, debug_port)
    ok = False
    try:
        page = Page(first_page(debug_port))
        page.call("Runtime.enable")
        page.call("Page.enable")
        url = f"http://127.0.0.1:{port}/wrigglemoor.html"
        started = time.time()
        page.call("Page.navigate", url=url)
        page.wait_for(RUNNING, 60, "the game to run")
        print(f"smoke: running {time.time() - started:.1f} s after the page was asked for")
        time.sleep(2)
        page.screenshot(os.path.join(out, "1-name-prompt.png"))

        # The name field, the name and OK, as a player would on the first start (the prompt
        # sits in the middle; the field at 47 %, OK at 67 % of the page's height).
        w, h = page.eval("[innerWidth, innerHeight]")
        page.click(w / 2, h * 0.47)
        page.type_text(NAME)
        time.sleep(0.5)
        page.screenshot(os.path.join(out, "2-name-typed.png"))
        page.click(w / 2, h * 0.67)
        page.wait_for(SAVED_NAME, 20, "the name to be saved")
        time.sleep(1)  # the write back to the browser's storage runs in the background
        page.screenshot(os.path.join(out, "3-main-menu.png"))

        page.call("Page.reload")
        page.wait_for(RUNNING, 60, "the game to run again")
        page.wait_for(SAVED_NAME, 10, "the saved name after the reload")
        time.sleep(2)
        page.screenshot(os.path.join(out, "4-after-reload.png"))
        print("smoke: the name came back after the reload")

        # A tap on Play starts a match; a finger held and dragged steers with the joystick.
        w, h = page.eval("[innerWidth, innerHeight]")
        page.touch("touchStart", w / 2, h * 0.675)
        page.touch("touchEnd", w / 2, h * 0.675)
        time.sleep(3)
        page.touch("touchStart", w * 0.75, h * 0.6)
        for step in range(1, 6):
            page.touch("touchMove", w * 0.75 + 12 * step, h * 0.6 - 8 * step)
        time.sleep(1)
        page.screenshot(os.path.join(out, "5-match-by-touch.png"))
        page.touch("touchEnd", 0, 0)

        # The same match on a phone, held upright and then turned (pixel ratio 3).
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        for name, pw, ph in (("6-phone-portrait", 390, 844), ("7-phone-landscape", 844, 390)):
            page.call("Emulation.setDeviceMetricsOverride", width=pw, height=ph,
                      deviceScaleFactor=3, mobile=True)
            time.sleep(1.5)
            size = page.eval("[canvas.width, canvas.height]")
            print(f"smoke: {pw}x{ph} at ratio 3 draws {size[0]}x{size[1]}")
            page.screenshot(os.path.join(out, name + ".png"))
        ok = True
    except RuntimeError as e:
        print(f"smoke: {e}", file=sys.stderr)
        if "page" in locals():
            page.screenshot(os.path.join(out, "failed.png"))
            print("smoke: data folder: %s" % page.eval(
                "(function(){try{return FS.readdir('%s').join(' ')}catch(e){return String(e)}})()"
                % DATA_DIR))
    finally:
        if "page" in locals():
            for line in page.console:
                print(f"console: {line}")
        browser.terminate()
        server.terminate()
        browser.wait()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
