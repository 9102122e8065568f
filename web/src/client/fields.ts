// Number fields with a visible label, thumb-sized − and + steppers and a message beside the
// field; and the screens' inputs kept on the device.
import { normaliseDigits } from '../shared/digits';

export interface NumberField {
  input: HTMLInputElement;
  /** Shows `message` beside the field (none: clears it). */
  say(message?: string): void;
}

/** Fills each `.field[data-field]` of `section` with a label, an input and its steppers. */
export function buildFields(section: HTMLElement, onChange: () => void): Map<string, NumberField> {
  const fields = new Map<string, NumberField>();
  for (const box of section.querySelectorAll<HTMLElement>('.field[data-field]')) {
    const name = box.dataset.field!;
    const id = `${section.id}-${name}`;
    const decimal = box.dataset.kind === 'decimal';
    const step = Number(box.dataset.step ?? '0');

    const label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = box.dataset.label!;
    const input = document.createElement('input');
    input.id = id;
    input.type = 'text';
    input.inputMode = decimal ? 'decimal' : 'numeric';
    input.autocomplete = 'off';
    input.enterKeyHint = 'done';
    const msg = document.createElement('p');
    msg.className = 'msg';
    msg.id = `${id}-msg`;
    msg.setAttribute('role', 'alert');
    input.setAttribute('aria-describedby', msg.id);

    const row = document.createElement('div');
    row.className = 'stepper';
    if (step > 0) {
      const stepper = (sign: -1 | 1, text: string) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = text;
        b.tabIndex = -1;
        b.setAttribute('aria-label', `${box.dataset.label!}を${step}${sign < 0 ? '減らす' : '増やす'}`);
        b.addEventListener('click', () => {
          const now = Number(normaliseDigits(input.value));
          const next = Math.max(0, (Number.isFinite(now) ? Math.trunc(now) : 0) + sign * step);
          input.value = String(next);
          onChange();
        });
        return b;
      };
      row.append(stepper(-1, '−'), input, stepper(1, '+'));
    } else {
      row.append(input);
    }
    box.append(label, row, msg);
    input.addEventListener('input', onChange);
    fields.set(name, {
      input,
      say(message) {
        msg.textContent = message ?? '';
        input.setAttribute('aria-invalid', message ? 'true' : 'false');
      },
    });
  }
  return fields;
}

/** The inputs of one screen, kept in localStorage under `zenoku-sim:<screen>`. */
export function loadInputs<T extends object>(screen: string, defaults: T): T {
  try {
    const stored = JSON.parse(localStorage.getItem(`zenoku-sim:${screen}`) ?? 'null') as Partial<T> | null;
    if (stored === null || typeof stored !== 'object') return structuredClone(defaults);
    const merged = structuredClone(defaults);
    for (const key of Object.keys(defaults) as (keyof T)[])
      if (key in stored && typeof stored[key] === typeof defaults[key]) merged[key] = stored[key] as T[keyof T];
    return merged;
  } catch {
    return structuredClone(defaults);
  }
}

export function saveInputs<T extends object>(screen: string, inputs: T): void {
  try {
    localStorage.setItem(`zenoku-sim:${screen}`, JSON.stringify(inputs));
  } catch {
    // A full or refused storage only means the inputs are not kept.
  }
}
