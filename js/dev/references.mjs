// What the benchmark compares the package with, resolved from js/dev,
// where npm ci installs it: plain JavaScript from npm doing the same work.
export { HDate } from "@hebcal/hdate";
export * as Astronomy from "astronomy-engine";
