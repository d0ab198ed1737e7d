#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/program.h"
#include "editor/main_window_presenter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace tsl {

class CharTableWidget;
class EditGridWidget;

// The main window: renders the program's state and passes each widget event
// to the program, then renders again.
class MainWindowView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 783;
    static constexpr int kClientHeight = 522;

    explicit MainWindowView(Program& program, QWidget* parent = nullptr);
    ~MainWindowView() override;

    // Puts the program in its start-up state, renders, centres and shows the window.
    void start();
    void render();

    Program& program() { return program_; }
    CharTableWidget* table() const { return table_; }
    EditGridWidget* grid() const { return grid_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWidgets();
    void buildCharacterTable(MainWindowControls& w);
    void buildEditGrid(MainWindowControls& w);
    void buildCommandButtons(CommandButtons& c);
    void addCommandButton(const char* name, QRect place, Control& control, Command command);
    void buildOutputGroup(MainWindowControls& w);
    void buildRangeFields(MainWindowControls& w);
    // What a range field's events run in the program.
    struct RangeFieldEvents {
        void (Program::*doubleClicked)();
        void (Program::*edited)(const std::string&);
    };
    void addRangeField(const char* name, int left, const Control& control, RangeFieldEvents events);
    void buildSeparators();
    void bind(QWidget* widget, const Control* control);
    // Runs an event of the program, then shows what it changed.
    void handle(const std::function<void()>& event);

    Program& program_;
    CharTableWidget* table_ = nullptr;
    EditGridWidget* grid_ = nullptr;
    // What the controls show, as the presenter last derived it.
    MainWindowControls shown_;
    std::vector<std::pair<QWidget*, const Control*>> bindings_;
    bool closing_ = false;
};

}  // namespace tsl
