// 期待値: what sitting down at a machine is worth from its data counter, with the chart of
// 期待値 against G and the counter marked. The exact figures come first, from one worker, in
// milliseconds; the played ones (P(勝ち), the quantiles, cash bought off 等価, a closing time)
// follow from another.
import { expectDefaults, estimateDefaults, limits, type EstimateInputs, type ExpectInputs } from '../shared/defaults';
import { parseWhole } from '../shared/digits';
import { expectOptions, zonesOptions, type ExpectQuestion, type ExpectReport, type ZoneCurve } from '../shared/expect';
import { percent1, signedYen, yen } from '../shared/format';
import { texts } from '../shared/texts';
import { exactCore, latestOnly, playCore } from './core';
import { parseCoreAnswer } from '../shared/reports';
import { buildFields, loadInputs, saveInputs } from './fields';
import { readExchange, readWhole } from './validate';

export function setUpExpect(section: HTMLElement): void {
  const $ = <T extends HTMLElement>(id: string) => section.querySelector<T>(`#${id}`)!;
  const inputs = loadInputs<ExpectInputs>('expect', expectDefaults);
  const fields = buildFields(section, refresh);
  const counter = fields.get('counter')!;
  const quitAt = fields.get('quitAt')!;
  const untilClose = fields.get('untilClose')!;
  const exchange = fields.get('exchange')!;
  const medals = fields.get('medals')!;
  const running = $<HTMLSelectElement>('expect-running');
  const level = $<HTMLSelectElement>('expect-level');
  const note = $<HTMLElement>('expect-unavailable');

  counter.input.value = inputs.counter;
  quitAt.input.value = inputs.quitAt;
  untilClose.input.value = inputs.untilClose;
  exchange.input.value = inputs.exchange;
  medals.input.value = inputs.medals;
  running.value = inputs.running ? 'running' : 'fresh';
  level.value = inputs.level;
  for (const s of [running, level]) s.addEventListener('change', refresh);

  let available: boolean | undefined;
  section.addEventListener('show', () => {
    void exactCore()
      .has('expect')
      .then((has) => {
        available = has;
        note.hidden = has;
        note.textContent = has ? '' : texts.expectUnavailable;
        if (has) refresh();
      });
  });

  /** Today's counts from 設定判別, for a level not known. */
  function today(): ExpectQuestion['today'] {
    const e = loadInputs<EstimateInputs>('estimate', estimateDefaults);
    const [g, b, r] = [e.games, e.big, e.reg].map((t) => parseWhole(t, 0, limits.games));
    return g.ok && b.ok && r.ok && g.value > 0 && b.value + r.value <= g.value
      ? { games: g.value, big: b.value, reg: r.value }
      : undefined;
  }

  // The question on the screen: its exact and its played request, and whether the played
  // answer is up (an exact one arriving later must not replace it).
  let asked = { exact: '', played: '', playedShown: false };
  let charted = '';
  function refresh(): void {
    saveInputs<ExpectInputs>('expect', {
      counter: counter.input.value,
      running: running.value === 'running',
      level: level.value,
      quitAt: quitAt.input.value,
      untilClose: untilClose.input.value,
      exchange: exchange.input.value,
      medals: medals.input.value,
    });
    const since = readWhole(counter, 'データカウンタ', 0, limits.games);
    const x = readWhole(quitAt, 'ヤメ時', 0, 512);
    // 閉店まで left empty: no closing.
    let closing: number | undefined;
    if (untilClose.input.value.trim() === '') untilClose.say();
    else closing = readWhole(untilClose, '閉店まで', 0, limits.games) ?? NaN;
    const k = readWhole(medals, '持ちメダル', 0, limits.games);
    const rate = readExchange(exchange);
    if (since === undefined || x === undefined || Number.isNaN(closing) || k === undefined || rate === undefined) return;
    if (!available) return;

    const q: ExpectQuestion = {
      since,
      running: running.value === 'running',
      level: level.value,
      today: level.value === '?' ? today() : undefined,
      quitAfter: x,
      closing,
      exchange: rate,
      medalsInHand: k,
    };
    const zones = zonesOptions(q).map((o) => JSON.stringify(o));
    const key = zones.join('\n');
    // The first chart goes ahead of the figures: on a worker that has not filled its tables yet
    // it needs one level's, the figures all six.
    if (charted === '') {
      charted = key;
      void drawZones(zones, key, q);
    }
    const played = JSON.stringify(expectOptions(q));
    if (played !== asked.played) {
      // With a closing time every figure is played: there is no quick answer to show first.
      const exact = closing === undefined ? JSON.stringify(expectOptions(q, false)) : '';
      asked = { exact, played, playedShown: false };
      if (exact) askExact(exact);
      else $('expect-yen').textContent = texts.expectPlayingClosing;
      $('expect-win').textContent = texts.expectPlaying;
      $('expect-quantiles').textContent = '';
      askPlayed(played);
    }
    if (key !== charted) {
      charted = key;
      void drawZones(zones, key, q);
    } else {
      mark?.(since);
    }
  }

  /** A refusal of the core, beside the field it is about. */
  function refused(error: string, field: string | undefined): void {
    const beside = { since: counter, 'quit-after': quitAt, closing: untilClose, exchange, 'medals-in-hand': medals }[field ?? ''];
    (beside ?? counter).say(error);
  }

  function showFigures(r: ExpectReport, played: boolean): void {
    // A played 期待値 carries its standard error, in smaller type.
    $('expect-yen').replaceChildren(
      `期待値 ${signedYen(r.ev_yen)}`,
      ...(r.ev_yen_se > 0 ? [Object.assign(document.createElement('small'), { textContent: `（±${yen(r.ev_yen_se)}）` })] : []),
    );
    $('expect-hourly').textContent = `時給 ${yen(r.yen_per_hour)}`;
    if (!played) return;
    $('expect-win').textContent =
      r.p_win === null ? 'P(勝ち) –' : `P(勝ち) ${percent1(r.p_win)}（±${percent1(r.p_win_se ?? 0)}）`;
    const q = r.yen_quantiles;
    $('expect-quantiles').textContent = Object.values(q).every((v) => v !== null)
      ? `収支　${(['5', '25', '50', '75', '95'] as const).map((p) => `${p}%: ${signedYen(q[p]!)}`).join('　')}`
      : '';
    // What was played says so, as the core's method does.
    $('expect-method').textContent =
      r.closing !== undefined ? texts.expectClosingPlayed(r.closing) : r.ev_yen_se > 0 ? texts.expectCashPlayed : '';
  }

  const askExact = latestOnly(
    (json) => exactCore().expectFigures(json),
    (text, json) => {
      if (json !== asked.exact || asked.playedShown) return;
      const answer = parseCoreAnswer<ExpectReport>(text);
      if (!answer.ok) return refused(answer.error, answer.field);
      showFigures(answer.report, false);
      $('expect-method').textContent = '';
    },
  );

  const askPlayed = latestOnly(
    (json) => playCore().expectFigures(json),
    (text, json) => {
      if (json !== asked.played) return;
      const answer = parseCoreAnswer<ExpectReport>(text);
      if (!answer.ok) return refused(answer.error, answer.field);
      asked.playedShown = true;
      showFigures(answer.report, true);
    },
  );

  let mark: ((since: number) => void) | undefined;
  /** The chart of the levels asked, its curves filled in as each level arrives (one call each,
   *  so a newer question waits for at most one level). */
  async function drawZones(requests: string[], key: string, q: ExpectQuestion): Promise<void> {
    const levels = requests.map((json) => Number((JSON.parse(json) as { level: string }).level));
    const curves: (ZoneCurve | undefined)[] = levels.map(() => undefined);
    bestAt = undefined;
    let plot: Awaited<ReturnType<typeof plotZones>> | undefined;
    for (const [i, json] of requests.entries()) {
      const answer = parseCoreAnswer<ZoneCurve[]>(await exactCore().zoneCurves(json));
      if (key !== charted || !answer.ok) return;
      curves[i] = answer.report[0];
      plot ??= await plotZones(levels, curves);
      if (key !== charted) return;
      plot.fill(curves);
      $('expect-chart').dataset.levels = String(i + 1);
    }
    // The best ヤメ時 at the counter, for a known level: a search over every X, once per level
    // and start, played off the figures' way.
    if (q.level !== '?') {
      const best = await playCore().bestQuitAfter(q.level, q.running ? 'running' : 'fresh');
      if (key !== charted || !best) return;
      bestAt = (g) => best[Math.min(g, best.length - 1)];
    }
    mark?.(currentSince());
  }

  function currentSince(): number {
    const since = parseWhole(counter.input.value, 0, limits.games);
    return since.ok ? since.value : 0;
  }

  /** At most this many points a curve: a phone's chart is a few hundred pixels wide. */
  const chartPoints = 720;

  let bestAt: ((since: number) => number) | undefined;
  async function plotZones(levels: number[], first: (ZoneCurve | undefined)[]): Promise<{ fill(curves: (ZoneCurve | undefined)[]): void }> {
    const { default: uPlot } = await import('uplot');
    await import('uplot/dist/uPlot.min.css');
    const box = $<HTMLElement>('expect-chart');
    box.replaceChildren();
    // Every G of the longest curve known so far, thinned evenly.
    const length = Math.max(...first.map((c) => c?.ev_yen.length ?? 0));
    const step = Math.max(1, Math.ceil(length / chartPoints));
    const xs: number[] = [];
    for (let g = 0; g < length; g += step) xs.push(g);
    if (xs[xs.length - 1] !== length - 1) xs.push(length - 1);
    const ys = (curves: (ZoneCurve | undefined)[]) => curves.map((c) => xs.map((g) => c?.ev_yen[Math.min(g, c.ev_yen.length - 1)] ?? null));
    let now = currentSince();
    const plot = new uPlot(
      {
        title: '期待値（円）とデータカウンタ',
        width: Math.max(280, Math.min(720, box.clientWidth || 320)),
        height: 240,
        legend: { show: levels.length > 1, live: false },
        scales: { x: { time: false } },
        axes: [{ label: 'G' }, { size: 64 }],
        series: [{}, ...levels.map((level) => ({ label: `設定${level}`, stroke: `hsl(${220 - (level - 1) * 36} 60% 40%)`, width: 1.5 }))],
        hooks: {
          draw: [
            (u) => {
              const x = u.valToPos(now, 'x', true);
              u.ctx.save();
              u.ctx.strokeStyle = '#b3261e';
              u.ctx.lineWidth = 2;
              u.ctx.beginPath();
              u.ctx.moveTo(x, u.bbox.top);
              u.ctx.lineTo(x, u.bbox.top + u.bbox.height);
              u.ctx.stroke();
              u.ctx.restore();
            },
          ],
        },
      },
      [xs, ...ys(first)] as (number | null)[][] as [number[], ...(number | null)[][]],
      box,
    );
    mark = (g) => {
      now = g;
      plot.redraw(false);
      const best = bestAt?.(g);
      $('expect-best').textContent = best === undefined ? '' : `最適なヤメ時: ボーナス後${best}Gまで`;
    };
    mark(now);
    return {
      fill(curves) {
        plot.setData([xs, ...ys(curves)] as (number | null)[][] as [number[], ...(number | null)[][]]);
      },
    };
  }

  refresh();
}
