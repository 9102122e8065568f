// 期待値: what sitting down at a machine is worth from its data counter, with the chart of
// 期待値 against G and the counter marked.
import { expectDefaults, estimateDefaults, limits, type EstimateInputs, type ExpectInputs } from '../shared/defaults';
import { parseWhole } from '../shared/digits';
import { expectOptions, zonesOptions, type ExpectQuestion, type ExpectReport, type ZoneTable } from '../shared/expect';
import { percent1, yen } from '../shared/format';
import { texts } from '../shared/texts';
import { chartCore, latestOnly, quickCore } from './core';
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

  // The core does not yet cut the play short at closing: say so while a closing is entered.
  const closingNote = Object.assign(document.createElement('p'), { className: 'hint', textContent: texts.closingNotCounted, hidden: true });
  untilClose.input.closest('.field')!.append(closingNote);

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
    void quickCore()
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
    closingNote.hidden = closing === undefined;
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
      exchange: rate,
      medalsInHand: k,
    };
    askFigures(JSON.stringify(expectOptions(q)));
    const zones = JSON.stringify(zonesOptions(q));
    if (zones !== charted) {
      charted = zones;
      askChart(zones);
    } else {
      mark?.(since);
    }
  }

  const askFigures = latestOnly(
    (json) => quickCore().expect(json),
    (text) => {
      const answer = parseCoreAnswer<ExpectReport>(text);
      if (!answer.ok) {
        const beside = { since: counter, 'quit-after': quitAt, exchange, 'medals-in-hand': medals }[answer.field ?? ''];
        (beside ?? counter).say(answer.error);
        return;
      }
      const r = answer.report;
      $('expect-yen').textContent = `期待値 ${r.ev_yen >= 0 ? '+' : ''}${yen(r.ev_yen)}`;
      $('expect-hourly').textContent = `時給 ${yen(r.yen_per_hour)}`;
      // P(勝ち) is played, and only when the yen depend on the path (cash off 等価).
      $('expect-win').textContent = `P(勝ち) ${r.p_win === null ? '–' : percent1(r.p_win)}`;
    },
  );

  const askChart = latestOnly(
    (json) => chartCore().zones(json),
    (text, json) => {
      const answer = parseCoreAnswer<ZoneTable[]>(text);
      const since = parseWhole(counter.input.value, 0, limits.games);
      if (answer.ok && json === charted) void drawZones(answer.report, since.ok ? since.value : 0);
    },
  );

  let mark: ((since: number) => void) | undefined;
  async function drawZones(tables: ZoneTable[], since: number): Promise<void> {
    const { default: uPlot } = await import('uplot');
    await import('uplot/dist/uPlot.min.css');
    const box = $<HTMLElement>('expect-chart');
    box.replaceChildren();
    const length = Math.max(...tables.map((t) => t.rows.length));
    const xs = Array.from({ length }, (_, g) => g);
    let now = since;
    const plot = new uPlot(
      {
        title: '期待値（円）とデータカウンタ',
        width: Math.max(280, Math.min(720, box.clientWidth || 320)),
        height: 240,
        legend: { show: tables.length > 1 },
        scales: { x: { time: false } },
        axes: [{ label: 'G' }, { size: 64 }],
        series: [{}, ...tables.map((t, i) => ({ label: `設定${t.level}`, stroke: `hsl(${220 - i * 36} 60% 40%)`, width: 1.5 }))],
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
      [xs, ...tables.map((t) => xs.map((g) => t.rows[g]?.ev_yen ?? null))] as (number | null)[][] as [number[], ...(number | null)[][]],
      box,
    );
    mark = (g) => {
      now = g;
      plot.redraw(false);
      best(tables, g);
    };
    best(tables, since);
  }

  function best(tables: ZoneTable[], since: number): void {
    const t = tables.length === 1 ? tables[0] : undefined;
    const row = t?.rows[Math.min(since, t.rows.length - 1)];
    $('expect-best').textContent = row ? `最適なヤメ時: ボーナス後${row.best_quit_after}Gまで` : '';
  }

  refresh();
}
