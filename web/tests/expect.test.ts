import { expect, test, type Locator } from '@playwright/test';
import { cliJson, field, openScreen, percent1, typeInto } from './helpers';

const yen = (x: number) => `${Math.round(x).toLocaleString('ja-JP')}円`;
// Rounded half away from zero, "+0円" for less than half a yen lost.
const signedYen = (x: number) => `${x < 0 && Math.round(-x) > 0 ? '-' : '+'}${Math.round(Math.abs(x)).toLocaleString('ja-JP')}円`;
// A played figure carries its standard error.
const withSe = (text: string, se: number, write: (x: number) => string) => (se > 0 ? `${text}（±${write(se)}）` : text);

interface Want {
  ev_yen: number;
  ev_yen_se: number;
  yen_per_hour: number;
  p_win: number;
  p_win_se: number;
  yen_quantiles: Record<string, number>;
  method: string;
}

/** The figures of the screen against the command line's answer, the played ones too. */
async function expectFigures(screen: Locator, want: Want): Promise<void> {
  await expect(screen.getByText(/^期待値 /)).toHaveText(withSe(`期待値 ${signedYen(want.ev_yen)}`, want.ev_yen_se, yen), { timeout: 20_000 });
  await expect(screen.getByText(/^時給/)).toHaveText(`時給 ${yen(want.yen_per_hour)}`);
  await expect(screen.getByText(/^P\(勝ち\)/)).toHaveText(`P(勝ち) ${percent1(want.p_win)}（±${percent1(want.p_win_se)}）`);
  const q = want.yen_quantiles;
  await expect(screen.getByText(/^収支/)).toHaveText(`収支　${['5', '25', '50', '75', '95'].map((p) => `${p}%: ${signedYen(q[p])}`).join('　')}`);
}

// The counter and the hall as the player enters them, and the command line's options.
const cases = [
  { name: 'known level, 5.6枚, cash bought (played yen)', counter: '250', running: '前から稼働', level: '6', quitAt: '0', closing: '', exchange: '5.6', medals: '0', cli: ['--since', '250', '--level', '6', '--exchange', '5.6'] },
  { name: '朝一, play on after a bonus, medals in hand', counter: '40', running: '朝一', level: '1', quitAt: '32', closing: '', exchange: '5', medals: '500', cli: ['--since', '40', '--start', 'fresh', '--level', '1', '--quit-after', '32', '--medals-in-hand', '500'] },
  { name: '閉店まで 300G, every figure played', counter: '180', running: '前から稼働', level: '4', quitAt: '16', closing: '300', exchange: '5.6', medals: '0', cli: ['--since', '180', '--level', '4', '--quit-after', '16', '--closing', '300', '--exchange', '5.6'] },
  { name: '閉店まで 2000G at 等価', counter: '0', running: '朝一', level: '6', quitAt: '64', closing: '2000', exchange: '5', medals: '250', cli: ['--since', '0', '--start', 'fresh', '--level', '6', '--quit-after', '64', '--closing', '2000', '--medals-in-hand', '250'] },
];

for (const c of cases) {
  test(`期待値 shows the command line's figures: ${c.name}`, async ({ page }) => {
    await page.goto('/');
    const screen = await openScreen(page, '期待値');
    await typeInto(screen, 'データカウンタ', c.counter);
    await field(screen, '稼働').selectOption({ label: c.running });
    await field(screen, '設定').selectOption(c.level);
    await typeInto(screen, 'ヤメ時', c.quitAt);
    await typeInto(screen, '閉店まで', c.closing);
    await typeInto(screen, '交換率', c.exchange);
    await typeInto(screen, '持ちメダル', c.medals);
    const want = cliJson<Want>('expect', ...c.cli);
    await expectFigures(screen, want);
    // What was played says so: with a closing time the 期待値 itself, with its standard error.
    if (c.closing) {
      expect(want.method).toContain(`閉店まで${c.closing}Gでの期待差枚`);
      expect(want.ev_yen_se).toBeGreaterThan(0);
      await expect(screen.getByText(/^閉店まで.*推定値/)).toBeVisible();
    }
  });
}

test('期待値 follows a closing time entered and taken away', async ({ page }) => {
  await page.goto('/');
  const screen = await openScreen(page, '期待値');
  await field(screen, '設定').selectOption('2');
  await typeInto(screen, 'データカウンタ', '90');
  await typeInto(screen, '閉店まで', '150');
  await expectFigures(screen, cliJson<Want>('expect', '--since', '90', '--level', '2', '--closing', '150'));
  await field(screen, '閉店まで').fill('');
  await expectFigures(screen, cliJson<Want>('expect', '--since', '90', '--level', '2'));
  await expect(screen.getByText(/推定値/)).toHaveCount(0);
});

test('期待値 with the level not known reads today\'s counts from 設定判別', async ({ page }) => {
  await page.goto('/');
  const estimate = await openScreen(page, '設定判別');
  await typeInto(estimate, 'ゲーム数', '2500');
  await typeInto(estimate, 'BIG', '11');
  await typeInto(estimate, 'REG', '9');
  const screen = await openScreen(page, '期待値');
  await field(screen, '設定').selectOption('?');
  await typeInto(screen, 'データカウンタ', '120');
  await expectFigures(screen, cliJson<Want>('expect', '--since', '120', '--games', '2500', '--big', '11', '--reg', '9'));
});

test('期待値 refuses a bad counter beside the field and keeps its figures', async ({ page }) => {
  await page.goto('/');
  const screen = await openScreen(page, '期待値');
  await field(screen, '設定').selectOption('3');
  await typeInto(screen, 'データカウンタ', '100');
  const want = cliJson('expect', '--since', '100', '--level', '3');
  const figure = screen.getByText(/^期待値 /);
  await expect(figure).toHaveText(`期待値 ${signedYen(want.ev_yen)}`, { timeout: 15_000 });
  for (const [label, text, message] of [
    ['データカウンタ', '-5', 'データカウンタは、0以上にしてください。'],
    ['データカウンタ', '1o0', 'データカウンタは、数字で入れてください。'],
    ['閉店まで', '-300', '閉店までは、0以上にしてください。'],
    ['閉店まで', '3OO', '閉店までは、数字で入れてください。'],
  ]) {
    await field(screen, 'データカウンタ').fill('100');
    await field(screen, label).fill(text);
    await expect(field(screen, label)).toHaveAccessibleDescription(message);
    await expect(figure).toHaveText(`期待値 ${signedYen(want.ev_yen)}`);
    await field(screen, label).fill('');
  }
});
