// The 天井・ゾーン chart off 等価, where the loss on medals bought with cash is played: the points
// drawn are the core's own for the page's plays a level, and the note under the chart gives the
// largest standard error.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { expect, test } from '@playwright/test';
import { field, openScreen, typeInto } from './helpers';

const dist = fileURLToPath(new URL('../wasm/dist/', import.meta.url));
const yen = (x: number) => `${Math.round(x).toLocaleString('ja-JP')}円`;

interface Curve {
  level: number;
  ev_yen: number[];
  ev_yen_se_max: number;
}

/** The core's curves, called as the page calls it, under Node. */
async function coreCurves(levels: string[], rule: Record<string, unknown>): Promise<Curve[]> {
  const { default: createZenokuCore } = await import(`${dist}zenoku-core.js`);
  const core = await createZenokuCore({ wasmBinary: readFileSync(`${dist}zenoku-core.wasm`) });
  return levels.map((level) => JSON.parse(core.zoneCurves(JSON.stringify({ ...rule, level, max: 0 })))[0] as Curve);
}

for (const c of [
  { level: '5', levels: ['5'] },
  { level: '?', levels: ['1', '2', '3', '4', '5', '6'] },
]) {
  test(`the chart at 交換率 5.6 draws the core's played yen: 設定 ${c.level}`, async ({ page }) => {
    test.setTimeout(120_000);
    await page.goto('/');
    const screen = await openScreen(page, '期待値');
    await field(screen, '稼働').selectOption({ label: '朝一' });
    await typeInto(screen, 'ヤメ時', '16');
    await typeInto(screen, '交換率', '5.6');
    await typeInto(screen, '持ちメダル', '0');
    await field(screen, '設定').selectOption(c.level);
    const box = page.locator('#expect-chart');
    await expect(box).toHaveAttribute('data-levels', String(c.levels.length), { timeout: 90_000 });
    const want = await coreCurves(c.levels, { start: 'fresh', 'quit-after': 16, exchange: '5.6', 'medals-in-hand': 0, trials: 1000 });
    const drawn = await box.evaluate((b) => (b as HTMLElement & { plotted: { levels: number[]; points: (number | null)[][] } }).plotted);
    expect(drawn.levels).toEqual(c.levels.map(Number));
    const [gs, ...curves] = drawn.points;
    expect(gs.at(-1)).toBe(Math.max(...want.map((w) => w.ev_yen.length)) - 1);
    for (const [i, w] of want.entries()) {
      const at = gs.map((g) => w.ev_yen[Math.min(g!, w.ev_yen.length - 1)]);
      expect(curves[i], `設定${w.level}`).toEqual(at);
    }
    // Played, so said under the chart with the largest standard error of the curves.
    const largest = Math.max(...want.map((w) => w.ev_yen_se_max));
    expect(largest).toBeGreaterThan(0);
    await expect(screen.locator('#expect-chart-note')).toHaveText(new RegExp(`推定値.*最大±${yen(largest)}`));
    // At 等価 nothing is played, and the note goes.
    await typeInto(screen, '交換率', '5');
    await expect(screen.locator('#expect-chart-note')).toHaveText('', { timeout: 90_000 });
  });
}
