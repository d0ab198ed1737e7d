#pragma once

#include <QWidget>

#include "editor/editor_state.h"

namespace tsl {

// The 576 boxes of the editing grid, painted from their state. Boxes are 192
// twips square at a pitch of 180 across and about 172 down, so neighbours share
// their borders.
class EditGridWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPitchX = 180.0 / 15.0;
    static constexpr double kPitchY = 172.0 / 15.0;
    static constexpr double kBoxSide = 192.0 / 15.0;

    explicit EditGridWidget(const EditorState& state, QWidget* parent = nullptr);

    int boxAt(QPoint point) const;
    QRect boxRect(int box) const;

signals:
    void boxClicked(int box);
    void boxMouseMove(int box, int keyState);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const EditorState& state_;
    int pressedBox_ = -1;
    bool releaseEndsDoubleClick_ = false;
};

// The key state of a mouse event: Shift 1, Ctrl 2, Alt 4.
int keyStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace tsl
