import { expect, test } from '@playwright/test';
import { cliJson, openScreen } from './helpers';

test('理論値 shows the command line\'s figures for each level', async ({ page }) => {
  await page.goto('/');
  const screen = await openScreen(page, '理論値');
  const want = cliJson<any[]>('theory');
  const table = screen.getByRole('table', { name: '設定ごとの理論値' });
  await expect(table.getByRole('columnheader')).toHaveText(['項目', ...want.map((t) => `設定${t.level}`)]);
  const row = (label: string) => table.getByRole('row').filter({ has: page.getByRole('rowheader', { name: label, exact: true }) });
  const rows: [string, (t: any) => string][] = [
    ['BIG確率', (t) => `1/${t.big_flag_one_in.toFixed(2)}`],
    ['REG確率', (t) => `1/${t.reg_flag_one_in.toFixed(2)}`],
    ['機械割', (t) => `${t.payout_rate.toFixed(4)}%`],
    ['ボーナス間50%点', (t) => `${t.since_bonus_quantiles.p50}G`],
  ];
  for (const [label, text] of rows) {
    await test.step(label, async () => {
      await expect(row(label).getByRole('cell')).toHaveText(want.map(text));
    });
  }
});
