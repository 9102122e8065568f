// What the page's tests share: the command line's answers to compare with, and the screens.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { expect, type Locator, type Page } from '@playwright/test';

const cliPath =
  process.env.ZENOKU_CLI ?? fileURLToPath(new URL('../../build/src/cli/zenoku-sim-cli', import.meta.url));

/** The command line's JSON for `args` (with --format json added). */
export function cliJson<T = any>(...args: string[]): T {
  return JSON.parse(execFileSync(cliPath, [...args, '--format', 'json'], { encoding: 'utf8', maxBuffer: 1 << 28 })) as T;
}

export type ScreenName = '設定判別' | '期待値' | '理論値' | '分布';

/** Opens a screen from the navigation and returns it (the region named by its heading). */
export async function openScreen(page: Page, name: ScreenName): Promise<Locator> {
  await page.getByRole('navigation').getByRole('link', { name, exact: true }).click();
  const screen = page.getByRole('region', { name, exact: true });
  await expect(screen).toBeVisible();
  return screen;
}

/** The field of `screen` whose label is exactly `label`. */
export function field(screen: Locator, label: string): Locator {
  return screen.getByLabel(label, { exact: true });
}

/** Replaces a field's text as a player types it. */
export async function typeInto(screen: Locator, label: string, text: string): Promise<void> {
  const input = field(screen, label);
  await input.fill('');
  await input.pressSequentially(text);
}

export const percent1 = (p: number) => `${(100 * p).toFixed(1)}%`;
export const percent2 = (p: number) => `${(100 * p).toFixed(2)}%`;
