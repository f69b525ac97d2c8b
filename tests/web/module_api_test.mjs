// The JavaScript module's interface under node, against vortsg-render:
// errors carry the engine's message, an engine continues from render to
// render until reset, drawing gives vortsg-render's patches, and bad input
// is refused with a clear Error.
//   node module_api_test.mjs SITE VORTSG_RENDER EXAMPLES
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";

const [site, render, examples] = process.argv.slice(2);
if (!fs.existsSync(path.join(site, "vortsg.mjs"))) {
  console.log(`no ${site}/vortsg.mjs: scripts/web.sh --no-serve builds it`);
  process.exit(77);
}
const { createEngine, createControls } = await import(path.join(site, "vortsg.mjs"));
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vortsg-module-"));
process.on("exit", () => fs.rmSync(folder, { recursive: true, force: true }));

const example = (name) => new Uint8Array(fs.readFileSync(path.join(examples, name)));

// vortsg-render's images for patches rendered in one process, and its messages.
function native(patches) {
  const args = patches.flatMap((p, i) => {
    fs.writeFileSync(path.join(folder, `${i}.in`), p);
    fs.rmSync(path.join(folder, `${i}.wav`), { force: true });
    return [path.join(folder, `${i}.in`), path.join(folder, `${i}.wav`)];
  });
  const run = spawnSync(render, args, { encoding: "utf8" });
  return {
    images: patches.map((_, i) => {
      const file = path.join(folder, `${i}.wav`);
      return fs.existsSync(file) ? new Uint8Array(fs.readFileSync(file)) : null;
    }),
    messages: run.stderr.split("\n").filter(Boolean).map((l) => l.slice(l.indexOf(": ") + 2)),
  };
}

// A VORT patch whose start filter frequency overflows the render.
function faulting() {
  const p = example("coin.vrt");
  new DataView(p.buffer).setFloat64(0, 1e308, true);
  return p;
}

test("an engine continues from render to render as one vortsg-render process does", async () => {
  // A noise sound twice, a MELKO sound between two VORT ones: each render
  // depends on the ones before it.
  const patches = ["explosion.vrt", "explosion.vrt", "explosion.mlk", "laser.vrt"].map(example);
  const engine = await createEngine();
  assert.deepEqual(patches.map((p) => engine.renderWav(p)), native(patches).images);
  assert.notDeepEqual(native(patches.slice(0, 1)).images[0], native(patches).images[1]);
});

test("a reset engine renders as a fresh one", async () => {
  const engine = await createEngine();
  const noise = example("explosion.vrt");
  const first = engine.renderWav(noise);
  engine.renderWav(example("explosion.mlk"));
  engine.reset();
  assert.deepEqual(engine.renderWav(noise), first);
  assert.deepEqual(first, native([noise]).images[0]);
});

test("a faulting render throws the engine's message and the engine goes on", async () => {
  const engine = await createEngine();
  const expected = native([faulting(), example("coin.vrt")]);
  assert.equal(expected.images[0], null);
  assert.throws(() => engine.renderWav(faulting()), (e) => e instanceof Error && e.message === expected.messages[0]);
  assert.deepEqual(engine.renderWav(example("coin.vrt")), expected.images[1]);
});

test("bad input is refused with an Error", async () => {
  const engine = await createEngine();
  assert.throws(() => engine.renderWav(new Uint8Array(50)), { message: "Read beyond end of file" });
  assert.throws(() => engine.renderWav("coin"), TypeError);
  assert.throws(() => engine.randomPatch("thunder", "vort", 1), /thunder/);
  assert.throws(() => engine.randomPatch("laser", "wav", 1), TypeError);
  assert.throws(() => engine.randomPatch("laser", "vort", -1), RangeError);
  engine.free();
  assert.throws(() => engine.renderWav(example("coin.vrt")), /freed/);
});

test("drawn patches and categories are vortsg-render's", async () => {
  const engine = await createEngine();
  const listed = spawnSync(render, ["--random", "list"], { encoding: "utf8" }).stdout;
  assert.deepEqual(engine.categories(), listed.trim().split("\n").map((l) => l.split(/\s+/)[0]));
  for (const [category, kind, seed] of [["laser", "vort", 7], ["phrase", "melko", 18446744073709551615n]]) {
    const out = path.join(folder, `drawn.${kind === "vort" ? "vrt" : "mlk"}`);
    spawnSync(render, ["--random", category, "--seed", String(seed), out]);
    assert.deepEqual(engine.randomPatch(category, kind, seed), new Uint8Array(fs.readFileSync(out)));
  }
  const moved = engine.mutatePatch(example("coin.vrt"), 3);
  assert.equal(moved.length, 123);
  assert.notDeepEqual(moved, example("coin.vrt"));
});

test("the figures of a silent sound are no error", async () => {
  const engine = await createEngine();
  const controls = await createControls();
  const silent = engine.renderWav(new Uint8Array(123));
  const figures = controls.figures(silent);
  assert.equal(figures.peakDbfs, null);
  assert.equal(figures.rmsDbfs, null);
  assert.ok(figures.samples > 0);
});
