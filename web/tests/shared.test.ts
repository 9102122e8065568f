// The page's own arithmetic, with no browser: reading typed numbers, writing the 期待値, the
// options of a 期待値 question, and splitting days into shards.
import { expect, test } from '@playwright/test';
import { normaliseDigits, parsePositiveDecimal, parseWhole } from '../src/shared/digits';
import { expectOptions, zonesOptions, type ExpectQuestion } from '../src/shared/expect';
import { signedYen } from '../src/shared/format';
import { shardCount, shardDays } from '../src/shared/shards';

test('typed text reads as a whole number in range, full-width digits too', () => {
  const cases: [string, number, number, ReturnType<typeof parseWhole>][] = [
    ['３０００', 1, 10_000, { ok: true, value: 3000 }],
    [' 12 ', 0, 100, { ok: true, value: 12 }],
    ['１２　', 0, 100, { ok: true, value: 12 }],
    ['－５', 0, 100, { ok: false, why: 'negative' }],
    ['', 0, 100, { ok: false, why: 'empty' }],
    ['1e3', 0, 10_000, { ok: false, why: 'notNumber' }],
    ['12.5', 0, 100, { ok: false, why: 'notNumber' }],
    ['0x10', 0, 100, { ok: false, why: 'notNumber' }],
    ['0', 1, 100, { ok: false, why: 'tooSmall' }],
    ['4294967296', 0, 4_294_967_295, { ok: false, why: 'tooLarge' }],
    ['4294967295', 0, 4_294_967_295, { ok: true, value: 4_294_967_295 }],
  ];
  for (const [text, min, max, want] of cases) expect(parseWhole(text, min, max), text).toEqual(want);
});

test('a rate reads as the decimal text the core takes', () => {
  expect(normaliseDigits('５．６')).toBe('5.6');
  const cases: [string, ReturnType<typeof parsePositiveDecimal>][] = [
    ['５．６', { ok: true, text: '5.6' }],
    ['5', { ok: true, text: '5' }],
    ['0', { ok: false }],
    ['0.0', { ok: false }],
    ['-5', { ok: false }],
    ['5.', { ok: false }],
    ['abc', { ok: false }],
    ['', { ok: false }],
  ];
  for (const [text, want] of cases) expect(parsePositiveDecimal(text), text).toEqual(want);
});

test('the 期待値 is written with its sign, less than half a yen as +0円', () => {
  const cases: [number, string][] = [
    [1234.4, '+1,234円'],
    [-560, '-560円'],
    [-0.3, '+0円'],
    [0, '+0円'],
    [-0.5, '-1円'],
    [2.5, '+3円'],
    [-1234567.8, '-1,234,568円'],
  ];
  for (const [x, want] of cases) expect(signedYen(x), String(x)).toBe(want);
});

test('a 期待値 question asks the core as the command line would, the quick call without plays', () => {
  const q: ExpectQuestion = { since: 250, running: false, level: '?', today: { games: 3000, big: 9, reg: 5 }, quitAfter: 32, exchange: '5.6', medalsInHand: 0 };
  const common = { since: 250, start: 'fresh', 'quit-after': 32, exchange: '5.6', 'medals-in-hand': 0, games: 3000, big: 9, reg: 5 };
  expect(expectOptions(q)).toEqual(common);
  expect(expectOptions(q, false)).toEqual({ ...common, 'path-figures': false });
  // A closing time of 0 is a closing time (play nothing), not none.
  expect(expectOptions({ ...q, closing: 0 })).toEqual({ ...common, closing: 0 });
  // The level known: no counts, whatever 設定判別 holds.
  expect(expectOptions({ ...q, level: '4' })).toEqual({ ...common, level: '4', games: undefined, big: undefined, reg: undefined });
  expect(zonesOptions(q).map((o) => o.level)).toEqual(['1', '2', '3', '4', '5', '6']);
  expect(zonesOptions({ ...q, level: '6' })).toEqual([{ level: '6', start: 'fresh', 'quit-after': 32, exchange: '5.6', 'medals-in-hand': 0, max: 0 }]);
});

test('the shards play every day once', () => {
  for (const [workers, days] of [[1, 1], [4, 3], [8, 10_000], [3, 301], [16, 17], [0, 5], [NaN, 5]]) {
    const n = shardCount(workers, days);
    expect(n, `${workers} workers, ${days} days`).toBeGreaterThanOrEqual(1);
    expect(n).toBeLessThanOrEqual(days);
    // Shard k plays the days d with d mod n = k - 1.
    let total = 0;
    for (let k = 1; k <= n; ++k) {
      let own = 0;
      for (let d = 0; d < days; ++d) if (d % n === k - 1) ++own;
      expect(shardDays(k, n, days), `shard ${k}/${n} of ${days}`).toBe(own);
      total += shardDays(k, n, days);
    }
    expect(total).toBe(days);
  }
});
