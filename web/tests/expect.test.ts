import { expect, test } from '@playwright/test';
import { cliJson, field, openScreen, percent1, typeInto } from './helpers';

const yen = (x: number) => `${Math.round(x).toLocaleString('ja-JP')}円`;
const signedYen = (x: number) => `${x >= 0 ? '+' : ''}${yen(x)}`;

// The counter and the hall as the player enters them, and the command line's options.
const cases = [
  { name: 'known level, 5.6枚', counter: '250', running: '前から稼働', level: '6', quitAt: '0', exchange: '5.6', medals: '0', cli: ['--since', '250', '--level', '6', '--exchange', '5.6'] },
  { name: '朝一, play on after a bonus, medals in hand', counter: '40', running: '朝一', level: '1', quitAt: '32', exchange: '5', medals: '500', cli: ['--since', '40', '--start', 'fresh', '--level', '1', '--quit-after', '32', '--medals-in-hand', '500'] },
];

for (const c of cases) {
  test(`期待値 shows the command line's figures: ${c.name}`, async ({ page }) => {
    await page.goto('/');
    const screen = await openScreen(page, '期待値');
    await typeInto(screen, 'データカウンタ', c.counter);
    await field(screen, '稼働').selectOption({ label: c.running });
    await field(screen, '設定').selectOption(c.level);
    await typeInto(screen, 'ヤメ時', c.quitAt);
    await typeInto(screen, '交換率', c.exchange);
    await typeInto(screen, '持ちメダル', c.medals);
    const want = cliJson('expect', ...c.cli);
    await expect(screen.getByText(/^期待値 /)).toHaveText(`期待値 ${signedYen(want.ev_yen)}`, { timeout: 15_000 });
    await expect(screen.getByText(/^時給/)).toHaveText(`時給 ${yen(want.yen_per_hour)}`);
    await expect(screen.getByText(/^P\(勝ち\)/)).toHaveText(`P(勝ち) ${want.p_win === null ? '–' : percent1(want.p_win)}`);
  });
}

test('期待値 with the level not known reads today\'s counts from 設定判別', async ({ page }) => {
  await page.goto('/');
  const estimate = await openScreen(page, '設定判別');
  await typeInto(estimate, 'ゲーム数', '2500');
  await typeInto(estimate, 'BIG', '11');
  await typeInto(estimate, 'REG', '9');
  const screen = await openScreen(page, '期待値');
  await field(screen, '設定').selectOption('?');
  await typeInto(screen, 'データカウンタ', '120');
  const want = cliJson('expect', '--since', '120', '--games', '2500', '--big', '11', '--reg', '9');
  await expect(screen.getByText(/^期待値 /)).toHaveText(`期待値 ${signedYen(want.ev_yen)}`, { timeout: 15_000 });
});

test('期待値 refuses a bad counter beside the field and keeps its figures', async ({ page }) => {
  await page.goto('/');
  const screen = await openScreen(page, '期待値');
  await field(screen, '設定').selectOption('3');
  await typeInto(screen, 'データカウンタ', '100');
  const want = cliJson('expect', '--since', '100', '--level', '3');
  const figure = screen.getByText(/^期待値 /);
  await expect(figure).toHaveText(`期待値 ${signedYen(want.ev_yen)}`, { timeout: 15_000 });
  for (const [text, message] of [['-5', 'データカウンタは、0以上にしてください。'], ['1o0', 'データカウンタは、数字で入れてください。']]) {
    await field(screen, 'データカウンタ').fill(text);
    await expect(field(screen, 'データカウンタ')).toHaveAccessibleDescription(message);
    await expect(figure).toHaveText(`期待値 ${signedYen(want.ev_yen)}`);
  }
});
