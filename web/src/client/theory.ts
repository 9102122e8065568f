// 理論値: the machine's exact figures, one column per setting level.
import { oneIn } from '../shared/format';
import type { TheoryLevel } from '../shared/reports';
import { texts } from '../shared/texts';
import { ask } from './core';

/** The rows shown: a label and how a level's figure is written. */
const rows: [string, (t: TheoryLevel) => string][] = [
  ['BIG確率', (t) => oneIn(t.big_flag_one_in)],
  ['REG確率', (t) => oneIn(t.reg_flag_one_in)],
  ['合成確率', (t) => oneIn(t.bonus_flag_one_in)],
  ['機械割', (t) => `${t.payout_rate.toFixed(4)}%`],
  ['ベル確率', (t) => oneIn(t.role_one_in.bell)],
  ['オレンジ確率', (t) => oneIn(t.role_one_in.orange)],
  ['2枚チェリー確率', (t) => oneIn(t.role_one_in.cherry2)],
  ['4枚チェリー確率', (t) => oneIn(t.role_one_in.cherry4)],
  ['リプレイ確率', (t) => oneIn(t.role_one_in.replay)],
  ['レアリプレイ確率', (t) => oneIn(t.role_one_in.rare_replay)],
  ['BIG平均獲得', (t) => `${t.big_net_medals.toFixed(2)}枚`],
  ['BIG平均G数', (t) => `${t.big_games.toFixed(2)}G`],
  ['REG獲得', (t) => `${t.reg_net_medals.toFixed(0)}枚`],
  ['実BIG確率', (t) => oneIn(t.big_one_in)],
  ['実REG確率', (t) => oneIn(t.reg_one_in)],
  ['ボーナス間平均', (t) => `${t.since_bonus_mean.toFixed(2)}G`],
  ['ボーナス間10%点', (t) => `${t.since_bonus_quantiles.p10}G`],
  ['ボーナス間50%点', (t) => `${t.since_bonus_quantiles.p50}G`],
  ['ボーナス間90%点', (t) => `${t.since_bonus_quantiles.p90}G`],
  ['平均ストック', (t) => t.stock_mean.toFixed(3)],
];

export function setUpTheory(section: HTMLElement): void {
  const table = section.querySelector<HTMLTableElement>('#theory-table')!;
  let asked = false;
  section.addEventListener('show', () => {
    if (asked) return;
    asked = true;
    void ask<TheoryLevel[]>((core) => core.theory('{}')).then((answer) => {
      if (!answer.ok) {
        table.caption!.textContent = texts.coreError(answer.error);
        return;
      }
      fill(table, answer.report);
    }, () => {
      asked = false;
      table.caption!.textContent = texts.coreFailed;
    });
  });
}

function fill(table: HTMLTableElement, levels: TheoryLevel[]): void {
  const head = document.createElement('tr');
  const corner = document.createElement('th');
  corner.scope = 'col';
  corner.textContent = '項目';
  head.append(corner);
  for (const t of levels) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = `設定${t.level}`;
    head.append(th);
  }
  table.tHead!.replaceChildren(head);
  table.tBodies[0].replaceChildren(
    ...rows.map(([label, cell]) => {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = label;
      tr.append(th, ...levels.map((t) => Object.assign(document.createElement('td'), { textContent: cell(t) })));
      return tr;
    }),
  );
}
