// Size of the WebAssembly core and time per call under Node, for the figures in README.md:
//   node web/wasm/measure.mjs        (after make wasm)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const dist = fileURLToPath(new URL('dist/', import.meta.url));
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
let raw = 0;
let packed = 0;
for (const name of ['zenoku-core.js', 'zenoku-core.wasm']) {
  const bytes = readFileSync(join(dist, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${name}: ${kb(bytes.length)}, ${kb(gz)} gzip`);
}
console.log(`together: ${kb(raw)}, ${kb(packed)} gzip`);

let started = performance.now();
const { default: createZenokuCore } = await import(join(dist, 'zenoku-core.js'));
const core = await createZenokuCore({ wasmBinary: readFileSync(join(dist, 'zenoku-core.wasm')) });
console.log(`load and instantiate: ${(performance.now() - started).toFixed(0)} ms`);

/** Median milliseconds of `runs` calls (after one warm-up call): the process's CPU time,
 *  which a busy machine does not inflate, and the wall-clock time. */
function time(label, call, runs = 5) {
  const answer = JSON.parse(call());
  if ('error' in answer) throw new Error(`${label}: ${answer.error}`);
  const cpu = [];
  const wall = [];
  for (let i = 0; i < runs; ++i) {
    const before = process.cpuUsage();
    started = performance.now();
    call();
    wall.push(performance.now() - started);
    const used = process.cpuUsage(before);
    cpu.push((used.user + used.system) / 1000);
  }
  const median = (v) => v.sort((a, b) => a - b)[Math.floor(runs / 2)];
  const ms = median(cpu);
  console.log(`${label}: ${ms.toFixed(1)} ms CPU (${median(wall).toFixed(1)} ms wall)`);
  return ms;
}

const json = JSON.stringify;
time('theory, all levels', () => core.theory('{}'));
time('estimate, hall mode', () => core.estimate(json({ games: 8000, big: 22, reg: 11 })));
time('estimate, 30 gaps', () => core.estimate(json({
  games: 8000, big: 20, reg: 10, gaps: Array.from({ length: 30 }, (_, i) => 50 + 7 * i),
})));
time('expect, level known', () => core.expect(json({ since: 250, level: '6' })));
time('expect, from today\'s counts', () => core.expect(json({ since: 250, games: 3000, big: 9, reg: 5 })));
time('expect, from today\'s counts, without the path figures', () => core.expect(json({ since: 250, games: 3000, big: 9, reg: 5, 'path-figures': false })));
time('zones, all levels', () => core.zones(json({ level: 'all' })), 3);
time('zones, all levels, max 0', () => core.zones(json({ level: 'all', max: 0 })), 3);
time('quit-curve, all levels', () => core.quitCurve(json({ level: 'all' })), 3);
const days = 1000;
const plays = 8000;
const ms = time(`days, ${days} days x ${plays} games`, () => core.days(json({ level: '6', plays, days, seed: 1 })), 3);
console.log(`days speed: ${((days * plays) / ms / 1000).toFixed(1)} million normal games/s, one thread`);
time('daysPart 1/4 + merge of 4', () => {
  const parts = [1, 2, 3, 4].map((k) => core.daysPart(json({ level: '6', plays: 8000, days: 100, seed: 1, shard: `${k}/4` })));
  return core.merge(json({ parts }));
}, 3);
