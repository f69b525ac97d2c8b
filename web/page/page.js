// The page: the desktop dialog's controls, made from the engine's table of
// controls, with playback, files, drawing and a permalink around them. Every
// value, label and patch byte comes from the engine (VortSG.createControls);
// the sounds render in a worker, so the page never waits for one.
"use strict";

(async function main() {
  const $ = (id) => document.getElementById(id);

  function say(text, kind = "info") {
    $("message").textContent = text;
    $("message").className = text ? kind : "";
  }
  // A fault nobody expected still reaches the person, not only the console.
  window.addEventListener("unhandledrejection", (e) =>
    say(`Something went wrong: ${e.reason?.message ?? e.reason}`, "error"));
  window.addEventListener("error", (e) => say(`Something went wrong: ${e.message}`, "error"));

  // ---- Patch bytes as text

  function toBase64url(bytes) {
    let binary = "";
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
      throw new Error("it is not base64url text");
    const b64 = text.replace(/-/g, "+").replace(/_/g, "/");
    const binary = atob(b64 + "=".repeat((4 - (b64.length % 4)) % 4));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  const sameBytes = (a, b) => a && b && a.length === b.length && a.every((x, i) => x === b[i]);
  const patchKind = (patch) => (patch.length === 123 ? "vort" : "melko");

  // ---- The render worker (on this thread where a worker cannot start)

  function workerMain() {
    const ready = VortSG.createEngine();
    self.onmessage = async (e) => {
      const { id, op } = e.data;
      try {
        const engine = await ready;
        if (op === "render") {
          // Each sound as a freshly started program renders it: what is
          // heard is what vortsg-render and a game make of the patch.
          engine.reset();
          const started = performance.now();
          const wav = engine.renderWav(e.data.patch);
          self.postMessage({ id, wav, ms: performance.now() - started }, [wav.buffer]);
        } else if (op === "random") {
          self.postMessage({ id, patch: engine.randomPatch(e.data.category, e.data.kind, e.data.seed) });
        } else if (op === "mutate") {
          self.postMessage({ id, patch: engine.mutatePatch(e.data.patch, e.data.seed) });
        } else if (op === "categories") {
          self.postMessage({ id, categories: engine.categories() });
        }
      } catch (err) {
        self.postMessage({ id, error: err.message });
      }
    };
  }

  let nextId = 1;
  const pending = new Map();
  let worker;
  try {
    const source = `${globalThis.vortsgSource}\n(${workerMain})();\n`;
    worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
  } catch (e) {
    // Without workers: the same messages, answered on this thread.
    const self = { postMessage: (data) => worker.onmessage({ data }) };
    worker = { postMessage: (data) => self.onmessage({ data }) };
    new Function("self", `(${workerMain})();`)(self);
  }
  worker.onmessage = (e) => {
    const p = pending.get(e.data.id);
    pending.delete(e.data.id);
    if (e.data.error !== undefined) p.reject(new Error(e.data.error));
    else p.resolve(e.data);
  };
  const ask = (op, args = {}) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      worker.postMessage({ id, op, ...args });
    });

  // ---- The controls

  const controls = await VortSG.createControls();
  const table = controls.table;
  const indexOf = (name) => table.findIndex((r) => r.name === name);
  const el = (tag, props = {}, ...children) => {
    const e = Object.assign(document.createElement(tag), props);
    for (const c of children) e.append(c);
    return e;
  };
  const inputs = {}; // by control name
  const valueLabels = []; // [slider index, label element]

  function sliderBlock(caption, names) {
    const value = el("span", { className: "value" }, "0");
    const block = el("div", { className: "slider" }, el("div", { className: "caption" }, value, el("span", {}, caption)));
    names.forEach((name, k) => {
      const i = indexOf(name);
      const row = table[i];
      const input = el("input", { type: "range", id: name, min: 0, max: row.max, step: 1, value: 0 });
      input.setAttribute("aria-label", row.undoName);
      if (k > 0) input.className = "fine";
      input.addEventListener("input", () => {
        controls.setSlider(i, Number(input.value));
        showState();
      });
      input.addEventListener("change", () => commit());
      inputs[name] = input;
      block.append(input);
    });
    valueLabels.push([indexOf(names[0]), value]);
    return block;
  }

  function editField(caption, name) {
    const input = el("input", { type: "text", id: name, size: 6, value: "0" });
    input.setAttribute("aria-label", table[indexOf(name)].undoName);
    input.addEventListener("change", () => {
      try {
        controls.setEdit(name, input.value);
      } catch (e) {
        say(`${caption} ${e.message}; it keeps its value.`, "error");
        showState();
        return;
      }
      commit();
    });
    inputs[name] = input;
    return el("label", { className: "field" }, caption, input);
  }

  const dialog = $("dialog");
  const filter = el("fieldset", { id: "GroupBox1" }, el("legend", {}, "Filter"),
    sliderBlock("start filter freq", ["ScrollBar1", "ScrollBar26"]),
    sliderBlock("filter freq base", ["ScrollBar2", "ScrollBar27"]),
    sliderBlock("filter freq fall", ["ScrollBar3", "ScrollBar28"]),
    sliderBlock("resonance", ["ScrollBar4", "ScrollBar29"]));

  const mode = el("fieldset", { id: "Mode" }, el("legend", {}, "Mode"));
  ["VORT mode", "MELKO mode"].forEach((caption, value) => {
    const radio = el("input", { type: "radio", name: "Mode", id: `Mode${value}`, value });
    radio.addEventListener("change", () => {
      controls.setControl("Mode", value);
      commit();
    });
    inputs[`Mode${value}`] = radio;
    mode.append(el("label", { className: "field" }, el("span", {}, radio, " ", caption)));
  });

  const notes = el("table", { className: "notes", id: "StringGrid1" },
    el("tr", {}, el("th", {}, "note"), el("th", {}, "value"), el("th", {}, "A"), el("th", {}, "P")));
  const noteRows = [];
  for (let step = 0; step < 16; ++step) {
    const name = el("input", { className: "name", readOnly: true, title: "Keys Q 2 W 3 E R 5 T 6 Y 7 U set C-5..B-5; + and - an octave" });
    name.setAttribute("aria-label", `note ${step + 1}`);
    name.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey || e.key.length !== 1 || !"q2w3er5t6y7u+-".includes(e.key.toLowerCase())) return;
      e.preventDefault();
      e.stopPropagation();
      controls.noteKey(step, 0, e.key);
      commit();
    });
    const value = el("input", { className: "value", type: "number", min: -32768, max: 32767, step: 1 });
    value.setAttribute("aria-label", `note ${step + 1} value`);
    // As in the grid's value column, + and - add and subtract one.
    value.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey || (e.key !== "+" && e.key !== "-")) return;
      e.preventDefault();
      controls.noteKey(step, 1, e.key);
      commit();
    });
    value.addEventListener("change", () => {
      const n = Math.trunc(Number(value.value));
      if (!Number.isFinite(n) || n < -32768 || n > 32767) {
        say("A note value is a whole number from -32768 to 32767.", "error");
        showState();
        return;
      }
      controls.setNote(step, n);
      commit();
    });
    const boxes = [0, 1].map((which) => {
      const box = el("input", { type: "checkbox" });
      box.setAttribute("aria-label", `${which ? "P" : "A"} ${step + 1}`);
      box.addEventListener("change", () => {
        controls.toggleStep(step, which);
        commit();
      });
      return box;
    });
    noteRows.push({ name, value, boxes });
    notes.append(el("tr", {}, el("td", {}, name), el("td", {}, value), el("td", {}, boxes[0]), el("td", {}, boxes[1])));
  }
  const notesBox = el("fieldset", { id: "GroupBox3" }, el("legend", {}, "Notes"), notes);

  const wave = el("select", { id: "ComboBox1" });
  wave.setAttribute("aria-label", "wave type");
  for (const [i, item] of ["SAW", "SQUARE", "NOISE"].entries()) wave.append(el("option", { value: i }, item));
  wave.addEventListener("change", () => {
    controls.setControl("ComboBox1", Number(wave.value));
    commit();
  });
  inputs.ComboBox1 = wave;

  const flanger = el("input", { type: "checkbox", id: "CheckBox11" });
  flanger.addEventListener("change", () => {
    controls.setControl("CheckBox11", flanger.checked ? 1 : 0);
    commit();
  });
  inputs.CheckBox11 = flanger;

  const misc = el("fieldset", { id: "GroupBox2" }, el("legend", {}, "Misc"),
    sliderBlock("loop envelope fall", ["ScrollBar5"]),
    sliderBlock("volume?", ["ScrollBar6"]),
    sliderBlock("echo feedback", ["ScrollBar7"]));
  const waveBox = el("fieldset", { id: "WaveType" }, el("legend", {}, "wave type:"), wave);
  const envelope = el("fieldset", { id: "NoteEnvelope" }, el("legend", {}, "MELKO note envelope control"),
    sliderBlock("hold", ["ScrollBar24"]), sliderBlock("release", ["ScrollBar25"]));
  const fields = el("fieldset", { id: "Fields" }, el("legend", {}, "Settings"),
    editField("Loop Iterations:", "Edit1"), editField("Strange byte:", "Edit2"),
    editField("Strange byte:", "Edit3"), el("label", { className: "field" }, el("span", {}, flanger, " flanger?")));
  dialog.append(el("div", { className: "column" }, filter, mode), notesBox,
    el("div", { className: "column" }, misc, waveBox, envelope), el("div", { className: "column" }, fields));

  // Shows the controls' state; MELKO-only controls work in MELKO mode only.
  function showState() {
    const s = controls.state();
    table.forEach((row, i) => {
      if (row.kind === "slider") inputs[row.name].value = s.positions[i];
    });
    for (const [i, label] of valueLabels) label.textContent = s.labels[i];
    wave.value = s.waveIndex >= 0 ? String(s.waveIndex) : "";
    for (const name of ["Edit1", "Edit2", "Edit3"]) inputs[name].value = s[name];
    flanger.checked = s.flanger;
    inputs.Mode0.checked = s.mode === 0;
    inputs.Mode1.checked = s.mode === 1;
    noteRows.forEach((r, step) => {
      r.name.value = s.noteNames[step];
      r.value.value = s.noteValues[step];
      r.boxes[0].checked = s.stepBoxes[2 * step] !== 0;
      r.boxes[1].checked = s.stepBoxes[2 * step + 1] !== 0;
    });
    for (const row of table.filter((r) => r.melkoOnly)) inputs[row.name].disabled = s.mode !== 1;
    envelope.classList.toggle("disabled", s.mode !== 1);
  }

  // ---- The patch, undo and the permalink

  // Undo and redo put whole kept control models back, as the desktop's do.
  let current = controls.patch();
  let currentKept = controls.keep();
  let patchName = "sound";
  const undoStack = []; // { patch, kept }
  const redoStack = [];

  function showHistory() {
    $("undo").disabled = undoStack.length === 0;
    $("redo").disabled = redoStack.length === 0;
  }

  function putInPlace(patch) {
    current = patch;
    history.replaceState(null, "", `#p=${toBase64url(patch)}`);
    $("cArray").hidden = true;
    showState();
    showHistory();
  }

  // A change of the controls becomes one undo step; one that leaves the
  // bytes as they were only replaces the kept model.
  function commit() {
    const patch = controls.patch();
    if (sameBytes(patch, current)) {
      controls.forget(currentKept);
      currentKept = controls.keep();
      return showState();
    }
    undoStack.push({ patch: current, kept: currentKept });
    currentKept = controls.keep();
    for (const { kept } of redoStack.splice(0)) controls.forget(kept);
    putInPlace(patch);
    if ($("playOnChange").checked) generate();
  }

  // Patch bytes from a file, an example, a link or a draw; bytes that are
  // no patch leave everything as it was.
  function open(bytes, what, { byHand = false } = {}) {
    try {
      controls.load(bytes, byHand);
    } catch (e) {
      say(`${what} is not a patch this page can open (${e.message}); the current sound is kept.`, "error");
      return false;
    }
    commit();
    return true;
  }

  function step(from, to) {
    if (from.length === 0) return;
    to.push({ patch: current, kept: currentKept });
    const { patch, kept } = from.pop();
    controls.putBack(kept);
    currentKept = controls.keep();
    putInPlace(patch);
    if ($("playOnChange").checked) generate();
  }
  $("undo").addEventListener("click", () => step(undoStack, redoStack));
  $("redo").addEventListener("click", () => step(redoStack, undoStack));

  // ---- Sound

  let audio;
  let playing;
  let sound = null; // { patch, wav } of the last render
  let renderSerial = 0;

  function stop() {
    if (playing) playing.stop();
    playing = null;
  }

  // A rendered WAV image: its rate as its header says, its 16-bit samples
  // after the header, and the magnitude of 0 dBFS.
  const kFullScale = 32768;
  function image(wav) {
    const headerBytes = 44;
    return {
      rate: new DataView(wav.buffer, wav.byteOffset).getUint32(24, true),
      samples: new Int16Array(wav.buffer, wav.byteOffset + headerBytes, (wav.length - headerBytes) >> 1),
    };
  }

  function play(wav) {
    stop();
    audio ??= new AudioContext();
    const { rate, samples } = image(wav);
    const buffer = audio.createBuffer(1, samples.length, rate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / kFullScale;
    playing = audio.createBufferSource();
    playing.buffer = buffer;
    playing.connect(audio.destination);
    playing.start();
  }

  // The render the worker is doing: its patch and the worker's answer.
  let underWay = null;

  function startRender(patch) {
    const job = { patch, answer: ask("render", { patch }) };
    const finish = () => {
      if (underWay === job) underWay = null;
    };
    job.answer.then(finish, finish);
    underWay = job;
    return job;
  }

  // Renders the current patch; a newer change makes an older result stale.
  // A change while the worker renders another patch waits for it, and then
  // only the newest waiting change renders: a run of changes (a held arrow
  // key on a slider with play on change) costs one render after the one
  // under way, not one each.
  async function render() {
    const serial = ++renderSerial;
    const patch = current;
    while (underWay && !sameBytes(underWay.patch, patch)) {
      await underWay.answer.catch(() => {});
      if (serial !== renderSerial) return sound;
    }
    const job = underWay ?? startRender(patch);
    try {
      const { wav, ms } = await job.answer;
      if (serial === renderSerial) {
        sound = { patch, wav };
        window.vortsgLastRenderMs = ms;
        $("figures").title = `rendered in ${ms.toFixed(0)} ms`;
        drawWave(wav);
      }
      return sound;
    } catch (e) {
      if (serial === renderSerial)
        say(`The sound could not be rendered: ${e.message}. The last sound is kept.`, "error");
      return null;
    }
  }

  async function generate() {
    const serial = renderSerial + 1;
    const s = await render();
    if (s && serial === renderSerial) play(s.wav);
  }
  $("generate").addEventListener("click", generate);
  $("stop").addEventListener("click", stop);

  // ---- The wave view and its figures line

  function decibels(db) {
    if (!Number.isFinite(db)) return "-inf dBFS";
    const hundredths = Math.round(db * 100);
    return `${(hundredths === 0 ? 0 : hundredths / 100).toFixed(2)} dBFS`;
  }
  const counted = (n, one, many) => `${n} ${n === 1 ? one : many}`;
  const seconds = (s) => `${s.toFixed(3)} s`;

  function figuresText(f, rate) {
    if (f.samples === 0) return "No sound generated yet";
    let clipped = counted(f.clippedSamples, "sample", "samples");
    if (f.clippedSamples !== 0) {
      const [first, length] = f.longestClippedRuns[0];
      clipped += ` in ${counted(f.clippedRunCount, "run", "runs")}, longest ${length} at ${seconds(first / rate)}`;
    }
    // A narrow page wraps the line between figures or after a comma, never
    // between a number and its unit.
    return [`Length: ${seconds(f.seconds)} (${f.samples} samples)`, `Peak: ${decibels(f.peakDbfs)}`,
      `Clipped: ${clipped}`, `RMS: ${decibels(f.rmsDbfs)}`]
      .map((figure) => figure.replace(/(?<!,) /g, "\u00a0"))
      .join("    ");
  }

  function drawWave(wav) {
    const canvas = $("waveCanvas");
    const g = canvas.getContext("2d");
    const { width, height } = canvas;
    const { rate, samples } = image(wav);
    const figures = controls.figures(wav);
    $("figures").textContent = figuresText(figures, rate);
    g.clearRect(0, 0, width, height);
    const x = (sample) => (sample / Math.max(samples.length, 1)) * width;
    const y = (v) => height / 2 - (v / kFullScale) * (height / 2 - 2);
    // The longest clipped runs: bands behind the wave, and marks along the
    // top and bottom edges that stay visible however short a run is.
    for (const [first, length] of figures.longestClippedRuns) {
      const left = Math.floor(x(first));
      const w = Math.max(3, Math.ceil(x(length)));
      g.fillStyle = "rgba(220, 0, 0, 0.3)";
      g.fillRect(left, 0, w, height);
      g.fillStyle = "#d00";
      g.fillRect(left - 2, 0, w + 4, 6);
      g.fillRect(left - 2, height - 6, w + 4, 6);
    }
    g.strokeStyle = "#ccc";
    g.beginPath();
    g.moveTo(0, height / 2);
    g.lineTo(width, height / 2);
    g.stroke();
    g.strokeStyle = "#146";
    g.beginPath();
    const per = samples.length / width;
    for (let c = 0; c < width; ++c) {
      let lo = 32767;
      let hi = -32768;
      for (let i = Math.floor(c * per); i < Math.floor((c + 1) * per); ++i) {
        lo = Math.min(lo, samples[i]);
        hi = Math.max(hi, samples[i]);
      }
      if (lo > hi) continue;
      g.moveTo(c + 0.5, y(hi));
      g.lineTo(c + 0.5, y(lo) + 1);
    }
    g.stroke();
  }

  // ---- Files

  function download(bytes, name, type) {
    const a = el("a", { href: URL.createObjectURL(new Blob([bytes], { type })), download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  const extension = (patch) => (patchKind(patch) === "vort" ? "vrt" : "mlk");
  $("downloadPatch").addEventListener("click", () =>
    download(current, `${patchName}.${extension(current)}`, "application/octet-stream"));
  $("downloadWav").addEventListener("click", async () => {
    const s = sound && sameBytes(sound.patch, current) ? sound : await render();
    if (s && sameBytes(s.patch, current)) download(s.wav, `${patchName}.wav`, "audio/wav");
  });

  $("copyC").addEventListener("click", async () => {
    const name = `${patchName.replace(/[^A-Za-z0-9_]/g, "_").replace(/^(?=[0-9])/, "_")}_${extension(current)}`;
    const text = controls.cArray(current, name);
    $("cArray").textContent = text;
    $("cArray").hidden = false;
    try {
      await navigator.clipboard.writeText(text);
      say(`Copied ${name} as a C array.`);
    } catch (e) {
      say("The C array is shown below the wave; the browser did not allow copying it.");
    }
  });

  async function openFile(file) {
    if (!file) return;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      say(`"${file.name}" could not be read (${e.message}); the current sound is kept.`, "error");
      return;
    }
    if (open(bytes, `"${file.name}"`)) {
      patchName = file.name.replace(/\.[^.]*$/, "") || "sound";
      say(`Opened ${file.name}.`);
    }
  }
  $("open").addEventListener("change", (e) => {
    openFile(e.target.files[0]);
    e.target.value = "";
  });
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    openFile(e.dataTransfer.files[0]);
  });

  // ---- Examples, Randomize, Repeat, Mutate

  for (const x of globalThis.vortsgExamples || []) $("example").append(el("option", { value: x.name }, x.name));
  $("example").addEventListener("change", () => {
    const x = (globalThis.vortsgExamples || []).find((e) => e.name === $("example").value);
    if (!x) return;
    if (open(Uint8Array.from(atob(x.base64), (c) => c.charCodeAt(0)), x.name)) {
      patchName = x.name.replace(/\.[^.]*$/, "");
      say(`Example ${x.name}.`);
    }
  });

  const { categories } = await ask("categories");
  for (const c of categories) $("category").append(el("option", { value: c }, c));

  const freshSeed = () => {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return (BigInt(words[0]) << 32n) | BigInt(words[1]);
  };

  function showSeed(text, seed, command = "") {
    $("seed").textContent = text;
    $("seed").dataset.seed = String(seed);
    $("seed").title = command;
  }

  let lastCategory = null;
  async function randomize(category) {
    const seed = freshSeed();
    const kind = controls.state().mode === 1 ? "melko" : "vort";
    try {
      const { patch } = await ask("random", { category, kind, seed });
      if (open(patch, "The drawn patch", { byHand: true })) {
        lastCategory = category;
        $("repeat").disabled = false;
        patchName = `${category}-${seed}`;
        showSeed(`${category}, seed ${seed}`, seed,
          `vortsg-render --random ${category} --seed ${seed} OUT.${kind === "vort" ? "vrt" : "mlk"}`);
        say("");
      }
    } catch (e) {
      say(`Randomize failed: ${e.message}`, "error");
    }
  }
  $("randomize").addEventListener("click", () => randomize($("category").value));
  $("repeat").addEventListener("click", () => lastCategory && randomize(lastCategory));
  $("mutate").addEventListener("click", async () => {
    const seed = freshSeed();
    try {
      const { patch } = await ask("mutate", { patch: current, seed });
      if (open(patch, "The mutated patch", { byHand: true })) showSeed(`Mutated, seed ${seed}`, seed);
    } catch (e) {
      say(`Mutate failed: ${e.message}`, "error");
    }
  });

  // ---- Keys: Z generates and X stops, outside text fields

  document.addEventListener("keydown", (e) => {
    const typing = e.target.matches("input[type=number], input[type=text]:not([readonly]), select, textarea");
    if ((e.ctrlKey || e.metaKey) && !e.altKey && !typing) {
      const key = e.key.toLowerCase();
      if (key === "z" && !e.shiftKey) step(undoStack, redoStack);
      else if (key === "y" || (key === "z" && e.shiftKey)) step(redoStack, undoStack);
      else return;
      e.preventDefault();
      return;
    }
    if (e.ctrlKey || e.altKey || e.metaKey || typing) return;
    if (e.key === "z" || e.key === "Z") generate();
    else if (e.key === "x" || e.key === "X") stop();
  });

  // ---- Start: the patch of the address, else an example

  function openLink() {
    const match = /^#p=(.*)$/.exec(location.hash);
    if (!match) return false;
    let bytes;
    try {
      bytes = fromBase64url(match[1]);
    } catch (e) {
      say(`The address holds no patch (${e.message}); the current sound is kept.`, "error");
      return false;
    }
    return open(bytes, "The address's patch");
  }
  window.addEventListener("hashchange", openLink);

  if (!openLink()) {
    const first = (globalThis.vortsgExamples || []).find((x) => x.name === "coin.vrt");
    if (first && open(Uint8Array.from(atob(first.base64), (c) => c.charCodeAt(0)), first.name)) {
      $("example").value = first.name;
      patchName = "coin";
    }
  }
  for (const { kept } of undoStack.splice(0)) controls.forget(kept);
  showState();
  showHistory();
  await render();
  document.body.dataset.ready = "1";
})().catch((e) => {
  document.getElementById("message").textContent = `The page could not start: ${e.message}`;
  document.getElementById("message").className = "error";
});
