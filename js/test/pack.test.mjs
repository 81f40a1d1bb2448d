// The package as users get it: npm pack makes a tarball of the package
// directory, which installs offline into a scratch project whose scripts
// import it by name and convert dates: one of this test's, and the
// example for Node of docs/javascript.md, whose comments say what it
// prints.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync }
  from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";

import { packageDir } from "./package.mjs";

const npmMissing = spawnSync("npm", ["--version"]).status !== 0
  && "npm is missing (nodesource's nodejs package brings it)";
const scratch = mkdtempSync(join(tmpdir(), "astro-almanac-pack-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// npm with a cache of its own, so that nothing outside the scratch
// directory is read or written.
function npm(args, cwd) {
  return execFileSync("npm", args, {
    cwd, encoding: "utf8",
    env: { ...process.env, npm_config_cache: join(scratch, "cache"),
           npm_config_update_notifier: "false" } });
}

const script = `import * as astro from "astro-almanac";
await astro.load_chinese_table();
const [day, month, year] = astro.day_to_dmy(2461381, astro.Calendar.HEBREW);
console.log(day, astro.month_name(astro.Calendar.HEBREW, month, year), year);
console.log(astro.full_ctime(2461381.0, astro.Calendar.CHINESE));
`;

// The first js block of docs/javascript.md: the script, and what its
// whole-line comments say it prints.
function guideExample() {
  const guide = readFileSync(join(dirname(fileURLToPath(import.meta.url)),
                                  "..", "..", "docs", "javascript.md"),
                             "utf8");
  const example = guide.split("```js\n")[1].split("```")[0];
  const printed = example.split("\n").filter((line) => line.startsWith("// "))
    .map((line) => `${line.slice(3)}\n`).join("");
  return [example, printed];
}

test("npm pack, install offline, import and convert a date",
     { skip: npmMissing }, () => {
  const [packed] = JSON.parse(npm(["pack", packageDir, "--json",
                                   "--pack-destination", scratch], scratch));
  assert.deepEqual(packed.files.map((f) => f.path).sort(),
                   ["README.md", "astro.wasm", "chinese_1900_2100.bin",
                    "index.d.ts", "index.js", "package.json"]);
  const manifest = JSON.parse(readFileSync(join(packageDir, "package.json")));
  assert.equal(manifest.name, "astro-almanac");
  assert.equal(manifest.type, "module");
  assert.equal(manifest.dependencies, undefined);

  const project = join(scratch, "project");
  mkdirSync(project);
  writeFileSync(join(project, "package.json"),
                JSON.stringify({ name: "scratch", private: true,
                                 type: "module" }));
  npm(["install", "--offline", "--no-audit", "--no-fund",
       join(scratch, packed.filename)], project);
  writeFileSync(join(project, "convert.mjs"), script);
  const output = execFileSync(process.execPath, ["convert.mjs"],
                              { cwd: project, encoding: "utf8" });
  // 26 Kislev 5787 is 6 December 2026 (README), the 28th of the tenth
  // Chinese month of 4663.
  assert.equal(output, "26 Kislev 5787\n28 Oct 4663 12:00:00\n");

  const [example, printed] = guideExample();
  writeFileSync(join(project, "readme.mjs"), example);
  assert.equal(execFileSync(process.execPath, ["readme.mjs"],
                            { cwd: project, encoding: "utf8" }), printed);
});
