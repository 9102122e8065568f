// 分布: many days at one setting, one shard per worker on every core of the device, the
// parts added by the core's merge, so the figures equal the command line's `days`.
import * as Comlink from 'comlink';
import { daysDefaults, limits, type DaysInputs } from '../shared/defaults';
import { percent2, whole, yen } from '../shared/format';
import { parseCoreAnswer, quantileKeys, type DaysReport } from '../shared/reports';
import { shardCount, shardDays, shardText } from '../shared/shards';
import { texts } from '../shared/texts';
import { DaysPool, quickCore } from './core';
import { buildFields, loadInputs, saveInputs } from './fields';
import { readExchange, readWhole } from './validate';

export function setUpDays(section: HTMLElement): void {
  const $ = <T extends HTMLElement>(id: string) => section.querySelector<T>(`#${id}`)!;
  const inputs = loadInputs<DaysInputs>('days', daysDefaults);
  const fields = buildFields(section, save);
  const plays = fields.get('plays')!;
  const days = fields.get('days')!;
  const seed = fields.get('seed')!;
  const exchange = fields.get('exchange')!;
  const level = $<HTMLSelectElement>('days-level');
  const start = $<HTMLButtonElement>('days-start');
  const stop = $<HTMLButtonElement>('days-stop');
  const progress = $<HTMLProgressElement>('days-progress');
  const status = $<HTMLElement>('days-status');

  level.value = inputs.level;
  plays.input.value = inputs.plays;
  days.input.value = inputs.days;
  seed.input.value = inputs.seed;
  exchange.input.value = inputs.exchange;
  level.addEventListener('change', save);

  function save(): void {
    saveInputs<DaysInputs>('days', {
      level: level.value,
      plays: plays.input.value,
      days: days.input.value,
      seed: seed.input.value,
      exchange: exchange.input.value,
    });
  }

  let pool: DaysPool | undefined;
  let run = 0;

  function finish(message: string): void {
    ++run;
    pool?.stop();
    pool = undefined;
    start.disabled = false;
    stop.disabled = true;
    status.textContent = message;
  }

  stop.addEventListener('click', () => {
    progress.value = 0;
    finish(texts.daysStopped);
  });

  start.addEventListener('click', () => {
    const p = readWhole(plays, 'Play数', 1, limits.plays);
    const d = readWhole(days, '日数', 1, limits.days);
    const s = readWhole(seed, 'シード', 0, limits.seed);
    const x = readExchange(exchange);
    if (p === undefined || d === undefined || s === undefined || x === undefined) return;

    const mine = ++run;
    // The chart library loads while the days are played, not after.
    void import('./charts');
    const n = shardCount(navigator.hardwareConcurrency, d);
    pool = new DaysPool(n, () => {
      if (mine === run) finish(texts.daysFailed);
    });
    const done = new Array<number>(n).fill(0);
    progress.max = d;
    progress.value = 0;
    start.disabled = true;
    stop.disabled = false;
    status.textContent = `${texts.daysRunning} ${texts.daysProgress(0, d)}`;
    const request = { level: level.value, plays: p, days: d, seed: s, exchange: x };

    const parts = Array.from({ length: n }, (_, i) =>
      pool!.api(i).daysPart(
        JSON.stringify({ ...request, shard: shardText(i + 1, n) }),
        Comlink.proxy((played: number) => {
          if (mine !== run) return;
          done[i] = Math.min(played, shardDays(i + 1, n, d));
          const sum = done.reduce((a, b) => a + b, 0);
          progress.value = sum;
          status.textContent = `${texts.daysRunning} ${texts.daysProgress(sum, d)}`;
        }),
      ),
    );
    void Promise.all(parts)
      .then(async (texts_) => {
        if (mine !== run) return;
        for (const part of texts_) {
          const answer = parseCoreAnswer<unknown>(part);
          if (answer.ok) continue;
          // The core refused an input: its message beside the field, the last result kept.
          const beside = fields.get(answer.field ?? '');
          if (!beside) throw new Error(answer.error);
          beside.say(answer.error);
          finish('');
          return;
        }
        const merged = parseCoreAnswer<DaysReport>(await quickCore().merge(JSON.stringify({ parts: texts_ })));
        if (!merged.ok) throw new Error(merged.error);
        if (mine !== run) return;
        await show(merged.report);
        finish(texts.daysDone);
        progress.value = d;
      })
      .catch((e: unknown) => {
        if (mine !== run) return;
        finish(e instanceof Error && e.message ? `${texts.daysFailed}（${e.message}）` : texts.daysFailed);
      });
  });

  async function show(r: DaysReport): Promise<void> {
    $('days-win').textContent = `勝率 ${percent2(r.p_yen_above_zero)}`;
    $('days-payout').textContent =
      `平均機械割 ${r.payout_mean.toFixed(2)}% ± ${r.payout_se.toFixed(2)}%（標準偏差 ${r.payout_sd.toFixed(2)}%）　収支マイナス ${percent2(r.p_yen_below_zero)}`;
    $('days-bonus').textContent =
      `BIG 平均 ${r.big.mean.toFixed(2)}回（1/${r.big.one_in.toFixed(1)}）　REG 平均 ${r.reg.mean.toFixed(2)}回（1/${r.reg.one_in.toFixed(1)}）`;
    const table = $<HTMLTableElement>('days-quantiles');
    const head = document.createElement('tr');
    head.append(
      ...['分位点', '差枚', '収支(円)', 'BIG', 'REG'].map((t) => Object.assign(document.createElement('th'), { scope: 'col', textContent: t })),
    );
    table.tHead!.replaceChildren(head);
    table.tBodies[0].replaceChildren(
      ...quantileKeys.map((k) => {
        const tr = document.createElement('tr');
        tr.append(Object.assign(document.createElement('th'), { scope: 'row', textContent: `${k}%` }));
        for (const v of [whole(r.medals_quantiles[k]), yen(r.yen_quantiles[k]), whole(r.big.quantiles[k]), whole(r.reg.quantiles[k])])
          tr.append(Object.assign(document.createElement('td'), { textContent: v }));
        return tr;
      }),
    );
    // The chart library loads with the first chart, not with the page.
    const { drawFan, drawHistogram } = await import('./charts');
    drawHistogram($('days-histogram'), r);
    drawFan($('days-fan'), r);
  }
}
