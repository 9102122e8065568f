// The WebAssembly core's module, as the page calls it (the binding's own types take over
// where they are built beside it).
export interface ZenokuCore {
  theory(json: string): string;
  estimate(json: string): string;
  days(json: string, onProgress?: (days: number) => void): string;
  daysPart(json: string, onProgress?: (days: number) => void): string;
  merge(json: string): string;
}

export default function createZenokuCore(options?: {
  locateFile?: (path: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
}): Promise<ZenokuCore>;
