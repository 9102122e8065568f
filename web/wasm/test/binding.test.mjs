// The WebAssembly core against the native command line built in the same tree: for the same
// options, each function returns the bytes `zenoku-sim-cli … --format json` prints.
//   node --test web/wasm/test/
// ZENOKU_CLI names the command line (default build/src/cli/zenoku-sim-cli).
import { strict as assert } from 'node:assert';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const dist = join(root, 'web/wasm/dist');
const cliPath = process.env.ZENOKU_CLI ?? join(root, 'build/src/cli/zenoku-sim-cli');

/** The command line's standard output; it must succeed. */
function cli(...args) {
  return execFileSync(cliPath, args, { encoding: 'utf8', maxBuffer: 1 << 26 });
}

let core;
let scratch;
before(async () => {
  const { default: createZenokuCore } = await import(join(dist, 'zenoku-core.js'));
  core = await createZenokuCore({ wasmBinary: readFileSync(join(dist, 'zenoku-core.wasm')) });
  scratch = mkdtempSync(join(tmpdir(), 'zenoku-wasm-'));
});
after(() => rmSync(scratch, { recursive: true, force: true }));

describe('theory', () => {
  const cases = [
    { options: {}, args: [] },
    ...[1, 2, 3, 4, 5, 6].map((level) => ({ options: { level: String(level) }, args: ['--level', String(level)] })),
    { options: { level: 3 }, args: ['--level', '3'] },
  ];
  for (const { options, args } of cases) {
    test(`theory ${args.join(' ') || '(all levels)'}`, () => {
      assert.equal(core.theory(JSON.stringify(options)), cli('theory', ...args, '--format', 'json'));
    });
  }
});

describe('estimate', () => {
  const cases = [
    // Hall mode: the counts only.
    { options: { games: 8000, big: 22, reg: 11 }, args: ['--games', '8000', '--big', '22', '--reg', '11'] },
    { options: { games: '3000', big: '5', reg: '14', prior: 'typical', running: true },
      args: ['--games', '3000', '--big', '5', '--reg', '14', '--prior', 'typical', '--running'] },
    { options: { games: 1, big: 0, reg: 0, prior: 'event' }, args: ['--games', '1', '--big', '0', '--reg', '0', '--prior', 'event'] },
    { options: { games: 100, big: 100, reg: 0 }, args: ['--games', '100', '--big', '100', '--reg', '0'] },
    { options: { games: 5000, big: 20, reg: 10, prior: '0,0,1,1,2.5,0.5' },
      args: ['--games', '5000', '--big', '20', '--reg', '10', '--prior', '0,0,1,1,2.5,0.5'] },
    // Gaps mode: the bonus list as well.
    { options: { games: 900, big: 2, reg: 1, gaps: [310, 95, 402] },
      args: ['--games', '900', '--big', '2', '--reg', '1', '--gaps', '310,95,402'] },
    { options: { games: 2400, big: 6, reg: 2, gaps: [12, 40, '3', 260, 1, 88, 150, 400], running: true, prior: 'typical' },
      args: ['--games', '2400', '--big', '6', '--reg', '2', '--gaps', '12,40,3,260,1,88,150,400', '--running', '--prior', 'typical'] },
    // An empty list is no list, as an empty --gaps is.
    { options: { games: 700, big: 1, reg: 1, gaps: [] }, args: ['--games', '700', '--big', '1', '--reg', '1', '--gaps', ''] },
  ];
  for (const { options, args } of cases) {
    test(`estimate ${args.join(' ')}`, () => {
      assert.equal(core.estimate(JSON.stringify(options)), cli('estimate', ...args, '--format', 'json'));
    });
  }
});

describe('days', () => {
  const runs = [
    { level: '6', plays: 8000, days: 200, seed: 1, exchange: '5.6' },
    { level: '?', plays: 3000, days: 301, seed: 4294967295, exchange: '5' },
    { level: '1', plays: 37, days: 1000, seed: 0, exchange: '7.142857' },
    { level: '4', plays: 1000, days: 50, seed: 77, exchange: '5.6', start: 'kept' },
  ];
  const argsOf = (r) => ['--level', r.level, '--plays', String(r.plays), '--days', String(r.days),
    '--seed', String(r.seed), '--exchange', r.exchange, ...(r.start ? ['--start', r.start] : [])];

  for (const run of runs) {
    test(`days ${argsOf(run).join(' ')}`, () => {
      assert.equal(core.days(JSON.stringify(run)), cli('days', ...argsOf(run), '--format', 'json'));
    });
  }

  test('each shard is the part file the command line writes, and the parts merge into the whole run', () => {
    const run = runs[1];
    const shards = 3;
    const parts = [];
    for (let k = 1; k <= shards; ++k) {
      const file = join(scratch, `part${k}.json`);
      cli('days', ...argsOf(run), '--shard', `${k}/${shards}`, '--out', file);
      const part = core.daysPart(JSON.stringify({ ...run, shard: `${k}/${shards}` }));
      assert.equal(part, readFileSync(file, 'utf8'), `shard ${k}`);
      parts.push(part);
    }
    const whole = cli('days', ...argsOf(run), '--format', 'json');
    // Workers finish in any order.
    assert.equal(core.merge(JSON.stringify({ parts: [parts[2], parts[0], parts[1]] })), whole);
    const files = [1, 2, 3].map((k) => join(scratch, `part${k}.json`));
    assert.equal(cli('merge', ...files, '--format', 'json'), whole);
  });

  test('progress grows to the days of the shard', () => {
    const seen = [];
    const part = core.daysPart(JSON.stringify({ ...runs[2], shard: '2/4' }), (done) => seen.push(done));
    assert.ok(!('error' in JSON.parse(part)));
    assert.ok(seen.length > 1, 'more than one report for 250 days');
    assert.deepEqual(seen, [...seen].sort((a, b) => a - b));
    assert.equal(seen.at(-1), 250);
  });
});

describe('期待値', () => {
  // Each call names its command, options and the command line's arguments.
  const cases = [
    { call: 'expect', options: { since: 100, level: '6' }, args: ['expect', '--since', '100', '--level', '6'] },
    { call: 'expect', options: { since: 0, level: 1, start: 'fresh', 'quit-after': 32, exchange: '5.6', 'medals-in-hand': 250 },
      args: ['expect', '--since', '0', '--level', '1', '--start', 'fresh', '--quit-after', '32', '--exchange', '5.6', '--medals-in-hand', '250'] },
    { call: 'expect', options: { since: 250, prior: 'typical', games: 2000, big: 5, reg: 3, 'games-per-hour': '812.5' },
      args: ['expect', '--since', '250', '--prior', 'typical', '--games', '2000', '--big', '5', '--reg', '3', '--games-per-hour', '812.5'] },
    { call: 'expect', options: { since: 40, games: 900, big: 2, reg: 1, gaps: [310, 95, 402], start: 'fresh' },
      args: ['expect', '--since', '40', '--games', '900', '--big', '2', '--reg', '1', '--gaps', '310,95,402', '--start', 'fresh'] },
    // A closing time is played, with the command line's seed and plays.
    { call: 'expect', options: { since: 120, level: '5', closing: 400, exchange: '5.6' },
      args: ['expect', '--since', '120', '--level', '5', '--closing', '400', '--exchange', '5.6'] },
    { call: 'expect', options: { since: 300, games: 2500, big: 11, reg: 9, closing: '1500', 'quit-after': 16, trials: 3000 },
      args: ['expect', '--since', '300', '--games', '2500', '--big', '11', '--reg', '9', '--closing', '1500', '--quit-after', '16', '--trials', '3000'] },
    { call: 'zones', options: { level: '6' }, args: ['zones', '--level', '6'] },
    { call: 'zones', options: { level: 'all', start: 'fresh', 'quit-after': 16, exchange: '5.6' },
      args: ['zones', '--level', 'all', '--start', 'fresh', '--quit-after', '16', '--exchange', '5.6'] },
    { call: 'quitCurve', options: { level: '3', max: 64 }, args: ['quit-curve', '--level', '3', '--max', '64'] },
    { call: 'quitCurve', options: { level: 'all', start: 'fresh', exchange: '6', 'medals-in-hand': 500 },
      args: ['quit-curve', '--level', 'all', '--start', 'fresh', '--exchange', '6', '--medals-in-hand', '500'] },
  ];
  for (const { call, options, args } of cases) {
    test(args.join(' '), () => {
      assert.equal(core[call](JSON.stringify(options)), cli(...args, '--format', 'json'));
    });
  }

  // The page's quick calls leave out what takes seconds; what they do give is the command line's.
  const exactKeys = ['ev_medals', 'mean_games', 'mean_normal_games', 'mean_bonus_games', 'release_within', 'posterior'];
  const quick = [
    { options: { since: 100, level: '6' }, args: ['--since', '100', '--level', '6'], even: true },
    { options: { since: 250, games: 3000, big: 9, reg: 5, start: 'fresh', 'quit-after': 24 },
      args: ['--since', '250', '--games', '3000', '--big', '9', '--reg', '5', '--start', 'fresh', '--quit-after', '24'], even: true },
    // Off 等価 with cash the yen of the quick answer leave out the bought medals' loss.
    { options: { since: 0, level: '2', exchange: '5.6' }, args: ['--since', '0', '--level', '2', '--exchange', '5.6'], even: false },
  ];
  for (const { options, args, even } of quick) {
    test(`expect without the path figures: ${args.join(' ')}`, () => {
      const want = JSON.parse(cli('expect', ...args, '--format', 'json'));
      const got = JSON.parse(core.expect(JSON.stringify({ ...options, 'path-figures': false })));
      for (const key of exactKeys) assert.deepEqual(got[key], want[key], key);
      if (even) for (const key of ['ev_yen', 'yen_per_hour']) assert.equal(got[key], want[key], key);
      assert.equal(got.p_win, null);
      assert.ok(Object.values(got.yen_quantiles).every((q) => q === null));
      assert.equal(typeof want.p_win, 'number');
    });
  }

  test('expect with a closing time plays it whatever the path figures say', () => {
    const options = { since: 60, level: '3', closing: 250 };
    assert.equal(core.expect(JSON.stringify({ ...options, 'path-figures': false })),
      cli('expect', '--since', '60', '--level', '3', '--closing', '250', '--format', 'json'));
  });

  test('zones with max 0: the rule\'s figures of the command line, no best X searched', () => {
    const options = { level: 'all', start: 'fresh', 'quit-after': 8, exchange: '5.6' };
    const want = JSON.parse(cli('zones', '--level', 'all', '--start', 'fresh', '--quit-after', '8', '--exchange', '5.6', '--format', 'json'));
    const got = JSON.parse(core.zones(JSON.stringify({ ...options, max: 0 })));
    assert.equal(got.length, 6);
    for (const [i, table] of got.entries()) {
      assert.equal(table.target_from, want[i].target_from);
      assert.equal(table.rows.length, want[i].rows.length);
      assert.deepEqual(table.rows.map((r) => [r.since, r.ev_medals, r.ev_yen, r.mean_games]),
        want[i].rows.map((r) => [r.since, r.ev_medals, r.ev_yen, r.mean_games]));
      assert.ok(table.rows.every((r) => r.best_quit_after === 0));
    }
    // The chart's compact share of the same tables: every G's yen, to the last digit the
    // command line writes.
    const curves = JSON.parse(core.zoneCurves(JSON.stringify({ ...options, max: 0 })));
    assert.deepEqual(curves.map((c) => [c.level, c.target_from]), want.map((t) => [t.level, t.target_from]));
    for (const [i, c] of curves.entries()) {
      assert.equal(c.ev_yen.length, want[i].rows.length);
      for (const [g, yen] of c.ev_yen.entries()) {
        const cli = want[i].rows[g].ev_yen;
        if (Math.abs(yen - cli) > 1e-12 * Math.max(1, Math.abs(cli))) assert.fail(`level ${c.level}, G=${g}: ${yen} against ${cli}`);
      }
    }
  });
});

describe('bad input', () => {
  const good = { games: 8000, big: 22, reg: 11 };
  const day = { level: '6', plays: 100, days: 10, seed: 1, exchange: '5' };
  const cases = [
    { call: 'estimate', options: { ...good, games: 'abc' }, error: "'abc' は整数ではありません", field: 'games' },
    { call: 'estimate', options: { ...good, big: '' }, error: "'' は整数ではありません", field: 'big' },
    { call: 'estimate', options: { big: 1, reg: 1 }, error: "'' は整数ではありません", field: 'games' },
    { call: 'estimate', options: { ...good, games: 0 }, error: 'ゲーム数は、1以上にしてください。', field: 'games' },
    { call: 'estimate', options: { ...good, reg: -1 }, error: 'BIGとREGの回数は、0以上にしてください。', field: 'reg' },
    { call: 'estimate', options: { games: 30, big: 20, reg: 11 }, error: 'BIGとREGの合計は、ゲーム数以下にしてください。', field: 'reg' },
    { call: 'estimate', options: { ...good, prior: '0,0,0,0,0,0' }, error: '事前分布の重みは、どれか1つを0より大きくしてください。', field: 'prior' },
    { call: 'estimate', options: { games: 900, big: 2, reg: 1, gaps: [310, 95] }, field: 'gaps' },
    { call: 'estimate', options: { games: 900, big: 2, reg: 1, gaps: [310, 95, 'x'] }, error: "'x' は整数ではありません", field: 'gaps' },
    { call: 'theory', options: { level: '7' }, error: '設定は、1～6または?にしてください。', field: 'level' },
    { call: 'days', options: { ...day, plays: 0 }, error: 'Play数は、1以上にしてください。', field: 'plays' },
    { call: 'days', options: { ...day, days: 0 }, error: '日数は、1～10000000にしてください。', field: 'days' },
    { call: 'days', options: { ...day, days: 10000001 }, error: '日数は、1～10000000にしてください。', field: 'days' },
    { call: 'days', options: { ...day, seed: '-1' }, error: 'シードは、0～4294967295の整数にしてください。', field: 'seed' },
    { call: 'days', options: { ...day, seed: 4294967296 }, error: 'シードは、0～4294967295の整数にしてください。', field: 'seed' },
    { call: 'days', options: { ...day, exchange: '0' }, field: 'exchange' },
    { call: 'daysPart', options: { ...day, shard: '4/3' } },
    { call: 'days', options: { ...day, start: 'running' }, field: 'start' },
    { call: 'merge', options: { parts: ['{}'] }, field: 'parts' },
    { call: 'expect', options: { level: '6' }, error: "'' は整数ではありません", field: 'since' },
    { call: 'expect', options: { since: -1, level: '6' }, error: 'ゲーム数（G）は、0以上にしてください。', field: 'since' },
    { call: 'expect', options: { since: 10, level: '6', 'quit-after': -1 }, error: 'ヤメ時（X）は、0以上にしてください。', field: 'quit-after' },
    { call: 'expect', options: { since: 10, level: '6', 'quit-after': 513 }, field: 'quit-after' },
    { call: 'expect', options: { since: 10, level: '7' }, error: '設定は、1～6にしてください。', field: 'level' },
    { call: 'expect', options: { since: 10, level: '6', games: 100, big: 1, reg: 1 }, field: 'level' },
    { call: 'expect', options: { since: 10, games: 100, big: 1 }, field: 'reg' },
    { call: 'expect', options: { since: 10, games: 30, big: 20, reg: 11 }, error: 'BIGとREGの合計は、ゲーム数以下にしてください。', field: 'reg' },
    { call: 'expect', options: { since: 10, level: '6', 'games-per-hour': '0' }, field: 'games-per-hour' },
    { call: 'expect', options: { since: 10, level: '6', start: 'kept' }, field: 'start' },
    { call: 'expect', options: { since: 10, level: '6', 'medals-in-hand': -5 }, field: 'medals-in-hand' },
    { call: 'expect', options: { since: 10, level: '6', closing: -1 }, error: '閉店までのゲーム数（T）は、0以上にしてください。', field: 'closing' },
    { call: 'expect', options: { since: 10, level: '6', closing: 'x' }, error: "'x' は整数ではありません", field: 'closing' },
    // As many plays as asked are kept in memory: a count that wraps must not reach the core.
    { call: 'expect', options: { since: 10, level: '6', trials: -1 }, error: '試行回数は、1以上にしてください。', field: 'trials' },
    { call: 'expect', options: { since: 10, level: '6', trials: 0 }, error: '試行回数は、1以上にしてください。', field: 'trials' },
    { call: 'expect', options: { since: 10, level: '6', trials: 100000001 }, error: "'100000001' は整数ではありません", field: 'trials' },
    { call: 'expect', options: { since: 10, level: '6', 'path-figures': 'no' }, field: 'path-figures' },
    { call: 'zones', options: { level: '0' }, error: '設定は、1～6またはallにしてください。', field: 'level' },
    { call: 'zones', options: { level: '1', max: 513 }, field: 'quit-after' },
    { call: 'zoneCurves', options: { level: '9', max: 0 }, error: '設定は、1～6またはallにしてください。', field: 'level' },
    { call: 'quitCurve', options: { level: 'all', exchange: 'x' }, field: 'exchange' },
    { call: 'merge', options: {}, field: 'parts' },
    { call: 'theory', text: 'not json' },
  ];
  for (const c of cases) {
    const text = c.text ?? JSON.stringify(c.options);
    test(`${c.call} ${text}`, () => {
      const answer = JSON.parse(core[c.call](text));
      assert.equal(typeof answer.error, 'string');
      assert.ok(answer.error.length > 0);
      if (c.error) assert.equal(answer.error, c.error);
      assert.equal(answer.field, c.field);
    });
  }

  test('merge refuses a missing shard and parts of different runs', () => {
    const run = { level: '2', plays: 500, days: 20, seed: 9, exchange: '5' };
    const part = (o) => core.daysPart(JSON.stringify({ ...run, ...o }));
    for (const parts of [
      [part({ shard: '1/2' })],
      [part({ shard: '1/2' }), part({ shard: '2/2', seed: 10 })],
      [part({ shard: '1/2' }), part({ shard: '1/2' })],
    ]) {
      const answer = JSON.parse(core.merge(JSON.stringify({ parts })));
      assert.equal(typeof answer.error, 'string');
      assert.equal(answer.field, 'parts');
    }
  });
});

describe('number texts', () => {
  // The table the native tests hold the same functions to.
  const table = JSON.parse(readFileSync(join(root, 'tests/data/number-texts.json'), 'utf8'));
  const fromBits = (hex) => new DataView(new BigUint64Array([BigInt(`0x${hex}`)]).buffer).getFloat64(0, true);
  const bitsOf = (x) => new BigUint64Array(new Float64Array([x]).buffer)[0].toString(16).padStart(16, '0');

  test('texts of doubles', () => {
    assert.ok(table.texts.length > 0);
    for (const c of table.texts) {
      const x = fromBits(c.bits);
      assert.equal(core.generalText(x), c.general, c.bits);
      assert.equal(core.fixed2Text(x), c.fixed2, c.bits);
    }
  });

  test('doubles of texts', () => {
    assert.ok(table.parses.length > 0);
    for (const c of table.parses) {
      const x = core.parseNumber(c.text);
      if (c.bits === null) assert.ok(Number.isNaN(x), `'${c.text}'`);
      else assert.equal(bitsOf(x), c.bits, `'${c.text}'`);
    }
  });
});
