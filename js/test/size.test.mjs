// What a page downloads: the module and its loader, gzipped, at most
// 60 KB together.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { constants, gzipSync } from "node:zlib";

import { packageDir } from "./package.mjs";

const LIMIT = 60_000;

test("astro.wasm and index.js, gzipped, within 60 KB", () => {
  const sizes = ["astro.wasm", "index.js"].map((file) => {
    const bytes = readFileSync(join(packageDir, file));
    const gzipped = gzipSync(bytes, { level: constants.Z_BEST_COMPRESSION })
      .length;
    console.log(`${file}: ${bytes.length} bytes, ${gzipped} gzipped`);
    return gzipped;
  });
  const total = sizes[0] + sizes[1];
  console.log(`together ${total} bytes gzipped (limit ${LIMIT})`);
  assert.ok(total <= LIMIT, `${total} bytes gzipped`);
});

test("the module imports nothing the loader does not supply", async () => {
  const module = await WebAssembly.compile(
    readFileSync(join(packageDir, "astro.wasm")));
  assert.deepEqual(
    WebAssembly.Module.imports(module).map((i) => `${i.module}.${i.name}`)
      .sort(),
    ["wasi_snapshot_preview1.fd_close", "wasi_snapshot_preview1.fd_seek",
     "wasi_snapshot_preview1.fd_write"]);
});
