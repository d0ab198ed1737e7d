#pragma once

#include <QWidget>
#include <array>

#include "app/click_sequence.h"
#include "app/grid_geometry.h"
#include "editor/control.h"
#include "font/font_image.h"

namespace tsl {

// The 224 cells of the character table, painted from their state. A click is a
// press and a release on the same cell, a double-click two quick presses on the
// same cell (ClickSequence): a double-click gives one click, then one double-click.
class CharTableWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kPitchX = 320.0 / 15.0;
    static constexpr double kPitchY = 315.0 / 15.0;
    static constexpr double kCellSide = 340.0 / 15.0;
    static constexpr GridGeometry kGeometry{16, 14, kPitchX, kPitchY, kCellSide};

    using Cells = std::array<Control, kCharacterCount>;

    // Paints `cells`, which the window keeps up to date.
    explicit CharTableWidget(const Cells& cells, QWidget* parent = nullptr);

    // The cell under a point of the widget, or -1.
    int cellAt(QPoint point) const;
    QRect cellRect(int cell) const;

  signals:
    void cellClicked(int cell);
    void cellDoubleClicked(int cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    const Cells& cells_;
    ClickSequence clicks_;
};

}  // namespace tsl
