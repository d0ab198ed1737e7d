#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "app/click_sequence.h"
#include "app/grid_geometry.h"
#include "editor/editor_state.h"
#include "editor/pixel_editing.h"

namespace tsl {

// The 576 boxes of the editing grid, painted from their state. Boxes are 12.8
// pixels square at a pitch of 12 across and about 11.5 down, so neighbours
// share their borders.
class EditGridWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kPitchX = 180.0 / 15.0;
    static constexpr double kPitchY = 172.0 / 15.0;
    static constexpr double kBoxSide = 192.0 / 15.0;
    static constexpr GridGeometry kGeometry{kGridSide, kGridSide, kPitchX, kPitchY, kBoxSide};

    explicit EditGridWidget(const EditorState& state, QWidget* parent = nullptr);

    int boxAt(QPoint point) const;
    QRect boxRect(int box) const;
    // The boxes a straight line from one point to another passes, in order, each
    // once, without the boxes of its two ends.
    std::vector<int> boxesBetween(QPoint from, QPoint to) const;

  signals:
    void boxClicked(int box);
    void boxMouseMove(int box, Stroke stroke);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Qt merges fast mouse moves, while a stroke must change every box it passes:
    // the boxes between two moves inside the cell with the same stroke keys are
    // moved over too. A new line starts after the pointer has left the cell, the
    // stroke has changed or a click.
    void forgetStrokePoint() { strokePoint_.reset(); }

    const EditorState& state_;
    std::optional<QPoint> strokePoint_;
    Stroke stroke_ = Stroke::None;
    ClickSequence clicks_;
};

// The stroke of a mouse move with these keys held.
Stroke strokeOf(Qt::KeyboardModifiers modifiers);

}  // namespace tsl
