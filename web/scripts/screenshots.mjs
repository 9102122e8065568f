// Draws each screen of the built page at 360 × 740 into docs/web-*.png, after a few inputs.
//   node scripts/screenshots.mjs   (with the page served on PAGE_URL, default localhost:4173)
import { chromium } from '@playwright/test';

const url = process.env.PAGE_URL ?? 'http://localhost:4173/';
const out = new URL('../../docs/', import.meta.url).pathname;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await browser.newPage({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 1 });
  const region = (name) => page.getByRole('region', { name, exact: true });
  await page.goto(url);
  let s = region('設定判別');
  await s.getByLabel('ゲーム数', { exact: true }).fill('3000');
  await s.getByLabel('BIG', { exact: true }).fill('12');
  await s.getByLabel('REG', { exact: true }).fill('8');
  await page.waitForTimeout(500);
  await page.screenshot({ path: `${out}web-estimate.png` });

  await page.getByRole('link', { name: '期待値' }).click();
  s = region('期待値');
  await s.getByLabel('データカウンタ', { exact: true }).fill('250');
  await s.getByLabel('設定', { exact: true }).selectOption('6');
  await s.getByLabel('ヤメ時', { exact: true }).fill('32');
  await s.getByLabel('交換率', { exact: true }).fill('5.6');
  // The played figures and the best ヤメ時 are up once P(勝ち) has a percentage and the best X
  // is shown under the figures.
  await page.getByText(/^P\(勝ち\) \d/).waitFor({ timeout: 60_000 });
  await page.getByText(/^最適なヤメ時/).waitFor({ timeout: 60_000 });
  await s.locator('canvas').waitFor({ timeout: 60_000 });
  // The figures under the navigation bar, the chart below them.
  await page.evaluate(() => {
    const top = document.getElementById('expect-yen').getBoundingClientRect().top;
    window.scrollBy(0, top - document.querySelector('header').getBoundingClientRect().height - 8);
  });
  await page.waitForTimeout(300);
  await page.screenshot({ path: `${out}web-expect.png` });

  await page.getByRole('link', { name: '理論値' }).click();
  await region('理論値').getByRole('table').waitFor();
  await page.waitForTimeout(500);
  await page.screenshot({ path: `${out}web-theory.png` });

  await page.getByRole('link', { name: '分布' }).click();
  s = region('分布');
  await s.getByLabel('設定', { exact: true }).selectOption('6');
  await s.getByLabel('日数', { exact: true }).fill('2000');
  await s.getByLabel('シード', { exact: true }).fill('7');
  await s.getByRole('button', { name: '開始', exact: true }).click();
  await page.getByText('分布の計算完了').waitFor({ timeout: 120_000 });
  await s.getByRole('progressbar').scrollIntoViewIfNeeded();
  await page.evaluate(() => window.scrollBy(0, 250));
  await page.waitForTimeout(300);
  await page.screenshot({ path: `${out}web-days.png` });
} finally {
  await browser.close();
}
