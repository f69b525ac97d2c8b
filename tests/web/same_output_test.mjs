// The engine in WebAssembly against vortsg-render of the x86-64 build: every
// example and 2000 drawn records (half of which fault) rendered by each, in
// groups that each run in one process (one engine), so the renders continue
// from each other as successive Generates do. Images, messages and exit
// statuses must be the same byte for byte.
//   node same_output_test.mjs SITE VORTSG_RENDER WRITE_RECORDS EXAMPLES
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Worker, isMainThread, parentPort, workerData } from "node:worker_threads";

const kRecords = 2000;
const kSeed = 2020;

// In a worker: renders one group's files on one engine.
async function renderGroup({ site, pairs }) {
  const { createEngine } = await import(path.join(site, "vortsg.mjs"));
  const engine = await createEngine();
  let messages = "";
  let failed = false;
  for (const [input, output] of pairs) {
    try {
      fs.writeFileSync(output, engine.renderWav(new Uint8Array(fs.readFileSync(input))));
    } catch (e) {
      messages += `${input}: ${e.message}\n`;
      failed = true;
    }
  }
  return { messages, status: failed ? 1 : 0 };
}

if (!isMainThread) {
  parentPort.postMessage(await renderGroup(workerData));
} else {
  const [site, render, writeRecords, examples] = process.argv.slice(2);
  if (!fs.existsSync(path.join(site, "vortsg.mjs"))) {
    console.log(`no ${site}/vortsg.mjs: scripts/web.sh --no-serve builds it`);
    process.exit(77);
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vortsg-web-"));
  try {
    process.exitCode = await compare(site, render, writeRecords, examples, folder);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function runNative(render, pairs) {
  return new Promise((resolve) => {
    const child = spawn(render, pairs.flat(), { stdio: ["ignore", "ignore", "pipe"] });
    let messages = "";
    child.stderr.on("data", (d) => (messages += d));
    child.on("close", (status) => resolve({ messages, status }));
  });
}

function runWasm(site, pairs) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL(import.meta.url), { workerData: { site, pairs } });
    worker.once("message", resolve);
    worker.once("error", reject);
  });
}

async function compare(site, render, writeRecords, examples, folder) {
  const records = path.join(folder, "records");
  fs.mkdirSync(records);
  const written = spawnSync(writeRecords, [records, String(kRecords), String(kSeed)]);
  if (written.status !== 0) throw new Error(`${writeRecords} failed: ${written.stderr}`);

  // The examples in one group, the records split into one group a core.
  const groups = [fs.readdirSync(examples).filter((f) => /\.(vrt|mlk)$/.test(f)).sort()
    .map((f) => path.join(examples, f))];
  const cores = Math.max(1, os.cpus().length);
  const drawn = fs.readdirSync(records).sort().map((f) => path.join(records, f));
  for (let g = 0; g < cores; ++g) groups.push(drawn.filter((_, i) => i % cores === g));

  const started = performance.now();
  const runs = groups.map((inputs, g) => {
    for (const side of ["x87", "wasm"]) fs.mkdirSync(path.join(folder, side, String(g)), { recursive: true });
    const pairsFor = (side) => inputs.map((f) => [f, path.join(folder, side, String(g), path.basename(f) + ".wav")]);
    return Promise.all([runNative(render, pairsFor("x87")), runWasm(site, pairsFor("wasm"))])
      .then(([expected, actual]) => ({ g, inputs, expected, actual }));
  });
  let failures = 0;
  let rendered = 0;
  const fail = (why) => {
    ++failures;
    console.log(`FAIL ${why}`);
  };
  for (const { g, inputs, expected, actual } of await Promise.all(runs)) {
    if (actual.status !== expected.status) fail(`group ${g}: exit status ${actual.status}, vortsg-render ${expected.status}`);
    if (actual.messages !== expected.messages)
      fail(`group ${g}: messages differ\n--- vortsg-render\n${expected.messages}--- WebAssembly\n${actual.messages}`);
    for (const input of inputs) {
      const name = path.basename(input) + ".wav";
      const x87 = path.join(folder, "x87", String(g), name);
      const wasm = path.join(folder, "wasm", String(g), name);
      const exists = fs.existsSync(x87);
      if (fs.existsSync(wasm) !== exists) fail(`${input}: an image ${exists ? "missing" : "where vortsg-render made none"}`);
      else if (exists && !fs.readFileSync(x87).equals(fs.readFileSync(wasm))) fail(`${input}: the images differ`);
      rendered += exists ? 1 : 0;
    }
  }
  const examplesCount = groups[0].length;
  // Both outcomes are compared often.
  if (rendered - examplesCount < kRecords / 4 || rendered - examplesCount > (kRecords * 3) / 4)
    fail(`${rendered - examplesCount} of ${kRecords} drawn records rendered; expected about half`);
  console.log(`${examplesCount} examples and ${kRecords} drawn records (${rendered} images) in ` +
    `${((performance.now() - started) / 1000).toFixed(1)} s on ${cores} cores: ` +
    (failures ? `${failures} differences` : "the same bytes and messages"));
  return failures ? 1 : 0;
}
