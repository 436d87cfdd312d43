#!/usr/bin/python3
"""The services of the browser build in headless Chromium, by hand:

    web/services_smoke.py [BUILD_WEB] [BUILD]    (defaults: build-web, build)

BUILD_WEB holds the page, BUILD the desktop build's wrigglemoor_version_server and
wrigglemoor_service_keys. Serves the page on one loopback port and the version text on
another (so the check is a cross-origin read, allowed by the version server's header), points
the game's settings at it, and checks in the console and the browser's events that:
the check reaches the game (the update menu opens for version 9.9), a share with no share
sheet downloads the picture and shows the note, a share with one hands it the picture as a
PNG file and the text, the coin offer's house advert plays and pays, and the update button
opens a new tab. Then a version server that does
not allow cross-origin reads fails the check with a line that says so; last, a match run into
the wall ends on the results, whose Save replay downloads the run's recording.
Needs Debian's chromium and python3-websocket. Exit 0 when every check held.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smoke import (DATA_DIR, DESKTOP, MENU_REFERENCE, PLAY, Browser, Failure,  # noqa: E402
                   enter_name, open_page, serve)

VERSION_TEXT = "9.9,https://example.org/new,Zed,IAmKing"
# The main menu's Share button: 54 in from the bottom right corner, 22 up.
SHARE_BUTTON = ((1, 0), (-54, 22))
# The update menu's Later button: on its panel (320x150, in the middle), 68 left, 28 up.
LATER_BUTTON = ((0.5, 0.5), (-68, -75 + 28))
# The shop (main menu), its Coins tab and the offer's Watch button.
SHOP_BUTTON = ((0.5, 0.5), (-49.5, -118))
COINS_TAB = ((0.5, 0.5), (240, 105))
WATCH_BUTTON = ((0.5, 0.5), (0, -57))
# The game's own share picture (the main menu's share sends it, not the screen).
SHARE_PICTURE_SIZE = [800, 450]
# Records what the game hands the share sheet instead of opening one.
STUB_SHARE = """
window.wmShared = null;
navigator.canShare = function (d) { return !!(d && d.files && d.files.length); };
navigator.share = function (d) {
  var f = d.files[0];
  return f.arrayBuffer().then(function (b) {
    var head = Array.from(new Uint8Array(b.slice(0, 8)));
    var size = new DataView(b, 16, 8);
    window.wmShared = {name: f.name, type: f.type, size: f.size, head: head,
                       width: size.getUint32(0), height: size.getUint32(4),
                       title: d.title, text: d.text};
  });
};
true
"""
PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10]
# The results' Save replay button, in the layout's units from its middle (down is positive).
SAVE_REPLAY_BUTTON = (108, -85)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def settings_for(keys_tool, address, folder):
    path = os.path.join(folder, "services.json")
    if os.path.exists(path):
        os.remove(path)
    subprocess.run([keys_tool, address, path], check=True, stdout=subprocess.DEVNULL)
    with open(path) as f:
        return f.read()


def put_settings(page, text):
    """Writes services.json into the game's data folder and into the browser's storage."""
    page.eval("FS.writeFile(%r, %s); window.wmSynced = false; "
              "FS.syncfs(false, function () { window.wmSynced = true; }); true"
              % (DATA_DIR + "/services.json", repr(text)))
    page.wait_for("window.wmSynced", 10, "the settings to be stored")


def wait_console(page, part, seconds, what):
    page.wait_for("true", 0.1, what)  # collects the console lines that came meanwhile
    end = time.time() + seconds
    seen = len(page.console)
    while time.time() < end:
        page.eval("true")
        for _, _, line in page.console:
            if part in line:
                return line
        time.sleep(0.2)
    raise Failure(f"no console line with {part!r} ({what}); {len(page.console) - seen} "
                       "new lines")


def tap(page, anchor, offset):
    """Clicks a point of the menus: `offset` in the layout's units (up is positive) from
    `anchor`, a place in the page (0..1 across, 0..1 up). The page has the layout's own
    shape (DESKTOP), so the anchor is a fixed place of the layout."""
    w, h = MENU_REFERENCE
    page.click(((anchor[0] - 0.5) * w + offset[0], (0.5 - anchor[1]) * h - offset[1]))


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    native = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build")
    version_tool = os.path.join(native, "wrigglemoor_version_server")
    keys_tool = os.path.join(native, "wrigglemoor_service_keys")
    out = os.path.join(web, "services-smoke")
    os.makedirs(out, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="wm-services-smoke-")
    with open(os.path.join(scratch, "version.txt"), "w") as f:
        f.write(VERSION_TEXT)
    page_server = serve(web)
    # A server that sends no Access-Control-Allow-Origin.
    plain_server = serve(scratch)
    port, plain_port = page_server.server_address[1], plain_server.server_address[1]
    version_port = free_port()
    version_server = subprocess.Popen([version_tool, VERSION_TEXT, str(version_port)],
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                      text=True)
    browser = Browser(os.path.join(out, "chromium.log"))
    held = []
    ok = False
    page = None
    try:
        page = open_page(browser)
        page.emulate(DESKTOP, touch=False)
        page.call("Target.setDiscoverTargets", discover=True)
        page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=scratch,
                  eventsEnabled=True)
        # The first start's name, so that the main menu is what comes after a reload.
        mark = page.navigate(f"http://127.0.0.1:{port}/wrigglemoor.html")
        enter_name(page, mark, by_touch=False)
        time.sleep(1)

        # 1. The remote check, from the page's origin to the version server's.
        address = f"http://127.0.0.1:{version_port}/version.txt"
        put_settings(page, settings_for(keys_tool, address, scratch))
        page.console.clear()
        page.reload()
        wait_console(page, "opening the update menu", 20, "the check's answer")
        time.sleep(1)
        page.screenshot(os.path.join(out, "1-update-menu.png"))
        held.append("the check reached the game across origins: the update menu opened")
        tap(page, *LATER_BUTTON)
        time.sleep(0.5)

        # 2. A share with no share sheet for files (Chromium on Linux has none): a download
        # and the note.
        page.events.clear()
        tap(page, *SHARE_BUTTON)
        line = wait_console(page, "share: the picture downloaded as shared img.png", 15,
                            "the share's download")
        time.sleep(0.5)
        page.screenshot(os.path.join(out, "2-share-downloaded.png"))
        downloads = [e for e in page.events if e["method"] == "Page.downloadWillBegin"
                     or e["method"] == "Browser.downloadWillBegin"]
        if not downloads or downloads[0]["params"]["suggestedFilename"] != "shared img.png":
            raise Failure(f"no download of the picture: {downloads}")
        picture = os.path.join(scratch, "shared img.png")
        end = time.time() + 10
        while time.time() < end and not os.path.exists(picture):
            time.sleep(0.2)
        if not os.path.exists(picture):
            raise Failure("the downloaded picture never arrived")
        shutil.copy(picture, os.path.join(out, "shared-download.png"))
        held.append(f"a share without a share sheet downloaded the picture ({line.strip()})")

        # 3. A share with a share sheet: it gets the PNG and the text.
        page.eval(STUB_SHARE)
        page.console.clear()
        time.sleep(9)  # the first note goes by itself
        tap(page, *SHARE_BUTTON)
        wait_console(page, "share: the browser's share sheet took", 15, "the share sheet")
        shared = page.eval("window.wmShared")
        time.sleep(0.5)
        page.screenshot(os.path.join(out, "3-share-sheet.png"))
        if (not shared or shared["name"] != "shared img.png" or shared["type"] != "image/png"
                or shared["head"] != PNG_SIGNATURE
                or [shared["width"], shared["height"]] != SHARE_PICTURE_SIZE
                or "Let's play Wrigglemoor" not in shared["text"]
                or shared["title"] != "Wrigglemoor"):
            raise Failure(f"the share sheet got {shared}")
        held.append(f"the share sheet got the invitation and the game's {shared['width']}x"
                    f"{shared['height']} PNG")

        # 4. The house advert of the coin offer plays to its end and pays, as on the desktop.
        page.console.clear()
        tap(page, *SHOP_BUTTON)
        time.sleep(1)
        tap(page, *COINS_TAB)
        time.sleep(1)
        tap(page, *WATCH_BUTTON)
        wait_console(page, "Ads Loaded", 10, "the house advert's load")
        time.sleep(2)
        page.screenshot(os.path.join(out, "4-house-advert.png"))
        wait_console(page, "Video Ad Rewarded", 20, "the advert's reward")
        wait_console(page, "Ad Closed", 5, "the advert's end")
        time.sleep(0.5)
        page.screenshot(os.path.join(out, "5-advert-reward.png"))
        held.append("the coin offer's house advert played to its end and paid")

        # 5. The update menu again, at the next start: its Update button (the default button)
        # opens the new version's address in a new tab.
        page.console.clear()
        page.reload()
        wait_console(page, "opening the update menu", 20, "the check's answer")
        time.sleep(1)
        page.events.clear()
        page.press("Enter", 13)
        wait_console(page, "opening https://example.org/new", 10, "the link")
        end = time.time() + 10
        tabs = []
        while time.time() < end and not tabs:
            page.eval("true")
            tabs = [e["params"]["targetInfo"] for e in page.events
                    if e["method"] == "Target.targetCreated"
                    and e["params"]["targetInfo"]["type"] == "page"]
            time.sleep(0.2)
        if not tabs:
            raise Failure("the link opened no tab")
        # The tab is made blank and then sent to the address.
        tab_id, url = tabs[0]["targetId"], tabs[0]["url"]
        end = time.time() + 5
        while time.time() < end and "example.org/new" not in url:
            page.eval("true")
            for e in page.events:
                info = e["params"].get("targetInfo", {})
                if e["method"] == "Target.targetInfoChanged" and info.get("targetId") == tab_id:
                    url = info["url"]
            time.sleep(0.2)
        if "example.org/new" not in url:
            raise Failure(f"the new tab went to {url!r}")
        held.append(f"the update link opened a new tab at {url}")
        page.call("Page.bringToFront")

        # 6. A version server that does not allow the read: the check fails, and says why.
        put_settings(page, settings_for(keys_tool, f"http://127.0.0.1:{plain_port}/version.txt",
                                        scratch))
        page.console.clear()
        page.reload()
        line = wait_console(page, "Access-Control-Allow-Origin", 20, "the refused read")
        held.append(f"a server without the header fails the check: {line.strip()}")

        # 7. A match run into the wall; the results' Save replay downloads the recording.
        page.call("Page.bringToFront")
        page.console.clear()
        page.click(PLAY)
        wait_console(page, "menu: InGameMenu", 15, "the match")
        time.sleep(1)
        w, h = page.viewport()
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=w * 0.95, y=h * 0.5)
        wait_console(page, "menu: GameOverMenu", 150, "the results")
        time.sleep(2)
        page.events.clear()
        page.click(SAVE_REPLAY_BUTTON)
        line = wait_console(page, "replay: replay-", 10, "the replay's download")
        name = line.split("replay: ", 1)[1].split(" ", 1)[0]
        replay = os.path.join(scratch, name)
        end = time.time() + 10
        while time.time() < end and not os.path.exists(replay):
            time.sleep(0.2)
        if not os.path.exists(replay):
            raise Failure(f"the replay {name} never arrived in the downloads")
        with open(replay, "rb") as f:
            if f.read(8) != b"WMREPLAY":
                raise Failure(f"the downloaded {name} is not a replay file")
        shutil.copy(replay, os.path.join(out, name))
        held.append(f"the results' Save replay downloaded {name}")
        ok = True
    except Exception as e:  # whatever broke, what held so far and the console are told
        print(f"services-smoke: {type(e).__name__}: {e}", file=sys.stderr)
        if page is not None:
            page.screenshot(os.path.join(out, "failed.png"))
    finally:
        if page is not None:
            page.print_console()
        browser.close()
        page_server.shutdown()
        plain_server.shutdown()
        version_server.terminate()
        version_server.wait()
        version_log = version_server.stdout.read() if version_server.stdout else ""
        for line in version_log.splitlines():
            print(f"version server: {line}")
        shutil.rmtree(scratch, ignore_errors=True)
    for h in held:
        print(f"services-smoke: held: {h}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
