// The type declarations: they declare what index.js exports, no more and no
// less, and TypeScript (js/dev, pinned) accepts the package's use and
// refuses its misuse under --strict.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync }
  from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";

import { astro, packageDir } from "./package.mjs";

test("index.d.ts declares every export of index.js", () => {
  const declarations = readFileSync(join(packageDir, "index.d.ts"), "utf8");
  const declared = new Set([...declarations.matchAll(
    /^export (?:function|const) (\w+)/gm)].map(([, name]) => name));
  assert.deepEqual([...declared].sort(), Object.keys(astro).sort());
});

const tsc = join(process.env.ASTRO_JS_DEV_DIR ?? "", "node_modules",
                 "typescript", "bin", "tsc");

const usage = `import * as astro from "astro-almanac";
const n: number = astro.dmy_to_day(1, 1, 2000, astro.Calendar.GREGORIAN);
const date: [number, number, number] = astro.day_to_dmy(n, 2);
const dates: [Int32Array, Int32Array, Int32Array] =
  astro.day_to_dmy(new Int32Array([n]), astro.Calendar.HEBREW);
const days: Int32Array = astro.dmy_to_day(new Int32Array([1]), 1, 2000, 0);
const text: string = astro.full_ctime(2451545, astro.FullCtime.KIND_DATE);
const texts: string[] = astro.full_ctime(new Float64Array([2451545]));
const [lon, lat]: [Float64Array, Float64Array] =
  astro.ra_dec_to_galactic(new Float64Array(2), 0);
const obliquity: number = astro.mean_obliquity(0);
const obliquities: Float64Array = astro.mean_obliquity(new Float64Array(2));
const [az, alt]: [number, number] = astro.ra_dec_to_alt_az(1, 0, 0, 0.9, 2e6);
const matrix: Float64Array = astro.setup_precession(2000, 2050);
await astro.load_chinese_table();
astro.set_chinese_calendar_data(null);
const month: string = astro.calendars[2].months[0].name;
const kind: "any" | "leap" | "common" = astro.calendars[2].months[0].years;
const named: string = astro.month_name(2, 3, 5787);
const checked: number = astro.checked_dmy_to_day(31, 3, 2026, 0);
const slot: string | null = astro.set_month_name(13);
// @ts-expect-error a string is no day number
astro.day_to_dmy("2451545", 0);
// @ts-expect-error a plain Array is not taken
astro.precess([1], 0, 2000, 2050);
// @ts-expect-error the calendar has no default
astro.dmy_to_day(1, 1, 2000);
export { date, dates, days, text, texts, lon, lat, obliquity, obliquities,
         az, alt, matrix, month, kind, named, checked, slot };
`;

test("TypeScript takes the package's use and refuses its misuse",
     { skip: !existsSync(tsc) && "TypeScript is not installed in js/dev " +
                                "(scripts/setup installs it)" }, () => {
  const project = mkdtempSync(join(tmpdir(), "astro-almanac-types-"));
  after(() => rmSync(project, { recursive: true, force: true }));
  writeFileSync(join(project, "usage.ts"), usage);
  writeFileSync(join(project, "tsconfig.json"), JSON.stringify({
    compilerOptions: {
      strict: true, noEmit: true, target: "es2022", module: "es2022",
      moduleResolution: "bundler", types: [],
      paths: { "astro-almanac": [join(packageDir, "index.d.ts")] },
    },
    files: ["usage.ts"],
  }));
  execFileSync(process.execPath, [tsc, "-p", project], { encoding: "utf8" });
});
