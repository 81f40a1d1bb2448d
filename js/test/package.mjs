// The package as the build made it: ASTRO_ALMANAC_DIR names its directory,
// <build>/js/astro-almanac (ctest sets it).
import { pathToFileURL } from "node:url";

export const packageDir = process.env.ASTRO_ALMANAC_DIR;
if (!packageDir) {
  throw new Error("ASTRO_ALMANAC_DIR must name the package directory the " +
                  "build makes, <build>/js/astro-almanac");
}
export const astro = await import(pathToFileURL(`${packageDir}/index.js`));
