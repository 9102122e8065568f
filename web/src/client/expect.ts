// 期待値: the inputs of the data counter and the hall, kept on the device; the figures come
// from the core once it has the 期待値 analysis.
import { expectDefaults, limits, type ExpectInputs } from '../shared/defaults';
import { texts } from '../shared/texts';
import { quickCore } from './core';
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
  const running = $<HTMLSelectElement>('expect-running');
  const level = $<HTMLSelectElement>('expect-level');
  const medals = fields.get('medals')!;

  counter.input.value = inputs.counter;
  quitAt.input.value = inputs.quitAt;
  untilClose.input.value = inputs.untilClose;
  exchange.input.value = inputs.exchange;
  running.value = inputs.running ? 'running' : 'fresh';
  level.value = inputs.level;
  medals.input.value = inputs.medals;
  for (const s of [running, level]) s.addEventListener('change', refresh);

  section.addEventListener('show', () => {
    void quickCore()
      .hasExpect()
      .then((has) => {
        const note = $<HTMLElement>('expect-unavailable');
        note.hidden = has;
        note.textContent = has ? '' : texts.expectUnavailable;
      });
  });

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
    readWhole(counter, 'データカウンタ', 0, limits.games);
    readWhole(quitAt, 'ヤメ時', 0, limits.games);
    // 閉店まで left empty: no closing.
    if (untilClose.input.value.trim() === '') untilClose.say();
    else readWhole(untilClose, '閉店まで', 0, limits.games);
    readWhole(medals, '持ちメダル', 0, limits.games);
    readExchange(exchange);
  }

  refresh();
}
