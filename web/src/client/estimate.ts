// 設定判別: the posterior of the setting from the hall's counts, refreshed at each keystroke.
import { estimateDefaults, limits, type EstimateInputs } from '../shared/defaults';
import { normaliseDigits, parseWhole } from '../shared/digits';
import { percent1 } from '../shared/format';
import type { EstimateReport } from '../shared/reports';
import { texts } from '../shared/texts';
import { ask } from './core';
import { buildFields, loadInputs, saveInputs } from './fields';
import { readWhole } from './validate';

export function setUpEstimate(section: HTMLElement): void {
  const $ = <T extends HTMLElement>(id: string) => section.querySelector<T>(`#${id}`)!;
  const inputs = loadInputs<EstimateInputs>('estimate', estimateDefaults);
  const fields = buildFields(section, refresh);
  const games = fields.get('games')!;
  const big = fields.get('big')!;
  const reg = fields.get('reg')!;
  const gap = fields.get('gap')!;
  const running = $<HTMLSelectElement>('estimate-running');
  const prior = $<HTMLSelectElement>('estimate-prior');
  const priorMsg = $<HTMLElement>('estimate-prior-msg');
  const weightsBox = $<HTMLFieldSetElement>('estimate-weights');
  const gapList = $<HTMLOListElement>('estimate-gap-list');
  const gapsMsg = $<HTMLElement>('estimate-gaps-msg');

  const weights = [1, 2, 3, 4, 5, 6].map((level, i) => {
    const id = `estimate-weight-${level}`;
    const label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = `設定${level}`;
    const input = document.createElement('input');
    input.id = id;
    input.type = 'text';
    input.inputMode = 'decimal';
    input.value = inputs.weights[i] ?? '0';
    input.addEventListener('input', refresh);
    const cell = document.createElement('div');
    cell.append(label, input);
    weightsBox.append(cell);
    return input;
  });

  games.input.value = inputs.games;
  big.input.value = inputs.big;
  reg.input.value = inputs.reg;
  running.value = inputs.running ? 'running' : 'fresh';
  prior.value = inputs.prior;
  let gaps = [...inputs.gaps];
  running.addEventListener('change', refresh);
  prior.addEventListener('change', refresh);

  function drawGaps(): void {
    gapList.replaceChildren(
      ...gaps.map((g, i) => {
        const li = document.createElement('li');
        const id = `estimate-gap-${i + 1}`;
        const label = document.createElement('label');
        label.htmlFor = id;
        label.textContent = `${i + 1}回目`;
        const input = document.createElement('input');
        input.id = id;
        input.type = 'text';
        input.inputMode = 'numeric';
        input.value = g;
        input.addEventListener('input', () => {
          gaps[i] = input.value;
          refresh();
        });
        const remove = document.createElement('button');
        remove.type = 'button';
        remove.textContent = '削除';
        remove.setAttribute('aria-label', `${i + 1}回目を削除`);
        remove.addEventListener('click', () => {
          gaps.splice(i, 1);
          drawGaps();
          refresh();
        });
        li.append(label, input, remove);
        return li;
      }),
    );
  }

  $<HTMLButtonElement>('estimate-gap-add').addEventListener('click', () => {
    const g = readWhole(gap, 'ボーナス間G数', 0, limits.games);
    if (g === undefined) return;
    gaps.push(String(g));
    gap.input.value = '';
    drawGaps();
    refresh();
  });

  let asked = 0;
  function refresh(): void {
    weightsBox.hidden = prior.value !== 'custom';
    const weightTexts = weights.map((w) => w.value);
    saveInputs<EstimateInputs>('estimate', {
      games: games.input.value,
      big: big.input.value,
      reg: reg.input.value,
      running: running.value === 'running',
      prior: prior.value as EstimateInputs['prior'],
      weights: weightTexts,
      gaps,
    });
    if (gap.input.value === '') gap.say();

    const n = readWhole(games, 'ゲーム数', 1, limits.games);
    const b = readWhole(big, 'BIG', 0, limits.games);
    const r = readWhole(reg, 'REG', 0, limits.games);
    if (n === undefined || b === undefined || r === undefined) return;
    if (b + r > n) {
      big.say(texts.releasesAboveGames);
      reg.say(texts.releasesAboveGames);
      return;
    }

    const options: Record<string, unknown> = { games: n, big: b, reg: r, running: running.value === 'running' };
    priorMsg.textContent = '';
    if (prior.value === 'custom') {
      const parsed = weightTexts.map((w) => normaliseDigits(w));
      if (parsed.some((w) => !/^\d+(\.\d+)?$/.test(w))) {
        priorMsg.textContent = texts.notNumber('事前分布の重み');
        return;
      }
      if (parsed.every((w) => Number(w) === 0)) {
        priorMsg.textContent = texts.priorAllZero;
        return;
      }
      options.prior = parsed.join(',');
    } else {
      options.prior = prior.value;
    }

    gapsMsg.textContent = '';
    if (gaps.length > 0) {
      const parsed = gaps.map((g) => parseWhole(g, 0, limits.games));
      if (parsed.some((p) => !p.ok)) {
        gapsMsg.textContent = texts.notNumber('ボーナス履歴');
        return;
      }
      if (gaps.length !== b + r) {
        gapsMsg.textContent = texts.gapsCount(gaps.length, b + r);
        return;
      }
      options.gaps = parsed.map((p) => (p.ok ? p.value : 0));
    }

    const mine = ++asked;
    void ask<EstimateReport>((core) => core.estimate(JSON.stringify(options))).then(
      (answer) => {
        if (mine !== asked) return;
        if (!answer.ok) {
          // The core's message, beside the input it is about.
          const beside = { games, big, reg }[answer.field as 'games' | 'big' | 'reg'];
          if (beside) beside.say(answer.error);
          else if (answer.field === 'prior') priorMsg.textContent = answer.error;
          else gapsMsg.textContent = answer.error;
          return;
        }
        show(answer.report);
      },
      () => {
        if (mine === asked) gapsMsg.textContent = texts.coreFailed;
      },
    );
  }

  const bars = $<HTMLOListElement>('estimate-bars');
  function show(report: EstimateReport): void {
    $('estimate-p5').textContent = `P(設定5以上) ${percent1(report.p_level_5_or_more)}`;
    $('estimate-p4').textContent = `P(設定4以上) ${percent1(report.p_level_4_or_more)}`;
    $('estimate-hint').textContent = report.consistent ? report.reliability : texts.estimateInconsistent;
    bars.replaceChildren(
      ...report.posterior.map((p, i) => {
        const li = document.createElement('li');
        const name = document.createElement('span');
        name.textContent = `設定${i + 1}`;
        const bar = document.createElement('span');
        bar.className = 'bar';
        bar.style.setProperty('--share', String(p));
        const value = document.createElement('span');
        value.textContent = percent1(p);
        li.append(name, bar, value);
        return li;
      }),
    );
  }

  drawGaps();
  refresh();
}
