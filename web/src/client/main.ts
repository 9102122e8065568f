// The page: four screens reached from the navigation, the service worker that keeps it
// usable offline.
import { registerSW } from 'virtual:pwa-register';
import { quickCore } from './core';
import { setUpDays } from './days';
import { setUpEstimate } from './estimate';
import { setUpExpect } from './expect';
import { setUpTheory } from './theory';
import './style.css';

const screens = ['estimate', 'expect', 'theory', 'days'] as const;
type Screen = (typeof screens)[number];

// The core loads while the screens are set up.
void quickCore().ready();

const sections = new Map<Screen, HTMLElement>(screens.map((s) => [s, document.getElementById(s)!]));
setUpEstimate(sections.get('estimate')!);
setUpExpect(sections.get('expect')!);
setUpTheory(sections.get('theory')!);
setUpDays(sections.get('days')!);

function screenOf(hash: string): Screen {
  const name = hash.replace(/^#/, '') as Screen;
  return screens.includes(name) ? name : 'estimate';
}

function show(): void {
  const current = screenOf(location.hash);
  for (const [name, section] of sections) section.hidden = name !== current;
  for (const a of document.querySelectorAll<HTMLAnchorElement>('nav a'))
    if (a.hash === `#${current}`) a.setAttribute('aria-current', 'page');
    else a.removeAttribute('aria-current');
  sections.get(current)!.dispatchEvent(new Event('show'));
}

window.addEventListener('hashchange', show);
show();
registerSW({ immediate: true });
