// The page's own arithmetic, with no browser: reading typed numbers and splitting days into
// shards.
import { expect, test } from '@playwright/test';
import { normaliseDigits, parsePositiveDecimal, parseWhole } from '../src/shared/digits';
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
