/*
 * Paints the boxes of the grid from the editor state and reports clicks and pointer moves as box
 * numbers. Clicks go through ClickSequence, while moves carry the stroke read from the modifier
 * keys. The last point inside the cell and its stroke are kept between moves, so that boxes
 * skipped by a fast move can be reported too. The widget changes no editor state itself: it emits
 * signals, and reads the state when it paints or tests a box.
 */
#include "app/edit_grid_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"

namespace tsl {

Stroke strokeOf(Qt::KeyboardModifiers modifiers) {
    // Modifiers outside these three are ignored. Shift with Ctrl, or either with Alt, matches
    // neither test and gives None.
    const Qt::KeyboardModifiers keys =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == Qt::ShiftModifier) return Stroke::Ink;
    if (keys == Qt::ControlModifier) return Stroke::Erase;
    return Stroke::None;
}

EditGridWidget::EditGridWidget(const EditorState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("editGrid"));
    // Without tracking, Qt sends moves only while a button is held, and a stroke needs just a key.
    setMouseTracking(true);
    setFixedSize(kGeometry.size());
}

QRect EditGridWidget::boxRect(int box) const {
    return kGeometry.rect(box);
}

int EditGridWidget::boxAt(QPoint point) const {
    if (point.x() < 0 || point.y() < 0) return -1;
    // On a shared border the later box wins: x = 24, y = 12 gives column 2, row 1, so box
    // kGridSide + 2, although the box before it reaches to 24.8.
    const int column = static_cast<int>(point.x() / kPitchX);
    const int row = static_cast<int>(point.y() / kPitchY);
    if (column >= kGridSide || row >= kGridSide) return -1;
    return row * kGridSide + column;
}

std::vector<int> EditGridWidget::boxesBetween(QPoint from, QPoint to) const {
    const int first = boxAt(from);
    const int last = boxAt(to);
    // Half a pixel per step cannot step over a box: boxes are wider than a pixel.
    const int steps = 2 * std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    std::vector<int> passed;
    // Equal points give steps = 0 and no pass, so nothing is divided by zero. From (6, 5) to (42,
    // 5) there are 72 steps, and boxes 1 and 2 are returned without the ends 0 and 3.
    for (int step = 1; step < steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        const QPoint point(static_cast<int>(std::floor(from.x() + t * (to.x() - from.x()))),
                           static_cast<int>(std::floor(from.y() + t * (to.y() - from.y()))));
        const int box = boxAt(point);
        if (box < 0 || box == first || box == last) continue;
        if (!passed.empty() && passed.back() == box) continue;
        passed.push_back(box);
    }
    return passed;
}

void EditGridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const GridPicture picture = presentGrid(state_);
    for (int box = 0; box < kGridBoxes; ++box) {
        if (!picture[box].visible) continue;
        const Rgb colour = picture[box].colour;
        const QRect rect = boxRect(box);
        painter.fillRect(rect, QColor(colour.r, colour.g, colour.b));
        painter.setPen(QColor(96, 96, 96));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void EditGridWidget::mousePressEvent(QMouseEvent* event) {
    forgetStrokePoint();
    if (event->button() != Qt::LeftButton) return;
    // The second press of a double-click toggles nothing, and its release is no click.
    clicks_.press(boxAt(event->position().toPoint()), *event);
}

void EditGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    forgetStrokePoint();
    if (event->button() != Qt::LeftButton) return;
    const int box = boxAt(event->position().toPoint());
    if (!clicks_.release(box)) return;
    emit boxClicked(box);
}

// Qt delivers the second of two presses it takes for a double-click as this event
// instead of a press, also when they fall on two places: the press decides.
void EditGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void EditGridWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int box = boxAt(point);
    const Stroke stroke = strokeOf(event->modifiers());
    if (box < 0 || !boxInCell(state_, box)) {
        // A box outside the cell is still reported below, but no line may later be joined across
        // the gap.
        forgetStrokePoint();
        if (box >= 0) emit boxMouseMove(box, stroke);
        return;
    }
    // The passed boxes go out before the box under the pointer, in the order of the stroke;
    // strokePoint_ must still hold the former point here.
    if (strokePoint_ && stroke != Stroke::None && stroke == stroke_) {
        for (int passed : boxesBetween(*strokePoint_, point)) emit boxMouseMove(passed, stroke);
    }
    strokePoint_ = point;
    stroke_ = stroke;
    emit boxMouseMove(box, stroke);
}

void EditGridWidget::leaveEvent(QEvent* event) {
    forgetStrokePoint();
    QWidget::leaveEvent(event);
}

}  // namespace tsl
