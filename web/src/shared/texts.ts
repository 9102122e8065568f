// Every text the page shows that the core does not write.

export const texts = {
  appTitle: 'ゼノクsim',
  empty: (label: string) => `${label}を入れてください。`,
  notNumber: (label: string) => `${label}は、数字で入れてください。`,
  negative: (label: string) => `${label}は、0以上にしてください。`,
  tooSmall: (label: string, min: number) => `${label}は、${min}以上にしてください。`,
  tooLarge: (label: string, max: number) => `${label}は、${max.toLocaleString('ja-JP')}以下にしてください。`,
  releasesAboveGames: 'BIGとREGの合計は、ゲーム数以下にしてください。',
  gapsCount: (gaps: number, bonuses: number) =>
    `ボーナス履歴は${gaps}件です。BIGとREGの合計（${bonuses}回）と同じ件数にしてください。`,
  priorAllZero: '事前分布の重みは、どれか1つを0より大きくしてください。',
  exchangeInvalid: '交換率は、100円あたりのメダル数を0より大きい数（5.6など）で入れてください。',
  seedInvalid: 'シードは、0～4294967295の整数にしてください。',
  estimateInconsistent:
    '事前分布で重みのあるどの設定でも、この数字は出ません。棒は事前分布のままです。',
  coreError: (message: string) => `計算できませんでした: ${message}`,
  coreFailed: 'エラーにより計算できませんでした。',
  daysRunning: '分布を計算中・・・',
  daysDone: '分布の計算完了',
  daysStopped: '中止しました。表示は前の結果のままです。',
  daysFailed: 'エラーにより中止しました。表示は前の結果のままです。',
  daysProgress: (done: number, total: number) =>
    `${done.toLocaleString('ja-JP')} / ${total.toLocaleString('ja-JP')}日`,
  expectPlaying: 'P(勝ち)と収支の分位点を計算中…',
  expectPlayingClosing: '期待値 計算中…',
  expectClosingPlayed: (closing: number) =>
    `閉店まで${closing.toLocaleString('ja-JP')}Gで打ち切るので、期待値・時給もプレイして求めた推定値です（±は標準誤差）。`,
  expectCashPlayed: '交換率が等価でなく現金で借りるので、期待値はプレイして求めた推定値です（±は標準誤差）。',
  expectUnavailable: 'この版のコアには期待値の計算がまだありません。',
  offlineReady: 'オフラインでも使えます。',
} as const;
