// The one place where typed text becomes a number: a Japanese keyboard types full-width
// digits, signs and points (０１２, －, ．), which read as their ASCII twins.

/** Full-width digits, minus signs, plus signs, points and commas, and spaces, as ASCII. */
export function normaliseDigits(text: string): string {
  return text
    .replace(/[０-９]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xff10 + 0x30))
    .replace(/[－ー−‐]/g, '-')
    .replace(/＋/g, '+')
    .replace(/[．。]/g, '.')
    .replace(/[，、]/g, ',')
    .replace(/[\s　]/g, '');
}

export type Parsed =
  | { ok: true; value: number }
  | { ok: false; why: 'empty' | 'notNumber' | 'negative' | 'tooSmall' | 'tooLarge' };

/** A whole number in [min, max] from typed text. */
export function parseWhole(text: string, min: number, max: number): Parsed {
  const t = normaliseDigits(text);
  if (t === '') return { ok: false, why: 'empty' };
  if (!/^[-+]?\d+$/.test(t)) return { ok: false, why: 'notNumber' };
  const value = Number(t);
  if (value < 0 && min >= 0) return { ok: false, why: 'negative' };
  if (value < min) return { ok: false, why: 'tooSmall' };
  if (value > max) return { ok: false, why: 'tooLarge' };
  return { ok: true, value };
}

/** A decimal number above 0 (a rate such as 5.6), kept as the text the core reads. */
export function parsePositiveDecimal(text: string): { ok: true; text: string } | { ok: false } {
  const t = normaliseDigits(text);
  if (!/^\d+(\.\d+)?$/.test(t) || !(Number(t) > 0)) return { ok: false };
  return { ok: true, text: t };
}
