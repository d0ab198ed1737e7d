#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace tsl {

// Plays the user of the next modal window: a modal call does not return before the
// window closes, so the test acts from a timer inside the window's own event loop.
// A window the step leaves open is closed after a while, so a fault fails the test
// instead of hanging it.
inline void whenModalShows(std::function<void(QWidget*)> step) {
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal != nullptr && modal != before && modal->isVisible();
        if (!shown && !deadline.hasExpired()) return;
        timer->stop();
        timer->deleteLater();
        if (!shown) {
            ADD_FAILURE() << "no modal window was shown";
            return;
        }
        QPointer<QWidget> window(modal);
        step(modal);
        QTimer::singleShot(3000, modal, [window] {
            auto* dialog = qobject_cast<QDialog*>(window.data());
            if (dialog == nullptr || !dialog->isVisible()) return;
            ADD_FAILURE() << "the modal window was left open";
            dialog->done(QDialog::Rejected);
        });
    });
    timer->start(10);
}

// The window's buttons as the user reads them, left to right.
inline std::vector<QAbstractButton*> visibleButtons(QWidget* window) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) buttons.push_back(button);
    }
    std::sort(buttons.begin(), buttons.end(), [window](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(window, QPoint()).x() < b->mapTo(window, QPoint()).x();
    });
    return buttons;
}

// A button's text as shown, without the marker of its shortcut letter.
inline QString shownText(const QAbstractButton* button) {
    return button->text().remove(QLatin1Char('&'));
}

inline QAbstractButton* buttonLabelled(QWidget* window, const QString& text) {
    for (QAbstractButton* button : visibleButtons(window)) {
        if (shownText(button) == text) return button;
    }
    return nullptr;
}

}  // namespace tsl
