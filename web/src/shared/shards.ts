// How 分布 splits its days across workers: shard K of N plays the days d with
// d mod N = K - 1, as `days --shard K/N` does.

/** One shard per worker, no more shards than days, at least one. */
export function shardCount(workers: number, days: number): number {
  const n = Math.floor(workers);
  return Math.max(1, Math.min(Number.isFinite(n) && n > 0 ? n : 1, days));
}

/** The days shard K (1-based) of N plays out of `days`. */
export function shardDays(k: number, n: number, days: number): number {
  return Math.floor((days - k) / n) + 1;
}

/** The `shard` option of shard K of N. */
export function shardText(k: number, n: number): string {
  return `${k}/${n}`;
}
