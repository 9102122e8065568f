// How figures are written on the page, as the window and the command line write them.

/** 0.7017 → "70.2%" (the estimate's percentages). */
export function percent1(p: number): string {
  return `${(100 * p).toFixed(1)}%`;
}

/** 0.61 → "61.00%" (the days report's shares). */
export function percent2(p: number): string {
  return `${(100 * p).toFixed(2)}%`;
}

/** 431.157 → "1/431.16". */
export function oneIn(x: number): string {
  return `1/${x.toFixed(2)}`;
}

/** -109080 → "-109,080円". */
export function yen(x: number): string {
  return `${Math.round(x).toLocaleString('ja-JP')}円`;
}

/** 1234.4 → "+1,234円", -560 → "-560円", -0.3 → "+0円": the 期待値 with its sign, rounded half
 *  away from zero as the window rounds it. */
export function signedYen(x: number): string {
  const v = Math.round(Math.abs(x));
  return `${x < 0 && v > 0 ? '-' : '+'}${v.toLocaleString('ja-JP')}円`;
}

/** 12345 → "12,345". */
export function whole(x: number): string {
  return Math.round(x).toLocaleString('ja-JP');
}
