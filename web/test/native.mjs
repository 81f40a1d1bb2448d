// The native library's answers, which the page's must equal: the command
// line's JSON and messages (ASTRO_PROGRAM, ctest's astro_cli) and, for
// full_ctime's texts, which the command line does not write, the Python
// module (ASTRO_PYTHONPATH, ctest's build/python, where it is built).
import { spawnSync } from 'node:child_process';

export const program = process.env.ASTRO_PROGRAM ?? '';
export const pythonPath = process.env.ASTRO_PYTHONPATH ?? '';

// Every run in UT, and in one zone where a local date is asked for.
function run(args, timeZone = 'UTC') {
  return spawnSync(program, args, { encoding: 'utf8', env: { ...process.env, TZ: timeZone } });
}

// The JSON document of `astro --json ARGS...`, which must succeed.
export function astroJson(args, timeZone) {
  const done = run(['--json', ...args], timeZone);
  if (done.status !== 0) {
    throw new Error(`astro ${args.join(' ')}: status ${done.status}: ${done.stderr}`);
  }
  return JSON.parse(done.stdout);
}

// The text of `astro ARGS...`, which must succeed.
export function astroText(args) {
  const done = run(args);
  if (done.status !== 0) {
    throw new Error(`astro ${args.join(' ')}: status ${done.status}: ${done.stderr}`);
  }
  return done.stdout;
}

// What `astro ARGS...` says of what is wrong, without "astro: ".
export function astroRefusal(args) {
  const done = run(args);
  if (done.status === 0) {
    throw new Error(`astro ${args.join(' ')} succeeded`);
  }
  return done.stderr.trim().replace(/^astro: /, '');
}

// full_ctime(jd, format) of the Python module for each [jd, format].
export function nativeFullCtime(pairs) {
  const script = 'import astro, json, sys\n'
    + 'print(json.dumps([astro.full_ctime(jd, f) for jd, f in json.loads(sys.argv[1])]))';
  const done = spawnSync('/usr/bin/python3', ['-c', script, JSON.stringify(pairs)], {
    encoding: 'utf8', env: { ...process.env, PYTHONPATH: pythonPath },
  });
  if (done.status !== 0) {
    throw new Error(`the Python module's full_ctime: ${done.stderr}`);
  }
  return JSON.parse(done.stdout);
}
