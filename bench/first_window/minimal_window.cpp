// The smallest Qt Widgets window worth comparing the program's start with: a
// label and a button, nothing read, nothing computed.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("minimal window");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("label"));
    layout->addWidget(new QPushButton("button"));
    window.show();
    return application.exec();
}
