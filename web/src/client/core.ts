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

let charts: Comlink.Remote<CoreApi> | undefined;

/** A worker of its own for the 天井・ゾーン chart, which takes seconds: the figures do not
 *  wait behind it. */
export function chartCore(): Comlink.Remote<CoreApi> {
  charts ??= startWorker().api;
  return charts;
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
