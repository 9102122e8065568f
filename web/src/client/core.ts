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
