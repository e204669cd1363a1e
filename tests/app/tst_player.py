#!/usr/bin/python3
"""The exported player (player.html) in headless Chromium, driven by Selenium.

Opened from a file with the network off, the page asks for nothing but its own
file and logs no error (a Content-Security-Policy refusal would be one). Its
controls and keys reach the steps they should, the slider every step; step k
shows the export's sentence and picture of step k (the handout's SVG copy,
step-NN-page.svg, compared canonically); at 360 CSS pixels wide no step
scrolls sideways; the English export speaks English; tidy -e finds no error.
A lesson's player (--lesson, one page of all its scenes): its chooser
reaches every scene with its heading and note, the controls, keys, slider
and "Auto" act within the scene, and ">>" or Right at a scene's last step
go on to the next scene's first, every step the scene export's.

Usage: tst_player.py VORANT_BINARY OUT_DIR
Exit 77 (skipped) only when Selenium or chromium-driver is not installed.
"""

import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:
    print("SKIP: python3-selenium is not installed (apt-get install python3-selenium)")
    sys.exit(77)

DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
BROWSER = shutil.which("chromium") or "/usr/bin/chromium"
if not os.access(DRIVER, os.X_OK) or not os.access(BROWSER, os.X_OK):
    print("SKIP: chromium-driver is not installed (apt-get install chromium-driver)")
    sys.exit(77)

VORANT, OUT = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def export(name, *arguments):
    folder = os.path.join(OUT, name)
    shutil.rmtree(folder, ignore_errors=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run([VORANT, "--export", folder, *arguments], check=True, env=env)
    return folder


class Captions(html.parser.HTMLParser):
    """The sentences of the handout (index.html): each figcaption's own text,
    the links to the pictures left out."""

    def __init__(self):
        super().__init__()
        self.sentences, self._in, self._link = [], False, False

    def handle_starttag(self, tag, attrs):
        if tag == "figcaption":
            self._in = True
            self.sentences.append("")
        elif tag == "a" and self._in:
            self._link = True

    def handle_endtag(self, tag):
        if tag == "figcaption":
            self._in = False
            self.sentences[-1] = self.sentences[-1].strip()
        elif tag == "a":
            self._link = False

    def handle_data(self, data):
        if self._in and not self._link:
            self.sentences[-1] += data


def sentences_of(folder):
    parser = Captions()
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as page:
        parser.feed(page.read())
    return parser.sentences


def canonical(svg_text):
    return ET.canonicalize(svg_text, strip_text=True)


def page_picture(folder, k):
    with open(os.path.join(folder, "step-%02d-page.svg" % k), encoding="utf-8") as f:
        return canonical(f.read())


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = BROWSER
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--window-size=1200,1000",
                     "--user-data-dir=" + profile):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def requests_in(log):
    """The URLs the page asked for, from Chrome's performance log."""
    import json
    urls = []
    for entry in log:
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


class Player:
    def __init__(self, driver):
        self.driver = driver

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def step(self):
        return int(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-step"))

    def sentence(self):
        return self.js("return document.getElementById('sentence').textContent;")

    def picture(self):
        return canonical(self.js(
            "return new XMLSerializer().serializeToString(document.querySelector('#picture svg'));"))

    def click(self, id_):
        self.driver.find_element(By.ID, id_).click()

    def key(self, key):
        self.driver.find_element(By.TAG_NAME, "body").send_keys(key)

    def slide(self, value):
        # As a pointer drags it: the value, then the input event.
        self.js("var s = document.getElementById('slider'); s.value = String(arguments[0]);"
                "s.dispatchEvent(new Event('input', {bubbles: true}));", value)

    def wait_step(self, k, timeout=10):
        try:
            WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(lambda d: self.step() == k)
            return True
        except Exception:
            return False


def shows_export_step(player, folder, sentences, k, how):
    check(player.step() == k, "%s: step %d shown, not %d" % (how, player.step(), k))
    check(player.sentence() == sentences[k],
          "%s: sentence of step %d is %r, the export's %r" % (how, k, player.sentence(), sentences[k]))
    check(player.picture() == page_picture(folder, k),
          "%s: picture of step %d differs from step-%02d-page.svg" % (how, k, k))


def controls_and_keys(player, folder, sentences):
    last = len(sentences) - 1
    check(player.step() == 0, "the player starts at step 0")
    shows_export_step(player, folder, sentences, 0, "start")
    for k in range(1, last + 1):
        player.click("forward")
        shows_export_step(player, folder, sentences, k, ">>")
    check(not player.driver.find_element(By.ID, "forward").is_enabled(), ">> disabled at the end")
    for k in range(last - 1, -1, -1):
        player.click("back")
        shows_export_step(player, folder, sentences, k, "<<")
    check(not player.driver.find_element(By.ID, "back").is_enabled(), "<< disabled at the start")
    player.click("last")
    shows_export_step(player, folder, sentences, last, "last")
    player.click("first")
    shows_export_step(player, folder, sentences, 0, "first")

    for key, expected, name in ((Keys.ARROW_RIGHT, 1, "Right"), (Keys.ARROW_RIGHT, 2, "Right"),
                                (Keys.ARROW_LEFT, 1, "Left"), (Keys.END, last, "End"),
                                (Keys.ARROW_RIGHT, last, "Right at the end"),
                                (Keys.HOME, 0, "Home"), (Keys.ARROW_LEFT, 0, "Left at the start")):
        player.key(key)
        shows_export_step(player, folder, sentences, expected, "key " + name)

    # "Auto" at the shortest delay runs to the end and stops there; Space
    # does the same, and stops it again.
    Select(player.driver.find_element(By.ID, "delay")).select_by_value("250")
    player.click("auto")
    check(player.js("return document.getElementById('auto').getAttribute('aria-pressed')") == "true",
          "Auto pressed")
    check(player.wait_step(last), "Auto reached the last step")
    WebDriverWait(player.driver, 5).until(
        lambda d: player.js("return document.getElementById('auto').getAttribute('aria-pressed')") == "false")
    shows_export_step(player, folder, sentences, last, "Auto")
    player.key(Keys.HOME)
    player.key(Keys.SPACE)
    check(player.wait_step(1), "Space starts Auto")
    player.key(Keys.SPACE)
    stopped = player.step()
    check(player.js("return document.getElementById('auto').getAttribute('aria-pressed')") == "false",
          "Space again stops Auto")
    check(not player.wait_step(stopped + 1, timeout=1), "no step after Auto stopped")

    # The slider: its range is the steps, and every value shows its step.
    check(player.js("return document.getElementById('slider').max") == str(last),
          "the slider's last value is step %d" % last)
    for k in list(range(last, -1, -1)) + [last]:
        player.slide(k)
        shows_export_step(player, folder, sentences, k, "slider")
        check(player.js("return document.getElementById('slider').value") == str(k),
              "the slider stands at %d" % k)
    # The slider from the keyboard, as a screen reader's user moves it.
    player.driver.find_element(By.ID, "slider").send_keys(Keys.HOME)
    shows_export_step(player, folder, sentences, 0, "slider key Home")
    player.driver.find_element(By.ID, "slider").send_keys(Keys.ARROW_RIGHT)
    shows_export_step(player, folder, sentences, 1, "slider key Right")

    live = player.js("return document.getElementById('sentence').getAttribute('aria-live')")
    check(live in ("polite", "assertive"), "the sentence is a live region (aria-live=%r)" % live)


def phone_width(player, steps):
    """At 360 CSS pixels no step scrolls sideways, and the picture fits."""
    player.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                  {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    player.driver.refresh()
    check(player.js("return window.innerWidth") == 360, "the page laid out 360 pixels wide")
    for k in range(steps):
        player.slide(k)
        wide = player.js("return document.documentElement.scrollWidth")
        picture = player.js("return document.querySelector('#picture svg').getBoundingClientRect().right")
        check(wide <= 360, "step %d at 360 px: the page is %d px wide" % (k, wide))
        check(picture <= 360, "step %d at 360 px: the picture ends at %s px" % (k, picture))
    player.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def open_offline(driver, folder):
    url = "file://" + os.path.abspath(os.path.join(folder, "player.html"))
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": 0,
                            "uploadThroughput": 0})
    driver.get_log("performance")  # what came before the page
    driver.get(url)
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return document.body && document.body.hasAttribute('data-step')"))
    return url

LESSON = """vorant-lesson 1
title = Урок в браузере
[scene]
title = Вставка
note = Первая строка.
note = Вторая строка.
keys = 5 3 8 1 9 2 7
operation = insert
insert = 4
[scene]
title = Просто посмотреть
heap = 7 1(3(8) 5)
[scene]
title = Удаление минимума
operation = delete-min
[scene]
operation = union
second-heap = -40 6(9)
"""
HEADINGS = ["Сцена 1. Вставка", "Сцена 2. Просто посмотреть", "Сцена 3. Удаление минимума",
            "Сцена 4"]
NOTES = ["Первая строка.\nВторая строка.", "", "", ""]


def scene_of(player):
    return int(player.driver.find_element(By.TAG_NAME, "body").get_attribute("data-scene"))


def shows_scene_step(player, folder, scenes, s, k, how):
    check(scene_of(player) == s, "%s: scene %d shown, not %d" % (how, scene_of(player), s))
    if scene_of(player) == s:
        shows_export_step(player, os.path.join(folder, "scene-%02d" % (s + 1)), scenes[s], k, how)


def lesson_player(driver):
    path = os.path.join(OUT, "lesson.vorant")
    with open(path, "w", encoding="utf-8") as f:
        f.write(LESSON)
    folder = export("player-lesson", "--lesson", path, "--seed", "5", "--format", "svg,html",
                    "--lang", "ru")
    tidy = subprocess.run(["tidy", "-e", "-q", os.path.join(folder, "player.html")],
                          capture_output=True, text=True)
    check(tidy.returncode < 2, "tidy -e finds errors in the lesson's player.html:\n%s" % tidy.stderr)
    names = sorted(n for n in os.listdir(folder) if n.startswith("scene-"))
    check(len(names) == len(HEADINGS), "the lesson has %d scene folders" % len(names))
    scenes = [sentences_of(os.path.join(folder, n)) for n in names]
    check(len(scenes[1]) == 1 and all(len(s) >= 2 for s in scenes[:1] + scenes[2:]),
          "the scenes have %r steps" % [len(s) for s in scenes])

    open_offline(driver, folder)
    player = Player(driver)
    chooser = Select(driver.find_element(By.ID, "scene"))
    check([o.text for o in chooser.options] == HEADINGS,
          "the chooser's scenes: %r" % [o.text for o in chooser.options])

    def above():
        return (player.js("return document.getElementById('scene-heading').textContent"),
                player.js("return document.getElementById('note').textContent"))

    # The chooser reaches every scene, its heading and note above the player.
    for s in list(range(len(scenes) - 1, -1, -1)):
        chooser.select_by_index(s)
        shows_scene_step(player, folder, scenes, s, 0, "chooser")
        check(above() == (HEADINGS[s], NOTES[s]), "scene %d: heading and note %r" % (s, above()))
        check(player.js("return document.getElementById('slider').max") == str(len(scenes[s]) - 1),
              "scene %d: the slider's range is its steps" % s)
    player.js("document.activeElement.blur()")

    # A clicker's walk: ">>" through every step of every scene, on from each
    # scene's last step to the next scene's first.
    for s, sentences in enumerate(scenes):
        for k in range(len(sentences)):
            shows_scene_step(player, folder, scenes, s, k, ">> walk")
            check(chooser.first_selected_option.text == HEADINGS[s], "the chooser follows scene %d" % s)
            if (s, k) != (len(scenes) - 1, len(sentences) - 1):
                player.click("forward")
    check(not driver.find_element(By.ID, "forward").is_enabled(), ">> disabled at the lesson's end")
    check(above() == (HEADINGS[-1], NOTES[-1]), "the last scene's heading above its steps")

    # The keys and the other controls stay within a scene; Right at its end
    # goes on.
    chooser.select_by_index(0)
    player.js("document.activeElement.blur()")
    last = len(scenes[0]) - 1
    check(not driver.find_element(By.ID, "back").is_enabled(), "<< disabled at a scene's start")
    player.key(Keys.ARROW_LEFT)
    shows_scene_step(player, folder, scenes, 0, 0, "Left at a scene's start")
    player.key(Keys.END)
    shows_scene_step(player, folder, scenes, 0, last, "End")
    check(driver.find_element(By.ID, "forward").is_enabled(), ">> enabled at a scene's end")
    check(not driver.find_element(By.ID, "last").is_enabled(), ">>| disabled at a scene's end")
    player.key(Keys.HOME)
    shows_scene_step(player, folder, scenes, 0, 0, "Home")
    player.slide(last)
    shows_scene_step(player, folder, scenes, 0, last, "slider")
    player.key(Keys.ARROW_RIGHT)
    shows_scene_step(player, folder, scenes, 1, 0, "Right at a scene's end")
    player.key(Keys.ARROW_RIGHT)
    shows_scene_step(player, folder, scenes, 2, 0, "Right past a still scene")
    player.click("last")
    shows_scene_step(player, folder, scenes, 2, len(scenes[2]) - 1, ">>| in scene 3")

    # "Auto" runs to the scene's end and stops there.
    chooser.select_by_index(0)
    Select(driver.find_element(By.ID, "delay")).select_by_value("250")
    player.click("auto")
    check(player.wait_step(last), "Auto reached the scene's last step")
    WebDriverWait(driver, 5).until(
        lambda d: player.js("return document.getElementById('auto').getAttribute('aria-pressed')") == "false")
    shows_scene_step(player, folder, scenes, 0, last, "Auto")
    errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    check(not errors, "the browser logged errors on the lesson's page: %r" % errors)
    return sum(len(s) for s in scenes)


def main():
    os.makedirs(OUT, exist_ok=True)
    ru = export("player-ru", "--operation", "delete-min", "--seed", "8", "--count", "15",
                "--format", "svg,html", "--lang", "ru")
    en = export("player-en", "--operation", "union", "--seed", "3", "--count", "9",
                "--format", "html,svg", "--lang", "en")
    sentences = sentences_of(ru)
    steps = len([n for n in os.listdir(ru) if n.startswith("step-") and n.endswith("-page.svg")])
    check(steps == len(sentences) and steps >= 8, "the export has %d steps" % steps)

    for folder in (ru, en):
        tidy = subprocess.run(["tidy", "-e", "-q", os.path.join(folder, "player.html")],
                              capture_output=True, text=True)
        check(tidy.returncode < 2, "tidy -e finds errors in %s/player.html:\n%s" % (folder, tidy.stderr))

    profile = tempfile.mkdtemp()
    driver = start_browser(profile)
    try:
        url = open_offline(driver, ru)
        asked = requests_in(driver.get_log("performance"))
        check(asked == [url], "the page asked only for itself: %r" % asked)
        player = Player(driver)
        check(player.js("return document.documentElement.lang") == "ru", "the Russian page's lang")
        controls_and_keys(player, ru, sentences)
        phone_width(player, steps)
        # Nothing the page did needed the network either.
        asked = requests_in(driver.get_log("performance"))
        check(all(u == url for u in asked), "requests beyond the page: %r" % asked)
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, "the browser logged errors: %r" % errors)

        open_offline(driver, en)
        player = Player(driver)
        check(player.js("return document.documentElement.lang") == "en", "the English page's lang")
        check(player.js("return document.getElementById('auto').textContent") == "Auto",
              "the English page's Auto")
        check(player.js("return document.getElementById('forward').getAttribute('aria-label')")
              == "Step forward", "the English page's >> label")
        english = sentences_of(en)
        player.key(Keys.END)
        shows_export_step(player, en, english, len(english) - 1, "English End")
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, "the browser logged errors on the English page: %r" % errors)

        lesson_steps = lesson_player(driver)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("player: %d steps checked in Chromium, 360 px, offline, tidy clean; a lesson of %d steps"
          % (steps, lesson_steps))
    return 0


if __name__ == "__main__":
    sys.exit(main())
