// Render times of the engine in WebAssembly under node: an example of one
// pass and the same patch with 26 passes, in each mode, on a reset engine.
//   NODE_PATH=/usr/share/nodejs node bench/web/render_times.mjs [SITE]
import fs from "node:fs";
import path from "node:path";

const root = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..");
const site = process.argv[2] ?? path.join(root, "build-web", "site");
const { createEngine } = await import(path.join(path.resolve(site), "vortsg.mjs"));
const engine = await createEngine();

const kLoopsAt = { vrt: 33, mlk: 29 }; // cVal1: loop iterations, passes - 1
const kRuns = 7;
for (const name of ["coin.vrt", "explosion.mlk"]) {
  const patch = new Uint8Array(fs.readFileSync(path.join(root, "examples", name)));
  for (const passes of [1, 26]) {
    patch[kLoopsAt[name.slice(-3)]] = passes - 1;
    const times = [];
    for (let i = 0; i < kRuns; ++i) {
      engine.reset();
      const started = performance.now();
      engine.renderWav(patch);
      times.push(performance.now() - started);
    }
    times.sort((a, b) => a - b);
    console.log(`${name}, ${passes} passes: median ${times[kRuns >> 1].toFixed(1)} ms, fastest ${times[0].toFixed(1)} ms`);
  }
}
