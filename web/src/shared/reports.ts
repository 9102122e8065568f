// The JSON the core returns, as the command line writes it with --format json (only the keys
// the page reads).

export interface CoreError {
  error: string;
  /** The option the message is about, when it is about one ("games", "days", …). */
  field?: string;
}

export interface EstimateReport {
  posterior: number[];
  best_level: number;
  p_level_5_or_more: number;
  p_level_4_or_more: number;
  consistent: boolean;
  reliability: string;
}

export interface TheoryLevel {
  level: number;
  big_flag_one_in: number;
  reg_flag_one_in: number;
  bonus_flag_one_in: number;
  role_one_in: Record<string, number>;
  big_one_in: number;
  reg_one_in: number;
  payout_rate: number;
  big_net_medals: number;
  big_games: number;
  reg_net_medals: number;
  reg_games: number;
  since_bonus_mean: number;
  since_bonus_quantiles: { p10: number; p50: number; p90: number };
  stock_mean: number;
}

export type Quantiles = Record<'1' | '5' | '10' | '25' | '50' | '75' | '90' | '95' | '99', number>;

export interface FanPoint {
  game: number;
  q5: number;
  q25: number;
  q50: number;
  q75: number;
  q95: number;
}

export interface DaysReport {
  days: number;
  level: number | string;
  plays: number;
  seed: number;
  exchange: number;
  payout_mean: number;
  payout_se: number;
  payout_sd: number;
  p_yen_above_zero: number;
  p_yen_below_zero: number;
  medals_quantiles: Quantiles;
  yen_quantiles: Quantiles;
  histogram: { bin_width: number; first: number; counts: number[] };
  fan: FanPoint[];
  big: { mean: number; one_in: number; quantiles: Quantiles };
  reg: { mean: number; one_in: number; quantiles: Quantiles };
}

export const quantileKeys = ['1', '5', '10', '25', '50', '75', '90', '95', '99'] as const;

/** The core's answer: its report, or the message of the input it refused. */
export function parseCoreAnswer<T>(text: string): { ok: true; report: T } | ({ ok: false } & CoreError) {
  const value = JSON.parse(text) as T | CoreError;
  if (value !== null && typeof value === 'object' && 'error' in value) {
    const e = value as CoreError;
    return { ok: false, error: e.error, field: e.field };
  }
  return { ok: true, report: value as T };
}
