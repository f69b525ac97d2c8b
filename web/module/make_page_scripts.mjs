// Makes the page's classic scripts, which also load from a page opened as a
// file (where browsers refuse module scripts and fetches):
//   vortsg-classic.js  the module as a classic script, setting VortSG, and
//                      its own text as vortsgSource for the render worker;
//   examples.js        the example patches as vortsgExamples.
//   node make_page_scripts.mjs VORTSG_MJS EXAMPLES_FOLDER OUT_FOLDER
import fs from "node:fs";
import path from "node:path";

const [moduleFile, examples, out] = process.argv.slice(2);
const module = fs.readFileSync(moduleFile, "utf8")
  .replaceAll("import.meta.url", "undefined")
  .replace("export default loadVortsgWasm;", "\n")
  .replace(/^export (async function|function|const) /gm, "$1 ");
if (/^\s*(export|import) /m.test(module)) throw new Error("the module has exports left");
const classic = `(function () {\n${module}\nglobalThis.VortSG = { createEngine, createControls };\n})();\n`;
fs.writeFileSync(path.join(out, "vortsg-classic.js"),
  `${classic}globalThis.vortsgSource = ${JSON.stringify(classic)};\n`);

const patches = fs.readdirSync(examples).filter((f) => /\.(vrt|mlk)$/.test(f)).sort()
  .map((name) => ({ name, base64: fs.readFileSync(path.join(examples, name)).toString("base64") }));
fs.writeFileSync(path.join(out, "examples.js"),
  `globalThis.vortsgExamples = ${JSON.stringify(patches, null, 1)};\n`);
