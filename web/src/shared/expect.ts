// 期待値: the core's options from the screen's inputs, and the keys of its answers.

export interface ExpectReport {
  closing?: number; // the closing time, when given: then every figure is played
  ev_medals: number;
  ev_medals_se: number; // 0 when exact
  ev_yen: number;
  ev_yen_se: number; // 0 when exact
  yen_per_hour: number;
  p_win: number | null; // null when not played
  p_win_se: number | null;
  mean_games: number;
  yen_quantiles: Record<'5' | '25' | '50' | '75' | '95', number | null>;
  method: string;
}

/** A zone table as the chart draws it: the yen at every G from 0 (the worker's zoneCurves). */
export interface ZoneCurve {
  level: number;
  target_from: number | null;
  ev_yen: number[];
}

export interface ExpectQuestion {
  since: number;
  running: boolean;
  level: string; // "1".."6", or "?" for the posterior from today's counts
  today?: { games: number; big: number; reg: number };
  quitAfter: number;
  closing?: number; // 閉店まで: games of any kind before the hall closes; none when not given
  exchange: string;
  medalsInHand: number;
}

/** The options of `expect`, named as the command line names them. Without `pathFigures` the
 *  core leaves out what it plays (P(勝ち), the quantiles, cash bought off 等価) and answers in
 *  milliseconds; with a closing time it plays everything whatever this says. */
export function expectOptions(q: ExpectQuestion, pathFigures = true): Record<string, unknown> {
  const o: Record<string, unknown> = {
    since: q.since,
    'quit-after': q.quitAfter,
    exchange: q.exchange,
    'medals-in-hand': q.medalsInHand,
    start: q.running ? 'running' : 'fresh',
  };
  if (q.closing !== undefined) o.closing = q.closing;
  if (q.level !== '?') o.level = q.level;
  else if (q.today) Object.assign(o, q.today);
  if (!pathFigures) o['path-figures'] = false;
  return o;
}

/** The options of `zones` for the chart, one call per level drawn: the level asked, or all six
 *  when it is not known. The best X is not searched here (max 0): the chart needs only the
 *  rule's figures. */
export function zonesOptions(q: ExpectQuestion): Record<string, unknown>[] {
  const levels = q.level === '?' ? ['1', '2', '3', '4', '5', '6'] : [q.level];
  return levels.map((level) => ({
    level,
    'quit-after': q.quitAfter,
    exchange: q.exchange,
    'medals-in-hand': q.medalsInHand,
    start: q.running ? 'running' : 'fresh',
    max: 0,
  }));
}
