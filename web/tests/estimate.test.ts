import { expect, test } from '@playwright/test';
import { cliJson, field, openScreen, percent1, typeInto } from './helpers';

test.beforeEach(async ({ page }) => {
  await page.goto('/');
});

test('設定判別 starts from the window\'s defaults: 朝一 and 一様', async ({ page }) => {
  const screen = await openScreen(page, '設定判別');
  await expect(field(screen, '稼働').locator('option:checked')).toHaveText('朝一');
  await expect(field(screen, '事前分布').locator('option:checked')).toHaveText('一様');
});

// What the player enters, as typed (full-width digits too), and the command line's options
// for the same.
const cases: { name: string; games: string; big: string; reg: string; running: string; prior: string; weights?: string[]; gaps: string[]; cli: string[] }[] = [
  { name: 'hall counts', games: '3000', big: '12', reg: '8', running: '朝一', prior: '一様', gaps: [], cli: ['--games', '3000', '--big', '12', '--reg', '8'] },
  { name: 'full-width digits', games: '４５００', big: '１５', reg: '１２', running: '朝一', prior: '一様', gaps: [], cli: ['--games', '4500', '--big', '15', '--reg', '12'] },
  { name: 'running machine, 通常営業', games: '6000', big: '20', reg: '18', running: '前から稼働', prior: '通常営業', gaps: [], cli: ['--games', '6000', '--big', '20', '--reg', '18', '--running', '--prior', 'typical'] },
  { name: 'bonus list', games: '900', big: '2', reg: '1', running: '朝一', prior: 'イベント', gaps: ['120', '45', '610'], cli: ['--games', '900', '--big', '2', '--reg', '1', '--prior', 'event', '--gaps', '120,45,610'] },
  { name: 'own weights', games: '4000', big: '14', reg: '12', running: '朝一', prior: 'カスタム', weights: ['0', '0', '10', '２０', '30', '40.5'], gaps: [], cli: ['--games', '4000', '--big', '14', '--reg', '12', '--prior', '0,0,10,20,30,40.5'] },
];

for (const c of cases) {
  test(`設定判別 shows the command line's posterior: ${c.name}`, async ({ page }) => {
    const screen = await openScreen(page, '設定判別');
    await typeInto(screen, 'ゲーム数', c.games);
    await typeInto(screen, 'BIG', c.big);
    await typeInto(screen, 'REG', c.reg);
    await field(screen, '稼働').selectOption({ label: c.running });
    await field(screen, '事前分布').selectOption({ label: c.prior });
    for (const [i, w] of (c.weights ?? []).entries()) await typeInto(screen, `設定${i + 1}`, w);
    for (const g of c.gaps) {
      await typeInto(screen, 'ボーナス間G数', g);
      await screen.getByRole('button', { name: '履歴に追加' }).click();
    }
    const want = cliJson('estimate', ...c.cli);
    await expect(screen.getByText(/^P\(設定5以上\)/)).toHaveText(`P(設定5以上) ${percent1(want.p_level_5_or_more)}`);
    await expect(screen.getByText(/^P\(設定4以上\)/)).toHaveText(`P(設定4以上) ${percent1(want.p_level_4_or_more)}`);
    const bars = screen.getByRole('list', { name: '設定ごとの確率' }).getByRole('listitem');
    await expect(bars).toHaveText(want.posterior.map((p: number, i: number) => `設定${i + 1}${percent1(p)}`));
    await expect(screen.getByText(want.reliability)).toBeVisible();
  });
}

test('the bonus list is edited and deleted one gap at a time', async ({ page }) => {
  const screen = await openScreen(page, '設定判別');
  await typeInto(screen, 'ゲーム数', '700');
  await typeInto(screen, 'BIG', '1');
  await typeInto(screen, 'REG', '1');
  for (const g of ['100', '200', '300']) {
    await typeInto(screen, 'ボーナス間G数', g);
    await screen.getByRole('button', { name: '履歴に追加' }).click();
  }
  // Three gaps for two bonuses: refused beside the list.
  await expect(screen.getByText(/ボーナス履歴は3件です/)).toBeVisible();
  await screen.getByRole('button', { name: '2回目を削除' }).click();
  await typeInto(screen, '2回目', '333');
  const want = cliJson('estimate', '--games', '700', '--big', '1', '--reg', '1', '--gaps', '100,333');
  await expect(screen.getByText(/^P\(設定5以上\)/)).toHaveText(`P(設定5以上) ${percent1(want.p_level_5_or_more)}`);
});

// Bad input: a Japanese message beside the field, and the figures stay as they were.
const bad = [
  { label: 'ゲーム数', text: '', message: 'ゲーム数を入れてください。' },
  { label: 'BIG', text: '-3', message: 'BIGは、0以上にしてください。' },
  { label: 'REG', text: '8a', message: 'REGは、数字で入れてください。' },
  { label: 'ゲーム数', text: 'abc', message: 'ゲーム数は、数字で入れてください。' },
  { label: 'BIG', text: '2995', message: 'BIGとREGの合計は、ゲーム数以下にしてください。' },
];

for (const b of bad) {
  test(`設定判別 refuses ${b.label} = "${b.text}" beside the field`, async ({ page }) => {
    const screen = await openScreen(page, '設定判別');
    await typeInto(screen, 'ゲーム数', '3000');
    await typeInto(screen, 'BIG', '12');
    await typeInto(screen, 'REG', '8');
    const want = cliJson('estimate', '--games', '3000', '--big', '12', '--reg', '8');
    const p5 = screen.getByText(/^P\(設定5以上\)/);
    await expect(p5).toHaveText(`P(設定5以上) ${percent1(want.p_level_5_or_more)}`);

    // Entered at once: typed digit by digit, "2995" passes through counts that can be.
    await field(screen, b.label).fill(b.text);
    await expect(field(screen, b.label)).toHaveAccessibleDescription(b.message);
    await expect(field(screen, b.label)).toHaveAttribute('aria-invalid', 'true');
    await page.waitForTimeout(300);
    await expect(p5).toHaveText(`P(設定5以上) ${percent1(want.p_level_5_or_more)}`);
  });
}

test('設定判別 keeps its inputs on the device', async ({ page }) => {
  const screen = await openScreen(page, '設定判別');
  await typeInto(screen, 'ゲーム数', '5100');
  await field(screen, '稼働').selectOption({ label: '前から稼働' });
  await typeInto(screen, 'ボーナス間G数', '77');
  await screen.getByRole('button', { name: '履歴に追加' }).click();
  await page.reload();
  const again = await openScreen(page, '設定判別');
  await expect(field(again, 'ゲーム数')).toHaveValue('5100');
  await expect(field(again, '稼働').locator('option:checked')).toHaveText('前から稼働');
  await expect(field(again, '1回目')).toHaveValue('77');
});
