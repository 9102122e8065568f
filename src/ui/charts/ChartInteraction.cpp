/*
 * Adds mouse zoom, scroll and reset to a QCustomPlot by filtering the plot's events: a left drag
 * draws the plot's selection rectangle and zooms to it, a right drag scrolls, a right click
 * without a drag opens the context menu on release, and a left double click returns to the full
 * view. m_zoomed records whether the view has left what the FullView callback returns, so an owner
 * can refit an unzoomed chart. Animated range changes go through animateTo, which stops any
 * earlier animation before starting its own.
 */
#include "charts/ChartInteraction.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <cstdlib>
#include <utility>

namespace zenoku {

ChartInteraction::ChartInteraction(QCustomPlot* plot, FullView fullView)
    : QObject(plot), m_plot(plot), m_fullView(std::move(fullView)) {
    // The plot draws the rectangle; what a finished rectangle means is decided here.
    plot->setSelectionRectMode(QCP::srmCustom);
    // A plain black outline with no fill.
    plot->selectionRect()->setPen(QPen(Qt::black));
    plot->selectionRect()->setBrush(Qt::NoBrush);
    connect(plot->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent*) { onRectangleDone(rect); });
    // The filter sees the plot's mouse events before the plot does, so it can take them away from
    // it.
    plot->installEventFilter(this);
}

std::vector<QCPAxis*> ChartInteraction::axes() const {
    std::vector<QCPAxis*> visible;
    // Only visible axes zoom and scroll; hidden ones keep their ranges.
    for (QCPAxis* axis : m_plot->axisRect()->axes())
        if (axis->visible()) visible.push_back(axis);
    return visible;
}

bool ChartInteraction::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_plot) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // Stopping the animation lets the scroll start from the ranges as they stand.
            if (m_animation) m_animation->stop();
            m_scrolling = true;
            // m_scrollFrom moves with each step; m_rightPressAt stays, to measure the whole drag.
            m_scrollFrom = m_rightPressAt = mouse->position().toPoint();
            m_rightDragged = false;
            // Swallowed, so the plot starts no rectangle for a right press.
            return true;
        }
        // The plot would start its rectangle for any button anywhere; only a left press
        // inside the plotting area starts a zoom.
        return mouse->button() != Qt::LeftButton ||
               !m_plot->axisRect()->rect().contains(mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_scrolling) return false;
        const QPoint at = mouse->position().toPoint();
        const QPoint moved = at - m_rightPressAt;
        // Once the drag reaches kMinimumDrag on either axis, the release opens no menu, even if
        // the mouse comes back.
        if (std::abs(moved.x()) >= kMinimumDrag || std::abs(moved.y()) >= kMinimumDrag)
            m_rightDragged = true;
        // Only the step since the last move, so the ranges follow the mouse without drift.
        scrollBy(at - m_scrollFrom);
        m_scrollFrom = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && m_scrolling) {
            m_scrolling = false;
            if (!m_rightDragged) {
                // Lets this synthetic menu event through the ContextMenu case below.
                m_menuFromClick = true;
                QContextMenuEvent menu(QContextMenuEvent::Mouse, mouse->position().toPoint(),
                                       mouse->globalPosition().toPoint(), mouse->modifiers());
                // sendEvent delivers at once, so the flag can be cleared right after.
                QCoreApplication::sendEvent(m_plot, &menu);
                m_menuFromClick = false;
            }
            return true;
        }
        // Left releases go on to the plot, which finishes its rectangle.
        return false;
    }
    case QEvent::ContextMenu:
        // The toolkit asks on the right press; the menu waits for the release instead, so
        // that a right drag scrolls. The keyboard's menu key is let through.
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse &&
               !m_menuFromClick;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Animated, and it also clears the zoomed state.
            showFullView(true);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ChartInteraction::onRectangleDone(const QRect& rect) {
    // The rectangle runs from the press (top left corner) to the release (bottom right).
    const int dx = rect.right() - rect.left();
    const int dy = rect.bottom() - rect.top();
    // A click or a tiny drag is ignored.
    if (std::abs(dx) < kMinimumDrag && std::abs(dy) < kMinimumDrag) return;
    // A drag up and to the left of its start resets the view instead of zooming.
    if (dx < 0 && dy < 0) {
        showFullView(true);
        return;
    }
    // A rectangle too thin on one side would zoom one axis absurdly, so nothing happens.
    if (std::abs(dx) < kMinimumDrag || std::abs(dy) < kMinimumDrag) return;
    zoomTo(rect);
}

void ChartInteraction::zoomTo(const QRect& pixels) {
    const QRect area = m_plot->axisRect()->rect();
    // Normalised and clipped to the plotting area, so a drag past its edge zooms only to the edge.
    const QRect r = pixels.normalized().intersected(area);
    if (r.width() < 1 || r.height() < 1) return;
    std::vector<AxisRange> targets;
    for (QCPAxis* axis : axes()) {
        // Pixel y grows downward, so the bottom edge gives the lower value.
        QCPRange range =
            axis->orientation() == Qt::Horizontal
                ? QCPRange(axis->pixelToCoord(r.left()), axis->pixelToCoord(r.right()))
                : QCPRange(axis->pixelToCoord(r.bottom()), axis->pixelToCoord(r.top()));
        // Normalising keeps lower below upper, also on reversed axes.
        range.normalize();
        targets.push_back({axis, range});
    }
    m_zoomed = true;
    animateTo(targets);
}

void ChartInteraction::showFullView(bool animated) {
    const std::vector<AxisRange> targets = m_fullView();
    // Cleared before any animation, so a resize meanwhile sees the view as unzoomed.
    m_zoomed = false;
    if (animated) {
        animateTo(targets);
        return;
    }
    // Otherwise a running animation's later frames would overwrite these ranges.
    if (m_animation) m_animation->stop();
    for (const AxisRange& target : targets)
        target.axis->setRange(target.range);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void ChartInteraction::scrollBy(const QPoint& pixels) {
    const QRect area = m_plot->axisRect()->rect();
    for (QCPAxis* axis : axes()) {
        // Dragging right makes the difference negative and moves the range down, so the contents
        // follow the mouse; vertically the sign flips with the pixel direction.
        if (axis->orientation() == Qt::Horizontal)
            axis->moveRange(axis->pixelToCoord(area.left()) -
                            axis->pixelToCoord(area.left() + pixels.x()));
        else
            axis->moveRange(axis->pixelToCoord(area.top()) -
                            axis->pixelToCoord(area.top() + pixels.y()));
    }
    // A scrolled view counts as zoomed, so owners do not refit it.
    m_zoomed = true;
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

bool ChartInteraction::isAnimating() const {
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ChartInteraction::animateTo(const std::vector<AxisRange>& targets) {
    if (m_animation) m_animation->stop();
    // A duration of zero or less jumps straight to the targets.
    if (m_animationMs <= 0) {
        for (const AxisRange& target : targets)
            target.axis->setRange(target.range);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    std::vector<AxisRange> from;
    // The starting ranges are taken now, after the earlier animation has stopped.
    for (const AxisRange& target : targets)
        from.push_back({target.axis, target.axis->range()});

    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(m_animationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, from, targets](const QVariant& value) {
                // Example: from 0..100 to 20..60, t = 0.5 gives 10..80; OutCubic makes t move fast
                // first, then slowly.
                const double t = value.toDouble();
                for (std::size_t k = 0; k < targets.size(); ++k) {
                    const QCPRange& a = from[k].range;
                    const QCPRange& b = targets[k].range;
                    targets[k].axis->setRange(a.lower + (b.lower - a.lower) * t,
                                              a.upper + (b.upper - a.upper) * t);
                }
                m_plot->replot(QCustomPlot::rpQueuedReplot);
            });
    // A stopped animation (a new gesture) leaves the ranges where they are.
    connect(animation, &QVariantAnimation::finished, this, [this, targets] {
        // The last step sets the targets exactly, free of rounding in the interpolation.
        for (const AxisRange& target : targets)
            target.axis->setRange(target.range);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    });
    m_animation = animation;
    // The animation deletes itself once it is stopped or finished.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace zenoku
