// The page's side of the core: one worker for the quick answers, and a pool of workers, one
// per core of the device, for 分布.
import * as Comlink from 'comlink';
import type { CoreApi } from '../worker/core.worker';
import { parseCoreAnswer, type CoreError } from '../shared/reports';

function startWorker(): { worker: Worker; api: Comlink.Remote<CoreApi> } {
  const worker = new Worker(new URL('../worker/core.worker.ts', import.meta.url), { type: 'module' });
  return { worker, api: Comlink.wrap<CoreApi>(worker) };
}

let quick: Comlink.Remote<CoreApi> | undefined;

/** The worker that answers theory, estimate and expect. */
export function quickCore(): Comlink.Remote<CoreApi> {
  quick ??= startWorker().api;
  return quick;
}

let exact: Comlink.Remote<CoreApi> | undefined;

/** The worker of 期待値's exact figures and its 天井・ゾーン chart: a few tens of milliseconds
 *  each once the core's tables are filled, so they follow the typing. */
export function exactCore(): Comlink.Remote<CoreApi> {
  exact ??= startWorker().api;
  return exact;
}

let plays: Comlink.Remote<CoreApi> | undefined;

/** The worker that plays 期待値's path figures (P(勝ち), quantiles, a closing time) and searches
 *  the best ヤメ時, which take seconds on a phone: the exact figures never wait behind them. */
export function playCore(): Comlink.Remote<CoreApi> {
  plays ??= startWorker().api;
  return plays;
}

/** Fills the core's tables in both 期待値 workers, once: one after the other, so that a phone
 *  with few cores still answers 設定判別 meanwhile. */
let warmed = false;
export function warmExpect(): void {
  if (warmed) return;
  warmed = true;
  void exactCore()
    .warm()
    .then(() => playCore().warm());
}

/** Asks with the newest options only: while one question is out, later ones wait, and only the
 *  last of them is asked when it comes back. */
export function latestOnly<T>(call: (json: string) => Promise<T>, answer: (result: T, json: string) => void): (json: string) => void {
  let busy = false;
  let waiting: string | undefined;
  const go = (json: string): void => {
    busy = true;
    void call(json)
      .then((result) => answer(result, json), () => undefined)
      .finally(() => {
        busy = false;
        if (waiting !== undefined) {
          const next = waiting;
          waiting = undefined;
          go(next);
        }
      });
  };
  return (json) => {
    if (busy) waiting = json;
    else go(json);
  };
}

export type Answer<T> = { ok: true; report: T } | ({ ok: false } & CoreError);

export async function ask<T>(call: (core: Comlink.Remote<CoreApi>) => Promise<string>): Promise<Answer<T>> {
  return parseCoreAnswer<T>(await call(quickCore()));
}

/** Workers for one run of days; `stop` ends them where they are. */
export class DaysPool {
  private readonly workers: { worker: Worker; api: Comlink.Remote<CoreApi> }[] = [];

  /** `onFailure` hears of a worker that ended without answering (out of memory, a crash). */
  constructor(count: number, onFailure: () => void) {
    for (let i = 0; i < count; ++i) {
      const w = startWorker();
      w.worker.addEventListener('error', onFailure);
      this.workers.push(w);
    }
  }

  get size(): number {
    return this.workers.length;
  }

  api(i: number): Comlink.Remote<CoreApi> {
    return this.workers[i].api;
  }

  stop(): void {
    for (const w of this.workers) w.worker.terminate();
    this.workers.length = 0;
  }
}
