// The page: four screens reached from the navigation, the service worker that keeps it
// usable offline.
import { registerSW } from 'virtual:pwa-register';
import { quickCore, warmExpect } from './core';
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

// 期待値's workers fill the core's tables (a second or two on a phone) once the first figures
// are up and the page is idle, so that the screen answers at once when opened.
setTimeout(() => {
  if ('requestIdleCallback' in window) requestIdleCallback(warmExpect, { timeout: 3000 });
  else warmExpect();
}, 3000);
