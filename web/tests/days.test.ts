import { expect, test, type Locator } from '@playwright/test';
import { cliJson, field, openScreen, percent2, typeInto } from './helpers';

const quantileKeys = ['1', '5', '10', '25', '50', '75', '90', '95', '99'];
const whole = (x: number) => x.toLocaleString('ja-JP');

async function fillDays(screen: Locator, o: { level: string; plays: string; days: string; seed: string; exchange: string }) {
  await field(screen, '設定').selectOption(o.level);
  await typeInto(screen, 'Play数', o.plays);
  await typeInto(screen, '日数', o.days);
  await typeInto(screen, 'シード', o.seed);
  await typeInto(screen, '交換率', o.exchange);
}

async function expectReport(screen: Locator, want: any) {
  await expect(screen.getByText(/^勝率/)).toHaveText(`勝率 ${percent2(want.p_yen_above_zero)}`);
  const table = screen.getByRole('table', { name: '分位点' });
  await expect(table.getByRole('row')).toHaveText([
    '分位点差枚収支(円)BIGREG',
    ...quantileKeys.map(
      (k) =>
        `${k}%${whole(want.medals_quantiles[k])}${whole(want.yen_quantiles[k])}円${whole(want.big.quantiles[k])}${whole(want.reg.quantiles[k])}`,
    ),
  ]);
}

// However many workers the device has, the shards merged equal one `days` run.
for (const workers of [1, 3, 8]) {
  test(`分布 on ${workers} workers equals the command line's days`, async ({ page }) => {
    await page.addInitScript((n) => Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => n }), workers);
    await page.goto('/');
    const screen = await openScreen(page, '分布');
    const o = { level: '6', plays: '2000', days: '301', seed: '7', exchange: '5.6' };
    await fillDays(screen, o);
    await screen.getByRole('button', { name: '開始', exact: true }).click();
    await expect(screen.getByRole('status')).toHaveText('分布の計算完了', { timeout: 30_000 });
    const want = cliJson('days', '--level', o.level, '--plays', o.plays, '--days', o.days, '--seed', o.seed, '--exchange', o.exchange);
    await expectReport(screen, want);
  });
}

test('中止 of 分布 leaves the last result', async ({ page }) => {
  await page.goto('/');
  const screen = await openScreen(page, '分布');
  const o = { level: '3', plays: '1000', days: '100', seed: '11', exchange: '5' };
  await fillDays(screen, o);
  const start = screen.getByRole('button', { name: '開始', exact: true });
  await start.click();
  await expect(screen.getByRole('status')).toHaveText('分布の計算完了', { timeout: 30_000 });
  const want = cliJson('days', '--level', o.level, '--plays', o.plays, '--days', o.days, '--seed', o.seed, '--exchange', o.exchange);
  await expectReport(screen, want);

  await typeInto(screen, '日数', '10000000');
  await start.click();
  await expect(start).toBeDisabled();
  await screen.getByRole('button', { name: '中止', exact: true }).click();
  await expect(screen.getByRole('status')).toHaveText('中止しました。表示は前の結果のままです。');
  await expect(start).toBeEnabled();
  await page.waitForTimeout(500);
  await expectReport(screen, want);
});

const bad = [
  { label: '日数', text: '0', message: '日数は、1以上にしてください。' },
  { label: 'Play数', text: '', message: 'Play数を入れてください。' },
  { label: 'シード', text: '-1', message: 'シードは、0以上にしてください。' },
  { label: '交換率', text: 'abc', message: '交換率は、100円あたりのメダル数を0より大きい数（5.6など）で入れてください。' },
];

for (const b of bad) {
  test(`分布 refuses ${b.label} = "${b.text}" and plays nothing`, async ({ page }) => {
    await page.goto('/');
    const screen = await openScreen(page, '分布');
    await typeInto(screen, b.label, b.text);
    await screen.getByRole('button', { name: '開始', exact: true }).click();
    await expect(field(screen, b.label)).toHaveAccessibleDescription(b.message);
    await expect(screen.getByText(/^勝率/)).toHaveText('勝率 –');
    await expect(screen.getByRole('status')).toHaveText('');
  });
}
