// ---- The module's interface, over the C functions of the WebAssembly above.

// One WebAssembly instance per call: each has its own memory and its own
// controls, so engines in different instances share nothing.
async function instantiate() {
  // The module's node support uses require() and __dirname, which an ES
  // module lacks.
  if (typeof process === "object" && process.versions?.node && typeof require === "undefined") {
    const { createRequire } = await import("module");
    globalThis.require = createRequire(import.meta.url);
    globalThis.__dirname = require("path").dirname(new URL(import.meta.url).pathname);
  }
  return loadVortsgWasm();
}

// Runs fn with the bytes copied into the instance's memory.
function withBytes(m, bytes, fn) {
  const at = m._malloc(Math.max(bytes.length, 1));
  try {
    m.HEAPU8.set(bytes, at);
    return fn(at, bytes.length);
  } finally {
    m._free(at);
  }
}

function withString(m, text, fn) {
  const size = m.lengthBytesUTF8(text) + 1;
  const at = m._malloc(size);
  try {
    m.stringToUTF8(text, at, size);
    return fn(at);
  } finally {
    m._free(at);
  }
}

// Runs a C call that writes into an output buffer of the capacity and its
// size into a size_t; returns the bytes written or null after a failure.
function withOutput(m, capacity, fn) {
  const out = m._malloc(capacity + 8);
  const sizeAt = out + ((capacity + 3) & ~3);
  try {
    m.HEAPU32[sizeAt >> 2] = 0;
    const status = fn(out, capacity, sizeAt);
    if (status !== 0) return null;
    return m.HEAPU8.slice(out, out + m.HEAPU32[sizeAt >> 2]);
  } finally {
    m._free(out);
  }
}

const kPatchCapacity = 123;
const kKinds = { vort: 0, melko: 1 };

function seedOf(seed) {
  const s = BigInt(seed);
  if (s < 0n || s > 0xffffffffffffffffn) throw new RangeError("a seed is a whole number from 0 to 2^64 - 1");
  return s;
}

function bytesOf(patch) {
  if (!(patch instanceof Uint8Array)) throw new TypeError("a patch is a Uint8Array of the patch file's bytes");
  return patch;
}

export async function createEngine() {
  const m = await instantiate();
  let engine = m._vortsg_engine_new();
  if (!engine) throw new Error("Out of memory");
  const fail = () => new Error(m.UTF8ToString(m._vortsg_engine_error(engine)));
  // Drawing and mutating keep no message: the status says what failed.
  const statusError = (status, what) =>
    new Error(`${m.UTF8ToString(m._vortsg_status_text(status))} (${what})`);
  const live = () => {
    if (!engine) throw new Error("the engine was freed");
    return engine;
  };
  return {
    version: m.UTF8ToString(m._vortsg_version()),
    renderWav(patch) {
      live();
      return withBytes(m, bytesOf(patch), (at, size) => {
        const capacity = Math.max(m._vortsg_wav_size(at, size), 1);
        const wav = withOutput(m, capacity, (out, cap, sizeAt) =>
          m._vortsg_render_wav(engine, at, size, out, cap, sizeAt));
        if (!wav) throw fail();
        return wav;
      });
    },
    randomPatch(category, kind, seed) {
      live();
      if (!(kind in kKinds)) throw new TypeError('kind is "vort" or "melko"');
      let status = 0;
      const patch = withString(m, String(category), (name) =>
        withOutput(m, kPatchCapacity, (out, cap, sizeAt) =>
          (status = m._vortsg_random_patch(name, kKinds[kind], seedOf(seed), out, cap, sizeAt))));
      if (!patch) throw statusError(status, `category ${category}`);
      return patch;
    },
    mutatePatch(patch, seed) {
      live();
      let status = 0;
      const moved = withBytes(m, bytesOf(patch), (at, size) =>
        withOutput(m, kPatchCapacity, (out, cap, sizeAt) =>
          (status = m._vortsg_mutate_patch(at, size, seedOf(seed), out, cap, sizeAt))));
      if (!moved) throw statusError(status, "patch");
      return moved;
    },
    categories() {
      const count = m._vortsg_category_count();
      return Array.from({ length: count }, (_, i) => m.UTF8ToString(m._vortsg_category_name(i)));
    },
    reset() {
      m._vortsg_engine_reset(live());
    },
    free() {
      if (engine) m._vortsg_engine_free(engine);
      engine = 0;
    },
  };
}

// The dialog's controls as one value, in a module instance of their own.
export async function createControls() {
  const m = await instantiate();
  const json = (at) => JSON.parse(m.UTF8ToString(at));
  const check = (status) => {
    if (status !== 0) throw new Error(m.UTF8ToString(m._vortsg_page_error()));
  };
  return {
    table: json(m._vortsg_page_controls()),
    state: () => json(m._vortsg_page_state()),
    setSlider: (index, position) => check(m._vortsg_page_set_slider(index, position)),
    setControl: (name, value) =>
      check(withString(m, name, (at) => m._vortsg_page_set_control(at, value))),
    setNote: (step, value) => check(m._vortsg_page_set_note(step, value)),
    noteKey: (step, column, key) => check(m._vortsg_page_note_key(step, column, key.charCodeAt(0))),
    setEdit: (name, text) =>
      check(withString(m, name, (n) => withString(m, text, (t) => m._vortsg_page_set_edit(n, t)))),
    toggleStep: (step, which) => check(m._vortsg_page_toggle_step(step, which)),
    keep: () => m._vortsg_page_keep(),
    putBack: (kept) => check(m._vortsg_page_put_back(kept)),
    forget: (kept) => m._vortsg_page_forget(kept),
    patch() {
      const out = m._malloc(kPatchCapacity);
      try {
        const size = m._vortsg_page_patch(out, kPatchCapacity);
        if (size === 0) check(1);
        return m.HEAPU8.slice(out, out + size);
      } finally {
        m._free(out);
      }
    },
    load: (patch, byHand = false) =>
      check(withBytes(m, bytesOf(patch), (at, size) => m._vortsg_page_load(at, size, byHand ? 1 : 0))),
    cArray: (patch, name) =>
      withBytes(m, bytesOf(patch), (at, size) =>
        withString(m, name, (n) => m.UTF8ToString(m._vortsg_page_c_array(at, size, n)))),
    figures: (wav) => withBytes(m, wav, (at, size) => json(m._vortsg_page_figures(at, size))),
  };
}
