// Reads a field as a number and says beside it what is wrong.
import { parsePositiveDecimal, parseWhole } from '../shared/digits';
import { texts } from '../shared/texts';
import type { NumberField } from './fields';

export function readWhole(field: NumberField, label: string, min: number, max: number): number | undefined {
  const p = parseWhole(field.input.value, min, max);
  if (p.ok) {
    field.say();
    return p.value;
  }
  const message = {
    empty: texts.empty(label),
    notNumber: texts.notNumber(label),
    negative: texts.negative(label),
    tooSmall: texts.tooSmall(label, min),
    tooLarge: texts.tooLarge(label, max),
  }[p.why];
  field.say(message);
  return undefined;
}

export function readExchange(field: NumberField): string | undefined {
  const p = parsePositiveDecimal(field.input.value);
  field.say(p.ok ? undefined : texts.exchangeInvalid);
  return p.ok ? p.text : undefined;
}
