#!/usr/bin/env python3
"""The web page in headless Chromium, driven through WebDriver, against
vortsg-render: each example's downloaded WAV, a permalink, Randomize with the
seed shown, undo, and a broken file.

    page_test.py SITE VORTSG_RENDER EXAMPLES MODEL_SEQUENCES

MODEL_SEQUENCES prints the control model's sequences of changes and what
they leave, which the page must leave too.

Exits 77 (skipped) when Chromium, its driver, Selenium or the site is missing.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SKIP = 77
CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
SITE, RENDER, EXAMPLES, MODEL_SEQUENCES = (sys.argv[1:5] if len(sys.argv) >= 5
                                           else (None, None, None, None))


def skip_reason():
    if SITE is None:
        return "usage: page_test.py SITE VORTSG_RENDER EXAMPLES MODEL_SEQUENCES"
    if not os.path.exists(os.path.join(SITE, "index.html")):
        return f"no {SITE}/index.html: scripts/web.sh --no-serve builds it"
    if not CHROMIUM or not DRIVER:
        return "chromium and chromium-driver are not installed (scripts/setup.sh installs them)"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed (scripts/setup.sh installs it)"
    return None


def from_base64url(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        cls.folder = tempfile.mkdtemp(prefix="vortsg-page-")
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--autoplay-policy=no-user-gesture-required"):
            options.add_argument(argument)
        options.binary_location = CHROMIUM
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        options.add_experimental_option("prefs", {
            "download.default_directory": cls.downloads,
            "download.prompt_for_download": False})
        cls.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        cls.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder, ignore_errors=True)

    # ---- Helpers

    def open_page(self, fragment=""):
        self.driver.get("about:blank")
        self.driver.get(self.url + fragment)
        self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.ready") == "1",
                      "the page to start")

    def wait_for(self, condition, what, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        self.fail(f"timed out waiting for {what}; the page says {self.page_state()}")

    def page_state(self):
        try:
            message = self.message()
            logs = [entry["message"] for entry in self.driver.get_log("browser")]
        except Exception as e:  # the page itself may be what failed
            return f"nothing readable ({e})"
        return f"{message!r}; its console: {logs}"

    def message(self):
        return self.element("message").get_attribute("textContent")

    def element(self, id_):
        return self.driver.find_element("id", id_)

    def page_patch(self):
        fragment = self.driver.execute_script("return location.hash")
        self.assertTrue(fragment.startswith("#p="), fragment)
        return from_base64url(fragment[3:])

    def download(self, button, name):
        path = os.path.join(self.downloads, name)
        if os.path.exists(path):
            os.remove(path)
        self.element(button).click()

        def finished():
            if not os.path.exists(path):
                return False
            size = os.path.getsize(path)
            time.sleep(0.05)
            return size == os.path.getsize(path) and size > 0
        self.wait_for(finished, f"the download of {name}")
        data = read(path)
        os.remove(path)
        return data

    def render(self, patch_file):
        out = os.path.join(self.folder, "expected.wav")
        subprocess.run([RENDER, patch_file, out], check=True)
        return read(out)

    def drop(self, data, name):
        self.driver.execute_script("""
            const [bytes, name] = arguments;
            const data = new DataTransfer();
            data.items.add(new File([Uint8Array.from(bytes)], name));
            document.getElementById("dialog").dispatchEvent(
                new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
            """, list(data), name)

    def choose(self, select, value):
        from selenium.webdriver.support.ui import Select
        Select(self.element(select)).select_by_value(value)

    # ---- Tests

    def test_changes_leave_what_the_control_model_leaves(self):
        expected = json.loads(subprocess.run([MODEL_SEQUENCES], check=True, capture_output=True,
                                             text=True).stdout)
        loadable = [bytes.fromhex(h) for h in expected["loadable"]]
        fresh = "#p=" + base64.urlsafe_b64encode(bytes(123)).decode().rstrip("=")
        for sequence in expected["sequences"]:
            with self.subTest(sequence["name"]):
                self.open_page(fresh)
                # Only the controls are compared here; with play on change a
                # patch whose render faults replaces the message of its open.
                self.element("playOnChange").click()
                name = "sound"
                for k, action in enumerate(sequence["actions"]):
                    if action["act"] == "Load":
                        patch = loadable[action["value"]]
                        name = f"load{k}"
                        file = name + (".vrt" if len(patch) == 123 else ".mlk")
                        self.drop(patch, file)
                        self.wait_for(lambda: self.message() == f"Opened {file}.",
                                      f"{file} to open")
                    else:
                        self.driver.execute_script(self.ACT, action)
                patch = bytes.fromhex(sequence["patch"])
                self.assertEqual(
                    self.download("downloadPatch", name + (".vrt" if len(patch) == 123 else ".mlk")),
                    patch)
                shown = self.driver.execute_script(self.SHOWN, expected["sliders"])
                for what, value in shown.items():
                    self.assertEqual(value, sequence["model"][what], what)

    # One change made as a person makes it on the page.
    ACT = """
        const a = arguments[0];
        const fire = (e, type) => e.dispatchEvent(new Event(type, { bubbles: true }));
        const key = (e, k) => e.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true }));
        const rows = document.querySelectorAll("#StringGrid1 tr");
        switch (a.act) {
          case "Slider": {
            const e = document.getElementById(a.control);
            e.value = a.value; fire(e, "input"); fire(e, "change"); break;
          }
          case "Edit": {
            const e = document.getElementById(a.control);
            e.value = a.text; fire(e, "change"); break;
          }
          case "PickWave": {
            const e = document.getElementById("ComboBox1");
            e.value = String(a.value); fire(e, "change"); break;
          }
          case "Flanger": {
            const e = document.getElementById("CheckBox11");
            e.checked = a.value !== 0; fire(e, "change"); break;
          }
          case "StepBox": {
            const e = rows[1 + (a.value >> 1)].querySelectorAll("input[type=checkbox]")[a.value & 1];
            e.checked = !e.checked; fire(e, "change"); break;
          }
          case "GridKey":
            key(rows[1 + a.value].querySelectorAll("input")[a.column], a.text); break;
          case "Mode": {
            const e = document.getElementById("Mode" + a.value);
            e.checked = true; fire(e, "change"); break;
          }
          default: throw new Error("no such change on the page: " + a.act);
        }"""

    # What the page shows, in the control model's terms.
    SHOWN = """
        const rows = [...document.querySelectorAll("#StringGrid1 tr")].slice(1);
        const $ = (id) => document.getElementById(id);
        return {
          mode: $("Mode1").checked ? 1 : 0,
          positions: arguments[0].map((name) => Number($(name).value)),
          labels: arguments[0].map((name) =>
            $(name).closest(".slider").querySelector(".value").textContent),
          Edit1: $("Edit1").value, Edit2: $("Edit2").value, Edit3: $("Edit3").value,
          flanger: $("CheckBox11").checked,
          noteNames: rows.map((r) => r.querySelector("input.name").value),
          noteValues: rows.map((r) => r.querySelector("input.value").value),
          stepBoxes: rows.flatMap((r) =>
            [...r.querySelectorAll("input[type=checkbox]")].map((b) => (b.checked ? 1 : 0))),
        };"""

    def test_each_example_downloads_the_wav_vortsg_render_writes(self):
        self.open_page()
        examples = sorted(f for f in os.listdir(EXAMPLES) if f.endswith((".vrt", ".mlk")))
        self.assertGreater(len(examples), 0)
        for name in examples:
            with self.subTest(example=name):
                self.choose("example", name)
                path = os.path.join(EXAMPLES, name)
                self.assertEqual(self.page_patch(), read(path))
                stem = os.path.splitext(name)[0]
                self.assertEqual(self.download("downloadWav", stem + ".wav"), self.render(path))
                self.assertEqual(self.download("downloadPatch", name), read(path))

    def test_a_permalink_opens_the_same_patch(self):
        self.open_page()
        for name in ("explosion.mlk", "laser.vrt"):
            patch = read(os.path.join(EXAMPLES, name))
            link = "#p=" + base64.urlsafe_b64encode(patch).decode().rstrip("=")
            self.open_page(link)
            self.assertEqual(self.page_patch(), patch)
            self.assertEqual(self.message(), "")

    def test_a_broken_permalink_says_so(self):
        self.open_page("#p=not*base64")
        self.assertIn("The address holds no patch", self.message())
        self.assertIn("error", self.element("message").get_attribute("class"))

    def test_randomize_draws_what_vortsg_render_draws_and_undo_brings_back_the_last(self):
        self.open_page()
        for category, mode in (("laser", "Mode0"), ("phrase", "Mode1")):
            with self.subTest(category=category):
                self.element(mode).click()
                before = self.page_patch()
                shown = self.element("seed").get_attribute("data-seed")
                self.choose("category", category)
                self.element("randomize").click()
                seed = self.wait_for(
                    lambda: (s := self.element("seed").get_attribute("data-seed")) != shown and s,
                    "a seed to be shown")
                self.assertIn(f"seed {seed}", self.element("seed").text)
                kind = "vrt" if mode == "Mode0" else "mlk"
                out = os.path.join(self.folder, f"drawn.{kind}")
                subprocess.run([RENDER, "--random", category, "--seed", seed, out], check=True)
                self.assertEqual(self.page_patch(), read(out))
                self.element("undo").click()
                self.assertEqual(self.page_patch(), before)
                self.element("redo").click()
                self.assertEqual(self.page_patch(), read(out))

    def test_a_run_of_changes_renders_the_last_after_the_one_under_way(self):
        self.open_page()
        self.assertTrue(self.element("playOnChange").is_selected())
        # Fifteen slider steps in one go, as a held arrow key makes them: the
        # first starts a render, the rest come while it is under way.
        self.driver.execute_script("""
            window.rendersAsked = [];
            const post = Worker.prototype.postMessage;
            Worker.prototype.postMessage = function (message, ...rest) {
              if (message.op === "render") window.rendersAsked.push(Array.from(message.patch));
              return post.call(this, message, ...rest);
            };
            const slider = [...document.querySelectorAll("input[type=range]")]
              .find((e) => Number(e.max) > 30);
            const fire = (type) => slider.dispatchEvent(new Event(type, { bubbles: true }));
            const start = Number(slider.value) > 15 ? 0 : 16;
            for (let k = 0; k < 15; ++k) {
              slider.value = start + k; fire("input"); fire("change");
            }""")
        patch = self.page_patch()
        path = os.path.join(self.folder, "last.vrt" if len(patch) == 123 else "last.mlk")
        with open(path, "wb") as f:
            f.write(patch)
        self.assertEqual(self.download("downloadWav", "coin.wav"), self.render(path))
        asked = [bytes(p) for p in self.driver.execute_script("return window.rendersAsked")]
        self.assertEqual(len(asked), 2)
        self.assertEqual(asked[-1], patch)

    def test_the_module_renders_in_a_page_and_a_module_worker(self):
        self.open_page()
        self.driver.set_script_timeout(60)
        patch = list(read(os.path.join(EXAMPLES, "coin.vrt")))
        page, worker = self.driver.execute_async_script("""
            const [patch, done] = [Uint8Array.from(arguments[0]), arguments[1]];
            const url = new URL("vortsg.mjs", location.href).href;
            const source = `import { createEngine } from "${url}";
              const ready = createEngine();
              onmessage = async (m) => postMessage(Array.from((await ready).renderWav(m.data)));`;
            import(url).then(async ({ createEngine }) => {
              const inPage = Array.from((await createEngine()).renderWav(patch));
              const w = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })),
                                   { type: "module" });
              w.onmessage = (m) => done([inPage, m.data]);
              w.onerror = (e) => done([inPage, String(e.message)]);
              w.postMessage(patch);
            }, (e) => done([String(e), null]));
            """, patch)
        expected = list(self.render(os.path.join(EXAMPLES, "coin.vrt")))
        self.assertEqual(page, expected)
        self.assertEqual(worker, expected)

    def test_copy_as_c_array_gives_what_emit_c_prints(self):
        self.open_page()
        for name in ("coin.vrt", "explosion.mlk"):
            with self.subTest(example=name):
                self.choose("example", name)
                self.element("copyC").click()
                array = name.replace(".", "_")
                self.wait_for(lambda: array in self.element("cArray").get_attribute("textContent"),
                              "the C array")
                emitted = subprocess.run([RENDER, "--emit-c", array, os.path.join(EXAMPLES, name)],
                                         capture_output=True, text=True, check=True).stdout
                self.assertEqual(self.element("cArray").get_attribute("textContent"), emitted)

    def test_a_dropped_patch_file_opens(self):
        self.open_page()
        patch = read(os.path.join(EXAMPLES, "explosion.mlk"))
        self.drop(patch, "explosion.mlk")
        self.wait_for(lambda: self.page_patch() == patch, "the dropped patch")
        self.drop([1] * 20, "tiny.mlk")
        self.wait_for(lambda: '"tiny.mlk" is not a patch' in self.message(), "the message")
        self.assertEqual(self.page_patch(), patch)

    def test_the_note_grid_takes_the_tracker_keys(self):
        self.open_page()
        self.choose("example", "coin.vrt")
        before = self.page_patch()
        cell = self.driver.find_element("css selector", "#StringGrid1 input.name")
        cell.send_keys("q")
        self.assertEqual(cell.get_attribute("value"), "C-5")
        value = self.driver.find_element("css selector", "#StringGrid1 input.value")
        c5 = int(value.get_attribute("value"))
        value.send_keys("+")
        self.assertEqual(int(value.get_attribute("value")), c5 + 1)
        notes_at = 59  # the VORT record's notes, 16-bit little-endian
        self.assertEqual(int.from_bytes(self.page_patch()[notes_at:notes_at + 2], "little"), c5 + 1)
        self.element("undo").click()
        self.element("undo").click()
        self.assertEqual(self.page_patch(), before)

    def test_edit_fields_read_integers_as_the_desktop_does(self):
        self.open_page()
        self.choose("example", "coin.vrt")
        before = self.page_patch()
        loops_at = 33  # the VORT record's cVal1
        field = self.element("Edit1")

        def type_in(text):
            self.driver.execute_script(
                "arguments[0].value = arguments[1];"
                "arguments[0].dispatchEvent(new Event('change'));", field, text)
        for text, byte in (("2", 2), ("$10", 16), ("258", 2)):
            type_in(text)
            self.assertEqual(self.page_patch()[loops_at], byte, text)
        type_in("two")
        self.assertIn("'two' is not a valid integer value", self.message())
        self.assertEqual(self.page_patch()[loops_at], 2)
        self.assertEqual(field.get_attribute("value"), "258")  # the text it had
        for _ in range(3):  # 2, 16, 2; the text that was refused made no step
            self.element("undo").click()
        self.assertEqual(self.page_patch(), before)

    def test_the_page_works_opened_as_a_file(self):
        self.driver.get("about:blank")
        self.driver.get("file://" + os.path.abspath(os.path.join(SITE, "index.html")))
        self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.ready") == "1",
                      "the page to start")
        self.assertTrue(self.element("figures").text.startswith("Length: 1.765 s"))
        self.assertEqual(self.page_patch(), read(os.path.join(EXAMPLES, "coin.vrt")))

    def test_a_render_that_faults_shows_the_engine_message(self):
        # A resonance below 0, kept as loaded by a slider that stays at 0.
        patch = bytearray(read(os.path.join(EXAMPLES, "coin.vrt")))
        patch[24:32] = struct.pack("<d", -5.0)
        faulting = os.path.join(self.folder, "faulting.vrt")
        with open(faulting, "wb") as f:
            f.write(patch)
        run = subprocess.run([RENDER, faulting, os.path.join(self.folder, "faulting.wav")],
                             capture_output=True, text=True)
        message = run.stderr.strip().split(": ", 1)[1]
        self.open_page("#p=" + base64.urlsafe_b64encode(patch).decode().rstrip("="))
        self.assertEqual(self.page_patch(), bytes(patch))
        self.assertIn(f"The sound could not be rendered: {message}.", self.message())
        self.assertEqual(self.element("figures").text, "No sound generated yet")

    def test_a_broken_file_shows_a_message_and_keeps_the_sound(self):
        self.open_page()
        self.choose("example", "coin.vrt")
        figures = self.wait_for(lambda: self.element("figures").text.startswith("Length") and
                                self.element("figures").text, "the sound")
        wav = self.download("downloadWav", "coin.wav")
        short = os.path.join(self.folder, "short.vrt")
        with open(short, "wb") as f:
            f.write(b"\x01" * 50)
        chooser = self.element("open")
        self.driver.execute_script("arguments[0].style.display = 'block'", chooser)
        chooser.send_keys(short)
        self.wait_for(lambda: "not a patch" in self.message(), "the message")
        self.assertIn('"short.vrt" is not a patch this page can open (Read beyond end of file)',
                      self.message())
        self.assertEqual(self.page_patch(), read(os.path.join(EXAMPLES, "coin.vrt")))
        self.assertEqual(self.element("figures").text, figures)
        self.assertEqual(self.download("downloadWav", "coin.wav"), wav)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


if __name__ == "__main__":
    reason = skip_reason()
    if reason:
        print(f"skipped: {reason}")
        sys.exit(SKIP)
    result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[5:], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
