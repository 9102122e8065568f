// What each screen's inputs hold on a first visit: the window's and the command line's
// defaults.

export interface EstimateInputs {
  games: string;
  big: string;
  reg: string;
  running: boolean; // false: 朝一 (a fresh machine)
  prior: 'uniform' | 'typical' | 'event' | 'custom';
  weights: string[]; // six percentages, used with 'custom'
  gaps: string[]; // the bonus list, one gap per bonus
}

export interface DaysInputs {
  level: string; // "1".."6" or "?"
  plays: string;
  days: string;
  seed: string;
  exchange: string;
}

export interface ExpectInputs {
  counter: string;
  running: boolean;
  level: string; // "1".."6" or "?" (不明: from today's counts)
  quitAt: string;
  untilClose: string;
  exchange: string;
  medals: string; // 持ちメダル: medals in hand before any are bought
}

export const estimateDefaults: EstimateInputs = {
  games: '3000',
  big: '12',
  reg: '8',
  running: false,
  prior: 'uniform',
  weights: ['40', '25', '15', '10', '6', '4'],
  gaps: [],
};

export const daysDefaults: DaysInputs = {
  level: '1',
  plays: '8000',
  days: '10000',
  seed: '1',
  exchange: '5',
};

// As the command line's expect: a machine someone else left (稼働中).
export const expectDefaults: ExpectInputs = {
  counter: '0',
  running: true,
  level: '?',
  quitAt: '0',
  untilClose: '',
  exchange: '5',
  medals: '0',
};

/** The prior presets as the command line names them. */
export const priorNames = { uniform: '一様', typical: '通常営業', event: 'イベント', custom: 'カスタム' } as const;

/** Limits the command line holds too. */
export const limits = {
  games: 2_000_000_000,
  plays: 2_000_000_000,
  days: 10_000_000,
  seed: 4_294_967_295,
} as const;
