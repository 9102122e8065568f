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
  async zones(json: string): Promise<string> {
    return (await load()).zones(json);
  },
  /** Loads the core now, so the first answer does not wait for it. */
  async ready(): Promise<void> {
    await load();
  },
};

export type CoreApi = typeof api;
Comlink.expose(api);
