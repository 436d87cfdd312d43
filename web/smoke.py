#!/usr/bin/python3
"""The browser build in headless Chromium, over the DevTools protocol.

    web/smoke.py [BUILD_DIR] [OUT_DIR]        the smoke check (build-web, build-web/smoke)
    web/smoke.py --phone OUT_DIR [BUILD_DIR]  pictures at a phone's size, played by touch
    web/smoke.py --figures N [BUILD_DIR]      load time and frame cost, over N loads

The check serves BUILD_DIR on the loopback and, at 1280x720: the page loads, the main loop
runs, the first start asks for a name and its frame, read back from the canvas, is not blank;
a name typed there is saved, and after a reload the game starts on the main menu with it; a
tap on Play starts a match, a finger steers it, and that frame is not blank either. Each step
has a time limit, and so has the whole run. On a failure it says which step and why, prints
the page's console and saves OUT_DIR/failed.png; exit 1.

--phone plays at 844x390 (landscape) and 390x844 (portrait), pixel ratio 3, touch only:
the main menu both ways, the shop, a match steered by a finger with the joystick showing, and
the results once the worm has been steered into a wall.

--figures: the time from the navigation's start to the end of the game's first frame, over N
loads with the browser's cache off, then the cost of a match's frames (the main loop's
callback, timed in the page) at 1280x720 and at the phone's 844x390 at pixel ratio 3.

The page is followed through the console: the game logs "menu: NAME" for each screen it shows.
Needs Debian's chromium and python3-websocket (scripts/web installs both).
"""
import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

NAME = "Smokeworm"
DATA_DIR = "/home/web_user/.local/share/wrigglemoor"
DESKTOP = (1280, 720, 1)
PHONE_LANDSCAPE = (844, 390, 3)
PHONE_PORTRAIT = (390, 844, 3)
# The menus are laid out for 640x360 and scaled to fit the screen (canvas.cpp).
MENU_REFERENCE = (640, 360)
# Places on the menus, in reference units from the screen's centre (down is positive).
NAME_FIELD = (0, -11)
NAME_OK = (0, 61)
PLAY = (0, 63)
SHOP = (-49.5, 117)

# Run before the page's own scripts: every animation frame is timed, and the game's first
# frame (the first one after the saved data came from the browser's storage, when the game
# starts and draws) is noted. On request the next frame is read back from the canvas while it
# is still in the drawing buffer, as a summary of its colours.
FRAME_PROBE = r"""
(function () {
  var raf = window.requestAnimationFrame.bind(window);
  var probe = window.wmProbe = {first: null, frames: 0, costs: [], starts: [], look: false,
                                picture: null};
  function readBack() {
    var gl = window.Module && Module.ctx;
    if (!gl) return {error: "no WebGL context"};
    var w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    var pixels = new Uint8Array(w * h * 4);
    var bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
    // Colours to 4 bits a channel, on a grid of about 20000 points.
    var step = Math.max(1, Math.floor(Math.sqrt(w * h / 20000)));
    var counts = {}, samples = 0, top = 0;
    for (var y = 0; y < h; y += step) {
      for (var x = 0; x < w; x += step) {
        var i = (y * w + x) * 4;
        var key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
        counts[key] = (counts[key] || 0) + 1;
        if (counts[key] > top) top = counts[key];
        samples++;
      }
    }
    return {width: w, height: h, colours: Object.keys(counts).length, dominant: top / samples};
  }
  window.requestAnimationFrame = function (callback) {
    return raf(function (when) {
      var ready = !!(window.Module && Module.wmStorage && Module.wmStorage.loaded);
      var start = performance.now();
      callback(when);
      var end = performance.now();
      if (!ready) return;
      if (probe.first === null) probe.first = end;
      probe.frames++;
      if (probe.costs.length < 20000) {
        probe.costs.push(end - start);
        probe.starts.push(start);
      }
      if (probe.look) {
        probe.look = false;
        probe.picture = readBack();
      }
    });
  };
})();
"""

# A frame tells something: at least this many colours (4 bits a channel), and no colour on
# more than this share of it. A blank or one-colour canvas has 1 and 1.0.
MIN_COLOURS = 24
MAX_DOMINANT = 0.9

SAVED_NAME = ("(function(){try{var d='%s';return FS.readdir(d).some(function(f){"
              "try{return FS.readFile(d+'/'+f,{encoding:'utf8'}).indexOf('%s')>=0}"
              "catch(e){return false}})}catch(e){return false}})()" % (DATA_DIR, NAME))
STORAGE_IDLE = "!!(window.Module && Module.wmStorage && !Module.wmStorage.busy)"
LOADING_HIDDEN = "document.getElementById('loading').style.display === 'none'"


class Failure(Exception):
    pass


class Timeout(Exception):
    pass


def on_alarm(signum, frame):
    raise Timeout("the whole run took too long")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass

    # The browser asks for an icon the game has none of: no answer, and no 404 in the console.
    def do_GET(self):
        if self.path == "/favicon.ico":
            self.send_response(204)
            self.end_headers()
            return
        super().do_GET()


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium on a fresh profile, with its DevTools port on the loopback."""

    def __init__(self, log_path):
        self.profile = tempfile.mkdtemp(prefix="wm-smoke-")
        self.log = open(log_path, "w")
        # As root Chromium runs only without its sandbox. SwiftShader draws the WebGL.
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
             "--mute-audio", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "--window-size=1280,720",
             f"--user-data-dir={self.profile}", "--remote-debugging-address=127.0.0.1",
             "--remote-debugging-port=0", "about:blank"],
            stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)

    def page_socket(self, seconds=30):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        end = time.time() + seconds
        while time.time() < end:
            if self.process.poll() is not None:
                raise Failure(f"chromium exited with status {self.process.returncode}")
            try:
                with open(port_file) as f:
                    port = int(f.readline())
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
                    pages = [t for t in json.load(r) if t["type"] == "page"]
                if pages:
                    return pages[0]["webSocketDebuggerUrl"]
            except (OSError, ValueError):
                pass
            time.sleep(0.1)
        raise Failure(f"chromium gave no page to drive within {seconds} s")

    def close(self):
        # Chromium's helpers (renderer, GPU) share its session: they all go with it.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        self.log.close()
        # A helper that was still closing may write one last file into the profile.
        for _ in range(3):
            shutil.rmtree(self.profile, ignore_errors=True)
            if not os.path.exists(self.profile):
                break
            time.sleep(0.5)


class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.console = []  # (epoch seconds, kind, text)
        self.events = []  # every other event, for checks that watch the browser itself
        self.dpr = 1

    def _handle(self, msg):
        method, params = msg.get("method"), msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params.get("timestamp", 0) / 1000, params["type"], text))
        elif method == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            text = d.get("exception", {}).get("description") or d.get("text", "")
            self.console.append((time.time(), "exception", text))
        elif method == "Log.entryAdded":
            e = params["entry"]
            self.console.append((e.get("timestamp", 0) / 1000, e["level"], e["text"]))
        elif method:
            self.events.append(msg)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        end = time.time() + 60
        while time.time() < end:
            msg = json.loads(self.ws.recv())
            self._handle(msg)
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise Failure(f"{method}: {msg['error'].get('message')}")
                return msg.get("result", {})
        raise Failure(f"{method}: no answer within 60 s")

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            raise Failure(f"in the page: {r['exceptionDetails'].get('text')} ({expression[:60]})")
        return r.get("result", {}).get("value")

    def wait_for(self, expression, seconds, what):
        end = time.time() + seconds
        problem = ""
        while time.time() < end:
            try:
                if self.eval(expression):
                    return
            except Failure as e:  # e.g. between two documents while a page loads
                problem = f" (last: {e})"
            time.sleep(0.1)
        raise Failure(f"no {what} within {seconds} s{problem}")

    def mark(self):
        return len(self.console)

    def screens(self, since=0):
        """The screens the game logged since a mark, in order."""
        found = []
        for _, _, text in self.console[since:]:
            m = re.search(r"\bmenu: (\w+)$", text)
            if m:
                found.append(m.group(1))
        return found

    def wait_screen(self, name, seconds, since):
        end = time.time() + seconds
        while time.time() < end:
            if name in self.screens(since):
                return
            self.eval("0")  # takes in the console's news
            time.sleep(0.1)
        shown = self.screens(since)
        raise Failure(f"the game showed no {name} within {seconds} s"
                      f" (shown since: {', '.join(shown) or 'nothing'})")

    def emulate(self, size, touch):
        w, h, dpr = size
        self.dpr = dpr
        self.call("Emulation.setDeviceMetricsOverride", width=w, height=h,
                  deviceScaleFactor=dpr, mobile=touch)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)

    def navigate(self, url):
        return self.load("Page.navigate", url=url)

    def reload(self):
        return self.load("Page.reload", ignoreCache=True)

    def load(self, method, **params):
        # The old document's probe answers until the new one replaces it: it is marked first.
        self.eval("if (window.wmProbe) wmProbe.old = true")
        mark = self.mark()
        self.call(method, **params)
        self.wait_for("!!(window.wmProbe && !wmProbe.old && wmProbe.first !== null)", 90,
                      "first frame of the game")
        self.wait_for(LOADING_HIDDEN, 10, "end of the loading bar")
        return mark

    def frames(self):
        return self.eval("wmProbe.frames")

    def picture(self):
        """The next frame's colours, read back from the canvas."""
        self.eval("wmProbe.picture = null; wmProbe.look = true")
        self.wait_for("wmProbe.picture !== null", 20, "frame read back from the canvas")
        return self.eval("wmProbe.picture")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print(f"smoke: screenshot {path}")

    def viewport(self):
        return self.eval("[innerWidth, innerHeight]")

    def menu_point(self, place):
        """A place on the menus in CSS pixels."""
        w, h = self.viewport()
        f = min(w * self.dpr / MENU_REFERENCE[0], h * self.dpr / MENU_REFERENCE[1]) / self.dpr
        return w / 2 + place[0] * f, h / 2 + place[1] * f

    # SDL takes the pointer's place from its moves, not from the button events: move first.
    def click(self, place):
        x, y = self.menu_point(place)
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.1)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)
            time.sleep(0.1)

    def touch(self, kind, *points):
        touch_points = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=touch_points)
        time.sleep(0.05)

    def tap(self, place):
        x, y = self.menu_point(place)
        self.touch("touchStart", (x, y))
        time.sleep(0.1)
        self.touch("touchEnd")

    def type_text(self, text):
        for ch in text:
            self.call("Input.dispatchKeyEvent", type="keyDown", text=ch, key=ch,
                      unmodifiedText=ch)
            self.call("Input.dispatchKeyEvent", type="keyUp", key=ch)
            time.sleep(0.05)

    def press(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                      windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
            time.sleep(0.05)

    def print_console(self):
        for stamp, kind, text in self.console:
            clock = time.strftime("%H:%M:%S", time.localtime(stamp)) + f".{int(stamp * 1000) % 1000:03d}"
            print(f"console {clock} {kind}: {text}")


def expect_drawn(page, what):
    p = page.picture()
    if "error" in p:
        raise Failure(f"{what}: {p['error']}")
    print(f"smoke: {what}: {p['width']}x{p['height']}, {p['colours']} colours,"
          f" the commonest on {100 * p['dominant']:.0f} %")
    if p["colours"] < MIN_COLOURS or p["dominant"] > MAX_DOMINANT:
        raise Failure(f"{what} is blank or nearly: {p['colours']} colours (at least "
                      f"{MIN_COLOURS} wanted), the commonest on {100 * p['dominant']:.0f} % "
                      f"(at most {100 * MAX_DOMINANT:.0f} % wanted)")


def enter_name(page, since, by_touch):
    page.wait_screen("LoginMenu", 20, since)
    mark = page.mark()
    (page.tap if by_touch else page.click)(NAME_FIELD)
    page.type_text(NAME)
    time.sleep(0.3)
    (page.tap if by_touch else page.click)(NAME_OK)
    page.wait_screen("MainMenu", 10, mark)
    page.wait_for(SAVED_NAME, 10, "saved name in the data folder")
    page.wait_for(STORAGE_IDLE, 10, "end of the write to the browser's storage")


def steer(page, centre, towards):
    """A finger down at `centre`, dragged by `towards` (CSS pixels) and held there."""
    x, y = centre
    page.touch("touchStart", (x, y))
    for i in range(1, 6):
        page.touch("touchMove", (x + towards[0] * i / 5, y + towards[1] * i / 5))
    return x + towards[0], y + towards[1]


class Step:
    current = "start"

    def __init__(self, name):
        self.name = name

    def __enter__(self):
        Step.current = self.name
        self.t0 = time.time()
        print(f"smoke: {self.name}", flush=True)

    def __exit__(self, kind, value, tb):
        if kind is None:
            print(f"smoke: {self.name}: done in {time.time() - self.t0:.1f} s", flush=True)


def run_check(page, url, out):
    with Step("the page loads and the game draws its first frame"):
        page.emulate(DESKTOP, touch=False)
        started = time.time()
        mark = page.navigate(url)
        print(f"smoke: first frame {page.eval('wmProbe.first') / 1000:.2f} s after the navigation"
              f" ({time.time() - started:.1f} s here)")
    with Step("the main loop runs"):
        before = page.frames()
        page.wait_for(f"wmProbe.frames >= {before + 30}", 20, "30 more frames")
    with Step("the first start asks for a name, on a frame that is not blank"):
        page.wait_screen("LoginMenu", 20, mark)
        expect_drawn(page, "the name prompt")
        page.screenshot(os.path.join(out, "1-name-prompt.png"))
    with Step("a typed name is saved"):
        enter_name(page, mark, by_touch=False)
        page.screenshot(os.path.join(out, "2-main-menu.png"))
    with Step("after a reload the game starts on the main menu with the saved name"):
        mark = page.reload()
        page.wait_screen("MainMenu", 20, mark)
        if "LoginMenu" in page.screens(mark):
            raise Failure("the game asked for a name again: the saved one was not read back")
        page.wait_for(SAVED_NAME, 5, "saved name in the data folder")
        page.screenshot(os.path.join(out, "3-after-reload.png"))
    with Step("a tap on Play starts a match"):
        mark = page.mark()
        page.tap(PLAY)
        page.wait_screen("InGameMenu", 15, mark)
    with Step("a finger steers the match, on a frame that is not blank"):
        w, h = page.viewport()
        steer(page, (w * 0.75, h * 0.6), (60, -40))
        time.sleep(1)
        expect_drawn(page, "the match")
        page.screenshot(os.path.join(out, "4-match-by-touch.png"))
        page.touch("touchEnd")


def run_phone(page, url, out):
    with Step("the page loads at the phone's size, held sideways"):
        page.emulate(PHONE_LANDSCAPE, touch=True)
        mark = page.navigate(url)
    with Step("a name typed at the first start"):
        enter_name(page, mark, by_touch=True)
        time.sleep(1)
        page.screenshot(os.path.join(out, "landscape-menu.png"))
    with Step("the main menu held upright"):
        page.emulate(PHONE_PORTRAIT, touch=True)
        time.sleep(1.5)
        page.screenshot(os.path.join(out, "portrait-menu.png"))
        page.emulate(PHONE_LANDSCAPE, touch=True)
        time.sleep(1.5)
    with Step("the shop"):
        mark = page.mark()
        page.tap(SHOP)
        page.wait_screen("ShopMenu", 10, mark)
        time.sleep(1.5)
        page.screenshot(os.path.join(out, "landscape-shop.png"))
        mark = page.mark()
        page.press("Escape", 27)
        page.wait_screen("MainMenu", 10, mark)
    with Step("a match steered by a finger"):
        mark = page.mark()
        page.tap(PLAY)
        page.wait_screen("InGameMenu", 15, mark)
        time.sleep(1)
        w, h = page.viewport()
        held = steer(page, (w * 0.3, h * 0.6), (40, 0))
        time.sleep(2)
        page.screenshot(os.path.join(out, "landscape-match.png"))
    with Step("the worm steered into a wall, at a sprint, until the results"):
        # Straight to the right with a second finger on the screen: the wall comes, or a
        # rival's body before it; either ends the match (the arena is crossed in well under
        # a minute).
        mark = page.mark()
        page.touch("touchStart", held, (w * 0.8, h * 0.3))
        page.wait_screen("GameOverMenu", 150, mark)
        page.touch("touchEnd")
        time.sleep(2)
        page.screenshot(os.path.join(out, "landscape-results.png"))


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def open_page(browser):
    page = Page(browser.page_socket())
    for domain in ("Runtime", "Page", "Log"):
        page.call(f"{domain}.enable")
    page.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_PROBE)
    return page


def first_frames(url, loads, out, fresh):
    """Seconds from the navigation's start to the end of the game's first frame, each load in
    a browser of its own on a new profile (`fresh`), or reloaded in one with its cache off."""
    firsts = []
    browser = page = None
    try:
        for i in range(loads):
            if fresh or page is None:
                if browser:
                    browser.close()
                browser = Browser(os.path.join(out, "chromium-load.log"))
                page = open_page(browser)
                page.call("Network.enable")
                page.call("Network.setCacheDisabled", cacheDisabled=True)
                page.emulate(DESKTOP, touch=False)
            page.navigate(url)
            firsts.append(page.eval("wmProbe.first") / 1000)
            print(f"smoke: load {i + 1}: first frame {firsts[-1]:.2f} s after the navigation")
    finally:
        if browser:
            browser.close()
    print(f"figures: first frame after the navigation, {'new profile' if fresh else 'reload'},"
          f" median of {loads}: {statistics.median(firsts):.2f} s"
          f" (from {min(firsts):.2f} to {max(firsts):.2f})")


def run_figures(page, url, loads, out):
    with Step(f"{loads} first visits, each in a new browser profile"):
        first_frames(url, loads, out, fresh=True)
    with Step(f"{loads} reloads with the browser's cache off"):
        first_frames(url, loads, out, fresh=False)
    page.emulate(DESKTOP, touch=False)
    mark = page.navigate(url)
    enter_name(page, mark, by_touch=False)
    for size in (DESKTOP, PHONE_LANDSCAPE):
        w, h, dpr = size
        with Step(f"a match's frames at {w}x{h}, pixel ratio {dpr}"):
            page.emulate(size, touch=size is not DESKTOP)
            mark = page.navigate(url)
            page.wait_screen("MainMenu", 20, mark)
            time.sleep(1)
            mark = page.mark()
            page.tap(PLAY)
            page.wait_screen("InGameMenu", 15, mark)
            vw, vh = page.viewport()
            steer(page, (vw * 0.7, vh * 0.6), (30, -20))
            time.sleep(2)
            start = page.eval("wmProbe.costs.length")
            time.sleep(10)
            costs = page.eval(f"wmProbe.costs.slice({start})")
            starts = page.eval(f"wmProbe.starts.slice({start})")
            page.touch("touchEnd")
            gaps = [b - a for a, b in zip(starts, starts[1:])]
            print(f"figures: {w}x{h} at pixel ratio {dpr} (draws {w * dpr}x{h * dpr}):"
                  f" {len(costs)} frames in 10 s; the main loop's callback median"
                  f" {statistics.median(costs):.2f} ms, 90th percentile"
                  f" {percentile(costs, 0.9):.2f} ms; between frames median"
                  f" {statistics.median(gaps):.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--phone", metavar="OUT_DIR", help="pictures at a phone's size")
    parser.add_argument("--figures", metavar="N", type=int, help="load and frame figures")
    args = parser.parse_args()
    if args.figures is not None and args.figures < 1:
        parser.error("--figures needs at least 1 load")
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, "wrigglemoor.html")):
        print(f"smoke: no {build}/wrigglemoor.html: build it with scripts/web --no-serve",
              file=sys.stderr)
        return 1
    out = os.path.abspath(args.phone or args.out or os.path.join(build, "smoke"))
    os.makedirs(out, exist_ok=True)

    # No wait may outlast the run's own limit.
    limit = 600 if args.phone else 300 + 60 * (args.figures or 0)
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(limit)

    server = serve(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/wrigglemoor.html"
    browser = Browser(os.path.join(out, "chromium.log"))
    page = None
    ok = False
    try:
        with Step("chromium starts"):
            page = open_page(browser)
        if args.phone:
            run_phone(page, url, out)
        elif args.figures:
            run_figures(page, url, args.figures, out)
        else:
            run_check(page, url, out)
        ok = True
    except Exception as e:  # whatever broke, the step and the page's console are told
        why = str(e) if isinstance(e, (Failure, Timeout)) else f"{type(e).__name__}: {e}"
        print(f"smoke: FAILED at \"{Step.current}\": {why}", file=sys.stderr, flush=True)
        if page is not None:
            signal.alarm(60)  # the report itself must not hang either
            try:
                page.screenshot(os.path.join(out, "failed.png"))
                print("smoke: data folder: %s" % page.eval(
                    "(function(){try{return FS.readdir('%s').join(' ')}catch(e){return String(e)}})()"
                    % DATA_DIR))
            except Exception as again:  # the page may be what broke
                print(f"smoke: no picture of the failure: {again}", file=sys.stderr)
        print(f"smoke: chromium's own output is in {out}/chromium.log", file=sys.stderr)
    finally:
        signal.alarm(0)
        if page is not None:
            page.print_console()
        browser.close()
        server.shutdown()
    print("smoke: passed" if ok else "smoke: FAILED", flush=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
