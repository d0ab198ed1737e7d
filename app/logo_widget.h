#pragma once

#include <QWidget>

namespace tsl {

// The program's logo: a "T" of dot-matrix pixels over the program's name.
class LogoWidget : public QWidget {
  public:
    explicit LogoWidget(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tsl
