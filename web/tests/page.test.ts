import { expect, test } from '@playwright/test';
import { cliJson, field, openScreen, percent1, typeInto, type ScreenName } from './helpers';

// Each input is reached by its visible label, which is its accessible name.
const labels: [ScreenName, string[]][] = [
  ['設定判別', ['ゲーム数', 'BIG', 'REG', '稼働', '事前分布']],
  ['期待値', ['データカウンタ', '稼働', '設定', 'ヤメ時', '閉店まで', '交換率', '持ちメダル']],
  ['分布', ['設定', 'Play数', '日数', 'シード', '交換率']],
];

for (const [name, names] of labels) {
  test(`${name}: every input has its visible label`, async ({ page }) => {
    await page.goto('/');
    const screen = await openScreen(page, name);
    for (const label of names) {
      await test.step(label, async () => {
        await expect(field(screen, label)).toBeVisible();
        await expect(field(screen, label)).toBeEditable();
        await expect(screen.locator('label', { hasText: new RegExp(`^${label.replace(/[()]/g, '\\$&')}$`) })).toBeVisible();
      });
    }
  });
}

test('after one visit the page loads and computes offline', async ({ page, context }) => {
  // Anything the Content-Security-Policy refuses is a fault of the page.
  await page.addInitScript(() => {
    (window as any).refused = [];
    document.addEventListener('securitypolicyviolation', (e) => (window as any).refused.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await page.goto('/');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  });
  const requests: string[] = [];
  page.on('request', (r) => requests.push(r.url()));
  await context.setOffline(true);
  await page.reload();

  const screen = await openScreen(page, '設定判別');
  await typeInto(screen, 'ゲーム数', '2400');
  await typeInto(screen, 'BIG', '9');
  await typeInto(screen, 'REG', '4');
  const want = cliJson('estimate', '--games', '2400', '--big', '9', '--reg', '4');
  await expect(screen.getByText(/^P\(設定5以上\)/)).toHaveText(`P(設定5以上) ${percent1(want.p_level_5_or_more)}`);

  const theory = await openScreen(page, '理論値');
  await expect(theory.getByRole('cell').first()).toHaveText(/^1\//);
  // Whatever the page asked for came from its own origin.
  expect(requests.filter((u) => !u.startsWith('http://localhost:4173/'))).toEqual([]);
  const days = await openScreen(page, '分布');
  await typeInto(days, '日数', '20');
  await days.getByRole('button', { name: '開始', exact: true }).click();
  await expect(days.getByRole('status')).toHaveText('分布の計算完了');
  expect(await page.evaluate(() => (window as any).refused)).toEqual([]);
});
