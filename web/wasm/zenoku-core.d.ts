// Types of the WebAssembly core (dist/zenoku-core.js), copied beside it by the build.
// Every analysis takes its options as JSON text and returns the JSON text the command line
// prints with --format json, or an error object; see README.md for the options.

/** What an analysis returns instead of its report when it refuses the input. */
export interface CoreError {
  /** The message for the user, in Japanese where the input was the user's. */
  error: string;
  /** The option the message is about, when it is about one: "games", "big", "reg", "gaps",
   *  "prior", "running", "level", "plays", "days", "seed", "exchange", "start", "parts", "since",
   *  "quit-after", "closing", "medals-in-hand", "games-per-hour", "trials", "path-figures". */
  field?: string;
}

/** Told the days played so far (of the shard, for daysPart); its return value is ignored. */
export type DaysProgress = (daysDone: number) => void;

export interface ZenokuCore {
  /** Options { level?: "1".."6" } → `theory --format json`: an array, one object per level. */
  theory(options: string): string;
  /** Options { games, big, reg, gaps?: number[], prior?: string, running?: boolean } →
   *  `estimate … --format json`. */
  estimate(options: string): string;
  /** Options { level?: "1".."6" | "?", plays?, days, seed?, exchange?: string,
   *  start?: "fresh" | "kept" } →
   *  `days … --format json`. Runs to its end: call it in a Web Worker. */
  days(options: string, onProgress?: DaysProgress): string;
  /** As days, plus { shard?: "K/N" } → the part text `days --shard K/N --out PART` writes. */
  daysPart(options: string, onProgress?: DaysProgress): string;
  /** Options { parts: string[] } (the part texts of shards 1..N, any order) →
   *  `merge PART… --format json`, the report of the whole run. */
  merge(options: string): string;
  /** Options { since, start?: "running" | "fresh", level? | (prior?, games, big, reg, gaps?),
   *  "quit-after"?, closing?, exchange?, "medals-in-hand"?, "games-per-hour"?, trials? } →
   *  `expect … --format json`. With "path-figures": false (the command line has no such
   *  option) the played figures are left out (p_win and the quantiles null; off 等価 with cash
   *  the yen without the bought medals' loss): milliseconds instead of seconds. A closing time
   *  is played whatever it says. */
  expect(options: string): string;
  /** Options { level: "1".."6" | "all", start?, "quit-after"?, exchange?, "medals-in-hand"?,
   *  max? } → `zones … --format json`. `max` (0..512, default 512; not on the command line) is
   *  the largest X the best-X search tries: 0 leaves it out (best_quit_after 0), for a chart of
   *  the rule's figures alone. */
  zones(options: string): string;
  /** As zones, the page's chart's share of it, compact: an array of { level, target_from,
   *  ev_yen: number[] (every G from 0) }. */
  zoneCurves(options: string): string;
  /** Options { level: "1".."6" | "all", max?, start?, exchange?, "medals-in-hand"? } →
   *  `quit-curve … --format json`. */
  quitCurve(options: string): string;
  /** The general number text of the core (15 significant digits). */
  generalText(value: number): string;
  /** The fixed-2 number text of the core. */
  fixed2Text(value: number): string;
  /** A decimal text's double, correctly rounded; NaN when the text is no decimal number. */
  parseNumber(text: string): number;
}

export interface ZenokuCoreOptions {
  /** Where the .wasm is, for a bundler: (name) => the URL of dist/zenoku-core.wasm. */
  locateFile?: (path: string, prefix: string) => string;
  /** The .wasm's bytes, instead of fetching them (Node). */
  wasmBinary?: ArrayBuffer | Uint8Array;
}

/** Loads and instantiates the module. */
export default function createZenokuCore(options?: ZenokuCoreOptions): Promise<ZenokuCore>;
