// Times the built page in Debian's Chromium with the CPU slowed 4× (a mid-range phone):
// first load to usable, the size of what is downloaded, 設定判別 per keystroke, 期待値 from an
// input change to its exact figures and to its played ones, the 天井・ゾーン chart, and 分布 of
// 10,000 days × 8000 games with the page's longest stall meanwhile.
//   node bench/perf.mjs            (after `npm run build`; serves dist/ itself)
import { chromium } from '@playwright/test';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const port = 4174;
const url = `http://localhost:${port}/`;
const rate = Number(process.env.CPU_SLOWDOWN ?? 4);
const days = process.env.DAYS ?? '10000';

function files(dir) {
  return readdirSync(dir).flatMap((f) => (statSync(join(dir, f)).isDirectory() ? files(join(dir, f)) : [join(dir, f)]));
}
const code = files('dist').filter((f) => /\.(js|wasm)$/.test(f) && !/(^|\/)(sw|workbox-[^/]*)\.js$/.test(f));
const gz = code.reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);
console.log(`wasm + JS (without the service worker): ${(gz / 1024).toFixed(1)} KB gzip in ${code.length} files`);

// Chromium slows only a page's own thread: its workers run at full speed. What the workers do
// is timed here under Node (the same V8 and wasm), and a figure "with the workers slowed too"
// adds 3 × that CPU time to what the page showed.
const { default: createZenokuCore } = await import('../wasm/dist/zenoku-core.js');
const wasmBinary = readFileSync('wasm/dist/zenoku-core.wasm');
function cpuMs(call) {
  const before = process.cpuUsage();
  call();
  const used = process.cpuUsage(before);
  return (used.user + used.system) / 1000;
}
function medianCpuMs(call, runs = 5) {
  call();
  const v = Array.from({ length: runs }, () => cpuMs(call)).sort((a, b) => a - b);
  return v[Math.floor(runs / 2)];
}
const slimmed = (text, keys) => { const o = JSON.parse(text); for (const k of keys) delete o[k]; return JSON.stringify(o); };
const rule = { start: 'running', 'quit-after': 0, exchange: '5', 'medals-in-hand': 0 };
const asked = { ...rule, since: 120, games: 3000, big: 19, reg: 8 };
const workerCpu = {};
{
  const before = process.cpuUsage();
  const core = await createZenokuCore({ wasmBinary });
  core.expect(JSON.stringify({ since: 0, level: '1', 'path-figures': false }));
  const used = process.cpuUsage(before);
  workerCpu.cold = (used.user + used.system) / 1000;
  workerCpu.exact = medianCpuMs(() => slimmed(core.expect(JSON.stringify({ ...asked, 'path-figures': false })), ['release_within', 'per_level']));
  workerCpu.full = medianCpuMs(() => slimmed(core.expect(JSON.stringify(asked)), ['release_within', 'per_level']), 3);
  workerCpu.zone = medianCpuMs(() => core.zoneCurves(JSON.stringify({ ...rule, level: '6', max: 0 })), 3);
  workerCpu.zones = medianCpuMs(() => ['1', '2', '3', '4', '5', '6'].map((level) => core.zoneCurves(JSON.stringify({ ...rule, level, max: 0 }))), 3);
}
const slowed = (ms, cpu) => `${ms.toFixed(0)} ms; with the workers slowed too ${(ms + 3 * cpu).toFixed(0)} ms (their part ${cpu.toFixed(0)} ms)`;

const server = spawn(process.execPath, ['node_modules/vite/bin/vite.js', 'preview', '--port', String(port), '--strictPort', '--bypass-lock'], { stdio: 'ignore' });
for (let i = 0; i < 150; ++i) {
  if (await fetch(url).then((r) => r.ok, () => false)) break;
  await new Promise((r) => setTimeout(r, 200));
}
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
async function measure() {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  // The workers are targets of their own: each is slowed as it starts, as a phone's would be.
  cdp.on('Target.attachedToTarget', ({ sessionId, targetInfo }) => {
    if (targetInfo.type !== 'worker') return;
    const send = (id, method, params) => cdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id, method, params }) }).catch(() => undefined);
    void send(1, 'Emulation.setCPUThrottlingRate', { rate }).then(() => send(2, 'Runtime.runIfWaitingForDebugger', {}));
  });
  cdp.on('Target.receivedMessageFromTarget', ({ message }) => {
    const m = JSON.parse(message);
    if (m.id === 1 && m.error) console.log(`a worker was not slowed: ${m.error.message}`);
  });
  await cdp.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: false });

  // First load to usable: the first 設定判別 answer on the screen.
  const t0 = Date.now();
  await page.goto(url);
  await page.getByLabel('ゲーム数', { exact: true }).waitFor();
  const inputs = Date.now() - t0;
  await page.waitForFunction(() => /%$/.test(document.getElementById('estimate-p5')?.textContent ?? ''));
  console.log(`first load (CPU ${rate}× slower): inputs ready ${inputs} ms, first 設定判別 figures ${Date.now() - t0} ms`);

  // 設定判別: from a keystroke to the new figures on the screen.
  const times = await page.evaluate(async () => {
    const input = document.getElementById('estimate-big');
    const p5 = document.getElementById('estimate-p5');
    const out = [];
    for (let i = 0; i < 30; ++i) {
      const changed = new Promise((resolve) => {
        const o = new MutationObserver(() => { o.disconnect(); resolve(performance.now()); });
        o.observe(p5, { childList: true, characterData: true, subtree: true });
      });
      const start = performance.now();
      input.value = String(5 + (i % 15));
      input.dispatchEvent(new Event('input'));
      out.push((await changed) - start);
    }
    return out.sort((a, b) => a - b);
  });
  console.log(`設定判別 per keystroke: median ${times[15].toFixed(1)} ms, max ${times[29].toFixed(1)} ms`);

  // 期待値: the screen opened as a player would, a few seconds after the first figures (its
  // workers fill their tables meanwhile), then from a change of the counter
  // to the exact figures (the yen), and to the played ones (P(勝ち) with a percentage).
  await page.waitForTimeout(3000);
  const t2 = Date.now();
  await page.getByRole('navigation').getByRole('link', { name: '期待値', exact: true }).click();
  // Drawn: every level asked is on it (six for 不明).
  const chartDrawn = (p, levels) => p.waitForFunction((n) => document.getElementById('expect-chart')?.dataset.levels === n, String(levels), { timeout: 120_000 });
  const levelsOf = async (p) => ((await p.getByRole('region', { name: '期待値', exact: true }).getByLabel('設定', { exact: true }).inputValue()) === '?' ? 6 : 1);
  await chartDrawn(page, await levelsOf(page));
  console.log(`期待値 opened: 天井・ゾーン chart drawn ${slowed(Date.now() - t2, workerCpu.exact + workerCpu.zones)}`);
  await page.waitForFunction(() => /%/.test(document.getElementById('expect-win')?.textContent ?? ''), null, { timeout: 120_000 });
  const expectTimes = [];
  for (const counter of ['120', '350', '40', '600', '10']) {
    expectTimes.push(await page.evaluate(async (counter) => {
      const input = document.getElementById('expect-counter');
      const yenBox = document.getElementById('expect-yen');
      const win = document.getElementById('expect-win');
      const before = { yen: yenBox.textContent, win: win.textContent };
      const start = performance.now();
      let exact;
      await new Promise((resolve) => {
        const check = () => {
          if (exact === undefined && yenBox.textContent !== before.yen) exact = performance.now() - start;
          if (exact !== undefined && /%/.test(win.textContent) && win.textContent !== before.win) { o.disconnect(); resolve(); }
        };
        const o = new MutationObserver(check);
        o.observe(yenBox.parentElement, { childList: true, characterData: true, subtree: true });
        input.value = counter;
        input.dispatchEvent(new Event('input'));
      });
      return { exact, full: performance.now() - start };
    }, counter));
  }
  const med = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
  const exactMs = expectTimes.map((t) => t.exact);
  console.log(`期待値 after a counter change, exact figures: median ${slowed(med(exactMs), workerCpu.exact)}; max ${Math.max(...exactMs).toFixed(0)} ms`);
  console.log(`期待値 after a counter change, with P(勝ち) and the quantiles: median ${slowed(med(expectTimes.map((t) => t.full)), workerCpu.full)}`);
  // The chart again for another level and for 不明.
  for (const level of ['6', '?']) {
    const t3 = Date.now();
    await page.evaluate(() => { const box = document.getElementById('expect-chart'); box.replaceChildren(); delete box.dataset.levels; });
    await page.getByRole('region', { name: '期待値', exact: true }).getByLabel('設定', { exact: true }).selectOption(level);
    await chartDrawn(page, level === '?' ? 6 : 1);
    console.log(`天井・ゾーン chart after 設定 → ${level}: ${slowed(Date.now() - t3, level === '?' ? workerCpu.zones : workerCpu.zone)}`);
  }

  // The worst case: the page opened on 期待値, its workers cold (the core loaded, every level's
  // tables filled, the exact figures) before the chart is drawn.
  {
    const cold = await context.newPage();
    await (await context.newCDPSession(cold)).send('Emulation.setCPUThrottlingRate', { rate });
    const t4 = Date.now();
    await cold.goto(`${url}#expect`);
    await chartDrawn(cold, 1);
    const first = Date.now() - t4;
    const levels = await levelsOf(cold);
    await chartDrawn(cold, levels);
    console.log(`期待値 as the first screen (cold): 天井・ゾーン chart drawn ${slowed(Date.now() - t4, workerCpu.cold + workerCpu.exact + workerCpu.zones)}` +
      (levels > 1 ? `; its first level ${slowed(first, workerCpu.cold / 6 + workerCpu.zone)}` : ''));
    await cold.close();
  }

  // 分布: the page's longest stall while the workers play (DAYS=0 leaves it out).
  if (days === '0') return;
  await page.goto(`${url}#days`);
  await page.getByLabel('設定', { exact: true }).last().selectOption('1');
  await page.getByLabel('日数', { exact: true }).fill(days);
  await page.getByLabel('Play数', { exact: true }).fill('8000');
  await page.evaluate(() => {
    window.__gaps = [];
    let last = performance.now();
    const tick = (t) => { window.__gaps.push(t - last); if (t - last > 100) window.__long = [...(window.__long ?? []), `${(t - last).toFixed(0)} ms at ${document.getElementById('days-status')?.textContent}`]; last = t; if (!window.__stop) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const t1 = Date.now();
  await page.getByRole('button', { name: '開始', exact: true }).click();
  await page.waitForFunction(() => document.getElementById('days-status')?.textContent === '分布の計算完了', null, { timeout: 600_000 });
  const took = Date.now() - t1;
  const stall = await page.evaluate(() => { window.__stop = true; return Math.max(...window.__gaps); });
  const workers = await page.evaluate(() => navigator.hardwareConcurrency);
  if (process.env.VERBOSE) console.log(await page.evaluate(() => window.__long));
  console.log(`(load average while measuring: ${(await import('node:os')).loadavg()[0].toFixed(1)} on ${(await import('node:os')).cpus().length} cores)`);
  // The workers play their shards side by side: one shard's CPU time is their part.
  const core = await createZenokuCore({ wasmBinary });
  const shard = cpuMs(() => core.daysPart(JSON.stringify({ level: '1', plays: 8000, days: Number(days), seed: 1, shard: `1/${workers}` })));
  console.log(`分布 ${days} days × 8000 games on ${workers} workers: ${slowed(took, shard)}, longest frame ${stall.toFixed(0)} ms`);
}
try {
  await measure();
} finally {
  await browser.close();
  server.kill();
}
