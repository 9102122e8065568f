// The charts of 分布, drawn with uPlot.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import type { DaysReport } from '../shared/reports';

function widthOf(box: HTMLElement): number {
  return Math.max(280, Math.min(720, box.clientWidth || 320));
}

function redraw(box: HTMLElement, make: (width: number) => uPlot): void {
  box.replaceChildren();
  make(widthOf(box));
}

/** 差枚の分布: one bar per bin of final medals, as a share of the days. */
export function drawHistogram(box: HTMLElement, r: DaysReport): void {
  const { bin_width: w, first, counts } = r.histogram;
  const total = counts.reduce((a, b) => a + b, 0) || 1;
  const xs = counts.map((_, i) => first + i * w + w / 2);
  const ys = counts.map((c) => (100 * c) / total);
  redraw(box, (width) =>
    new uPlot(
      {
        title: '差枚の分布（%）',
        width,
        height: 220,
        legend: { show: false },
        cursor: { show: false },
        scales: { x: { time: false } },
        axes: [{ label: '差枚' }, { size: 40 } ],
        series: [{}, { fill: 'rgba(47, 94, 168, 0.6)', stroke: '#2f5ea8', paths: uPlot.paths.bars!({ size: [1, Infinity] }) }],
      },
      [xs, ys],
      box,
    ),
  );
}

/** 差枚の推移: the 5–95 % and 25–75 % bands and the median over the day. */
export function drawFan(box: HTMLElement, r: DaysReport): void {
  const game = r.fan.map((p) => p.game);
  const q = (k: 'q5' | 'q25' | 'q50' | 'q75' | 'q95') => r.fan.map((p) => p[k]);
  const line = (label: string, stroke: string) => ({ label, stroke, width: 1 });
  redraw(box, (width) =>
    new uPlot(
      {
        title: '差枚の推移（5–95%・25–75%・中央値）',
        width,
        height: 240,
        legend: { show: false },
        cursor: { show: false },
        scales: { x: { time: false } },
        axes: [{ label: 'G数' }, { size: 64 }],
        series: [
          {},
          line('5%', '#9db4dc'),
          line('25%', '#5f86c7'),
          { label: '中央値', stroke: '#1f2a44', width: 2 },
          line('75%', '#5f86c7'),
          line('95%', '#9db4dc'),
        ],
        bands: [
          { series: [5, 1], fill: 'rgba(157, 180, 220, 0.3)' },
          { series: [4, 2], fill: 'rgba(95, 134, 199, 0.35)' },
        ],
      },
      [game, q('q5'), q('q25'), q('q50'), q('q75'), q('q95')],
      box,
    ),
  );
}
