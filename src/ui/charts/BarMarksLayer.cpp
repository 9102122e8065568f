#include "charts/BarMarksLayer.h"

#include "charts/ChartNumberText.h"
#include "charts/ChartStyle.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zenoku {

namespace {
constexpr int kPadding = 2; ///< between the text and the box's edge
constexpr int kGap = 3;     ///< between the box and the top of its bar
constexpr int kSpacing = 2; ///< at least between two boxes side by side
} // namespace

BarMarksLayer::BarMarksLayer(QCustomPlot* plot, QCPAxis* keyAxis, QCPAxis* valueAxis,
                             const std::vector<Bar>* bars)
    : QCPLayerable(plot), m_keyAxis(keyAxis), m_valueAxis(valueAxis), m_bars(bars),
      m_font(chartFont(ChartFont::Axis)) {}

int BarMarksLayer::markHeight() const {
    return QFontMetrics(m_font).height() + 2 * kPadding + kGap;
}

std::vector<BarMark> BarMarksLayer::marksInView() const {
    std::vector<BarMark> marks;
    const std::vector<Bar>& bars = *m_bars;
    if (bars.empty()) return marks;

    // Bars half outside the range still show their middle, so the search reaches half a bar
    // beyond it on either side.
    const QCPRange keys = m_keyAxis->range();
    const auto first = std::lower_bound(bars.begin(), bars.end(), keys.lower - 0.5,
                                        [](const Bar& b, double key) { return b.x < key; });
    const auto last = std::upper_bound(first, bars.end(), keys.upper + 0.5,
                                       [](double key, const Bar& b) { return key < b.x; });

    // The candidates: bars whose top is in sight (a bar whose top is out of sight has nothing
    // to label), at most one per pixel column, the tallest, since bars narrower than a pixel
    // cannot be told apart.
    struct Candidate {
        std::size_t bar;
        double centre, top;
    };
    std::vector<Candidate> candidates;
    const QCPRange values = m_valueAxis->range();
    long column = std::numeric_limits<long>::min();
    for (auto it = first; it != last; ++it) {
        if (!values.contains(it->y)) continue;
        const Candidate c{static_cast<std::size_t>(it - bars.begin()),
                          m_keyAxis->coordToPixel(it->x), m_valueAxis->coordToPixel(it->y)};
        const long at = std::lround(std::floor(c.centre));
        if (at == column && !candidates.empty()) {
            if (it->y > bars[candidates.back().bar].y) candidates.back() = c;
            continue;
        }
        column = at;
        candidates.push_back(c);
    }
    // The tallest bars are labelled first: their values are the ones a reader looks for, and
    // their marks stand highest, clear of the lower ones around them.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [&](const Candidate& a, const Candidate& b) { return bars[a.bar].y > bars[b.bar].y; });

    // Mark texts are digits and commas: their widest advances bound a box's width without
    // measuring every text.
    const QFontMetrics metrics(m_font);
    int digit = 0;
    for (QChar c : QStringLiteral("0123456789"))
        digit = std::max(digit, metrics.horizontalAdvance(c));
    const int comma = metrics.horizontalAdvance(u',');
    const int minus = metrics.horizontalAdvance(u'-');
    const int boxHeight = metrics.height() + 2 * kPadding;

    const QRect area = clipRect();
    std::vector<QRect> taken; // boxes drawn, grown by the spacing they keep from others
    for (const Candidate& c : candidates) {
        QString text = groupedNumberText(bars[c.bar].y);
        int width = 2 * kPadding;
        for (QChar ch : text)
            width += ch == u',' ? comma : ch == u'-' ? minus : digit;
        QRect box(static_cast<int>(std::lround(c.centre - width / 2.0)),
                  static_cast<int>(std::lround(c.top)) - kGap - boxHeight, width, boxHeight);
        if (box.width() > area.width()) continue;
        // A box at the edge of the area moves in, as long as it still stands over its bar.
        const int shift = std::clamp(0, area.left() - box.left(), area.right() - box.right());
        box.translate(shift, 0);
        if (!area.contains(box) || c.centre < box.left() || c.centre > box.right() + 1) continue;
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const QRect& t) { return t.intersects(box); }))
            continue;
        taken.push_back(box.adjusted(-kSpacing, -kSpacing, kSpacing, kSpacing));
        marks.push_back({c.bar, box, std::move(text)});
    }
    std::sort(marks.begin(), marks.end(),
              [](const BarMark& a, const BarMark& b) { return a.bar < b.bar; });
    return marks;
}

void BarMarksLayer::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

QRect BarMarksLayer::clipRect() const {
    return m_keyAxis->axisRect()->rect();
}

void BarMarksLayer::draw(QCPPainter* painter) {
    painter->setFont(m_font);
    for (const BarMark& mark : marksInView()) {
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::white);
        painter->drawRect(mark.box.adjusted(0, 0, -1, -1));
        painter->drawText(mark.box, Qt::AlignCenter, mark.text);
    }
}

} // namespace zenoku
