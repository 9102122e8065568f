// 期待値: the core's options from the screen's inputs, and the keys of its answers.

export interface ExpectReport {
  ev_medals: number;
  ev_yen: number;
  ev_yen_se: number;
  yen_per_hour: number;
  p_win: number | null; // null when not played
  p_win_se: number | null;
  mean_games: number;
}

export interface ZoneTable {
  level: number;
  target_from: number | null;
  rows: { since: number; ev_yen: number; best_quit_after: number }[];
}

export interface ExpectQuestion {
  since: number;
  running: boolean;
  level: string; // "1".."6", or "?" for the posterior from today's counts
  today?: { games: number; big: number; reg: number };
  quitAfter: number;
  exchange: string;
  medalsInHand: number;
}

/** The options of `expect`, named as the command line names them. */
export function expectOptions(q: ExpectQuestion): Record<string, unknown> {
  const o: Record<string, unknown> = {
    since: q.since,
    'quit-after': q.quitAfter,
    exchange: q.exchange,
    'medals-in-hand': q.medalsInHand,
    start: q.running ? 'running' : 'fresh',
  };
  if (q.level !== '?') o.level = q.level;
  else if (q.today) Object.assign(o, q.today);
  return o;
}

/** The options of `zones` for the chart: the level asked, or 設定1 when it is not known (as
 *  the tables players know are). */
export function zonesOptions(q: ExpectQuestion): Record<string, unknown> {
  const o: Record<string, unknown> = {
    level: q.level === '?' ? '1' : q.level,
    'quit-after': q.quitAfter,
    exchange: q.exchange,
    'medals-in-hand': q.medalsInHand,
    start: q.running ? 'running' : 'fresh',
  };
  return o;
}
