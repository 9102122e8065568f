// The call into the WebAssembly core, off the page's thread. Each function takes the command
// line's options as JSON and returns the JSON the command line prints.
import * as Comlink from 'comlink';
import createZenokuCore from '@core';
import wasmUrl from '@core-wasm?url';

type Core = Awaited<ReturnType<typeof createZenokuCore>>;
let core: Promise<Core> | undefined;

function load(): Promise<Core> {
  core ??= createZenokuCore({ locateFile: () => wasmUrl });
  return core;
}

/** Progress no more often than every 100 ms: each report is a message to the page. */
function throttled(report: (days: number) => void): (days: number) => void {
  let last = 0;
  return (days) => {
    const now = performance.now();
    if (now - last < 100) return;
    last = now;
    void report(days);
  };
}

const bestCache = new Map<string, number[]>();

/** The core's answer without `keys` (an error passes as it is). */
function slim(text: string, keys: string[]): string {
  const value = JSON.parse(text) as Record<string, unknown>;
  if ('error' in value) return text;
  for (const key of keys) delete value[key];
  return JSON.stringify(value);
}

const api = {
  async theory(json: string): Promise<string> {
    return (await load()).theory(json);
  },
  async estimate(json: string): Promise<string> {
    return (await load()).estimate(json);
  },
  async daysPart(json: string, onProgress: (days: number) => void): Promise<string> {
    return (await load()).daysPart(json, throttled(onProgress));
  },
  async merge(json: string): Promise<string> {
    return (await load()).merge(json);
  },
  /** Whether this build of the core has `name` (期待値 and its charts came later). */
  async has(name: string): Promise<boolean> {
    return typeof ((await load()) as unknown as Record<string, unknown>)[name] === 'function';
  },
  async expect(json: string): Promise<string> {
    return (await load()).expect(json);
  },
  /** expect with only the keys the screen shows: the release curves (a megabyte of text) stay
   *  here rather than cross to the page's thread. */
  async expectFigures(json: string): Promise<string> {
    return slim((await load()).expect(json), ['release_within', 'per_level']);
  },
  async zones(json: string): Promise<string> {
    return (await load()).zones(json);
  },
  /** zones as the chart draws it: per table its level, 狙い目 and the yen of every G. */
  async zoneCurves(json: string): Promise<string> {
    return (await load()).zoneCurves(json);
  },
  /** The best X at every G of one level and start (zones' best_quit_after, which depends on
   *  nothing else): searched once per worker. */
  async bestQuitAfter(level: string, start: string): Promise<number[] | undefined> {
    const key = `${level}/${start}`;
    let best = bestCache.get(key);
    if (!best) {
      const tables = JSON.parse((await load()).zones(JSON.stringify({ level, start }))) as unknown;
      if (!Array.isArray(tables)) return undefined;
      best = (tables[0] as { rows: { best_quit_after: number }[] }).rows.map((r) => r.best_quit_after);
      bestCache.set(key, best);
    }
    return best;
  },
  /** Fills the core's tables of every level (what the first 期待値 would otherwise wait for). */
  async warm(): Promise<void> {
    (await load()).expect(JSON.stringify({ since: 0, level: '1', 'path-figures': false }));
  },
  /** Loads the core now, so the first answer does not wait for it. */
  async ready(): Promise<void> {
    await load();
  },
};

export type CoreApi = typeof api;
Comlink.expose(api);
