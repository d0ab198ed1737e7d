/*
 * Compares what the main window displays behind a modal window with what the presenter derives
 * from the editor state at that moment. ModalWindow hooks into the scripted platform and takes two
 * texts per modal, one read from the widgets and one from the presenter. A command case queues its
 * answers, clicks a button and states how many modal windows to expect. If a command changes the
 * state and shows a modal without rendering in between, the two texts differ. The last test counts
 * the calls the real Qt platform makes before its modal windows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/char_table_widget.h"
#include "app/edit_grid_widget.h"
#include "app/qt_platform.h"
#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"
#include "hand.h"
#include "modal_driver.h"
#include "support/editor_fixture.h"
#include "support/font_files.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace tsl {
namespace {

const std::string kModelFolder = std::string(TESSALINE_BIN_DIR) + "/Model";

// Ties a button's object name to its member in CommandButtons, so that one table serves both the
// widgets and the presenter's output.
struct CommandButton {
    const char* name;
    Control CommandButtons::*control;
};
// WindowLook::buttons follows this order: entry n there belongs to kButtons[n].
const CommandButton kButtons[] = {
    {"createFont", &CommandButtons::createFont},
    {"importFont", &CommandButtons::importFont},
    {"erase", &CommandButtons::erase},
    {"clearFont", &CommandButtons::clearFont},
    {"saveFont", &CommandButtons::saveFont},
    {"shiftUp", &CommandButtons::shiftUp},
    {"convertScan", &CommandButtons::convertScan},
    {"rollback", &CommandButtons::rollback},
};

std::string colourName(QColor colour) {
    return colour.name().toStdString();
}

// What a window shows of the state the commands change: the font label, the
// commands offered, the negative box and the cells that are not white.
struct WindowLook {
    std::string label;
    std::vector<bool> buttons;
    std::string negativeBox;
    // An entry is the cell's number and its colour, such as 33 #ff0000.
    std::vector<std::string> cells;

    std::string text() const {
        std::ostringstream out;
        out << "label \"" << label << "\"; negative box " << negativeBox << "; commands";
        for (std::size_t n = 0; n < buttons.size(); ++n) {
            if (buttons[n]) out << " " << kButtons[n].name;
        }
        out << "; cells";
        for (const std::string& cell : cells) out << " " << cell;
        return out.str();
    }
};

// A hidden box reads the same whether ticked or not, since the tick cannot be seen.
std::string boxText(bool visible, bool checked) {
    return !visible ? "hidden" : checked ? "ticked" : "unticked";
}

WindowLook presented(const EditorState& editor) {
    const MainWindowControls w = presentMainWindow(editor);
    WindowLook look;
    // The text of a hidden label is dropped here and in shown(), or the two could differ over
    // something invisible.
    look.label = w.fontLabel.visible ? w.fontLabel.text : "(hidden)";
    for (const CommandButton& button : kButtons)
        look.buttons.push_back((w.commands.*button.control).visible);
    look.negativeBox = boxText(w.negativeFontBox.visible, w.negativeFontBox.checked);
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        const Rgb c = w.characterTable[cell].background;
        if (c == kWhite) continue;
        look.cells.push_back(std::to_string(cell) + " " + colourName(QColor(c.r, c.g, c.b)));
    }
    return look;
}

// Must fill the fields by the same rules as presented(), because the two looks are compared as
// text.
WindowLook shown(WindowFixture& f) {
    WindowLook look;
    auto* label = f.find<QLabel>("fontLabel");
    look.label = label->isVisible() ? fromQt(label->text()) : "(hidden)";
    for (const CommandButton& button : kButtons)
        look.buttons.push_back(f.find<QPushButton>(button.name)->isVisible());
    auto* negative = f.find<QCheckBox>("negativeFontBox");
    look.negativeBox = boxText(negative->isVisible(), negative->isChecked());
    CharTableWidget* table = f.window.table();
    // grab() paints the table into an image, so the colours come from the widget's own painting.
    const QImage picture = table->grab().toImage();
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        // A corner of the cell, away from its character.
        const QColor c = picture.pixelColor(table->cellRect(cell).topLeft() + QPoint(3, 3));
        if (c == Qt::white) continue;
        look.cells.push_back(std::to_string(cell) + " " + colourName(c));
    }
    return look;
}

// An 8 x 8 font with character 33 drawn and marked as the copy source, in the real
// window; at every modal window a command shows, the test takes what the window
// behind it shows and what the state then is.
struct ModalWindow : WindowFixture {
    ModalWindow() {
        platform.programDir = TESSALINE_BIN_DIR;
        makeFont(program.editor, platform, "8 x 8", Vertical1);
        for (int n = 0; n < 8; ++n) program.editor.font.image[8 * 33 + n] = 0x81;
        window.render();
        Hand hand(window.table());
        const QPoint cell = window.table()->cellRect(33).center();
        // Cell 33 is now selected and marked, which gives the commands a coloured cell to change.
        hand.twoQuickClicks(cell, cell + QPoint(1, 1));
        // Set last, so that the set-up takes no samples. Both texts are made on the spot, because
        // the state moves on once the modal closes. The lambda holds `this`, so the object must
        // not be copied or moved while in use.
        platform.whileModalShows = [this] {
            samples.push_back({shown(*this).text(), presented(program.editor).text()});
        };
    }
    // A failed ASSERT leaves this helper, not the test; the command then does not run, and the
    // test finds too few samples.
    void click(const char* name) {
        QPushButton* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::string fontFile() {
        const CellFormat format = *cellFormatByText("8 x 8");
        const std::string path = folder.file("font.fnt");
        writeFontFile(path, modelDrawnFont(kModelFolder, format, Vertical1), format, true,
                      FileRange::FullSet);
        return path;
    }

    struct Sample {
        std::string shown;
        std::string presented;
    };
    std::vector<Sample> samples;
    TempFolder folder;
};

void acceptFormat(FontParametersDialog& dialog, const char* format) {
    pickFormat(dialog, format);
    dialog.acceptFontParameters();
}

struct CommandCase {
    const char* name;
    // Queues the answers before it clicks, because the click runs the command through its modal
    // windows before it returns.
    std::function<void(ModalWindow&)> run;
    int modals;
};

// The conversion has to stay first: a test below runs it as kCommands[0].
const CommandCase kCommands[] = {
    {"conversion",
     [](ModalWindow& f) {
         f.platform.scanScript.push_back([](ScanDialog& dialog) {
             dialog.chooseOption(Horizontal1);
             dialog.accept();
         });
         f.click("convertScan");
     },
     2},
    {"create",
     [](ModalWindow& f) {
         f.platform.parametersScript.push_back(
             [](FontParametersDialog& dialog) { acceptFormat(dialog, "16 x 16"); });
         f.click("createFont");
     },
     1},
    {"clear",
     [](ModalWindow& f) {
         f.platform.answer(Answer::Yes);
         f.click("clearFont");
     },
     1},
    {"import",
     [](ModalWindow& f) {
         // The file dialog and the question answered Yes make two modal windows; after No, in the
         // next case, the parameters dialog is the third.
         f.platform.openPaths.push_back(f.fontFile());
         f.platform.answer(Answer::Yes);
         f.click("importFont");
     },
     2},
    {"import with the parameters by hand",
     [](ModalWindow& f) {
         f.platform.openPaths.push_back(f.fontFile());
         f.platform.answer(Answer::No);
         f.platform.parametersScript.push_back(
             [](FontParametersDialog& dialog) { acceptFormat(dialog, "8 x 8"); });
         f.click("importFont");
     },
     3},
    {"save",
     [](ModalWindow& f) {
         f.platform.savePaths.push_back(f.folder.file("saved.fnt"));
         f.click("saveFont");
     },
     1},
    {"save of a wrong range",
     [](ModalWindow& f) {
         QTest::mouseClick(f.find<QCheckBox>("partialRangeBox"), Qt::LeftButton);
         auto* first = f.find<QLineEdit>("firstCodeField");
         // 300 is above 255, the code of the last cell, so the command stops at a message and asks
         // for no file name.
         first->clear();
         QTest::keyClicks(first, "300");
         f.click("saveFont");
         EXPECT_TRUE(f.platform.saveRequests.empty());
     },
     1},
    {"erase",
     [](ModalWindow& f) {
         f.platform.answer(Answer::Yes);
         f.click("erase");
     },
     1},
    {"rollback",
     [](ModalWindow& f) {
         // Changes one pixel first, so that there is something to roll back.
         EditGridWidget* grid = f.window.grid();
         QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(boxIndex(3, 3)).center());
         f.platform.answer(Answer::Yes);
         f.click("rollback");
     },
     1},
};

// Behind every message box, file dialog and dialog a command shows stands the
// window as the command has left it at that moment.
TEST(WindowBehindAModal, ShowsWhatTheCommandHasDone) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        // A fresh window for each command, so that none starts from what another has left.
        ModalWindow f;
        c.run(f);
        // An answer left over would mean that a question the case expects was not asked.
        EXPECT_TRUE(f.platform.answers.empty());
        // Checked before the loop, which would compare nothing and pass if no sample had been
        // taken.
        ASSERT_EQ(f.samples.size(), static_cast<std::size_t>(c.modals));
        for (std::size_t n = 0; n < f.samples.size(); ++n) {
            EXPECT_EQ(f.samples[n].shown, f.samples[n].presented) << "modal window " << n + 1;
        }
    }
}

TEST(WindowBehindAModal, ShowsTheConvertedFontUnderTheConversionMessage) {
    ModalWindow f;
    kCommands[0].run(f);
    ASSERT_EQ(f.samples.size(), 2u);
    // The second sample belongs to the message; the first was taken behind the scan dialog. Cell
    // 33 was blue as the copy source, so red means that it is still selected but no longer marked.
    EXPECT_EQ(f.samples[1].shown,
              "label \"Шрифт 8 x 8 горизонтальный 1\"; negative box unticked; commands "
              "createFont importFont erase clearFont saveFont shiftUp convertScan rollback; "
              "cells 33 #ff0000");
}

// The desktop brings the window up to date once before each modal window it shows.
TEST(WindowBehindAModal, TheDesktopRendersOnceBeforeEachModal) {
    QtPlatform platform;
    int renders = 0;
    std::vector<int> rendersWhenShown;
    platform.setBeforeModal([&] { ++renders; });
    // Notes the count as the window appears and then closes it, since the call that opened it
    // waits for that. A window with neither button is rejected.
    const auto closeIt = [&](QWidget* window) {
        rendersWhenShown.push_back(renders);
        if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("okButton"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("Ok"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            qobject_cast<QDialog*>(window)->reject();
        }
    };
    // Armed again before each call, because the call blocks until its window is closed.
    whenModalShows(closeIt);
    platform.ask("Текст", Buttons::Ok, Icon::Information);
    const FileDialogRequest request{"Файл", {{"Все файлы(*.*)", "*.*"}}, ".", ""};
    whenModalShows(closeIt);
    platform.openFileDialog(request);
    whenModalShows(closeIt);
    platform.saveFileDialog(request);
    // The dialog gets a platform of its own, so that just showModal goes through the counted one.
    ScriptedPlatform pictures;
    ScanDialog scan(Font{*cellFormatByText("8 x 8"), Vertical1, true}, pictures);
    whenModalShows(closeIt);
    platform.showModal(scan);
    // The first window already sees a count of 1, so the call comes before it shows; a total of 4
    // means that none follows the last window.
    EXPECT_EQ(rendersWhenShown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(renders, 4);
}

}  // namespace
}  // namespace tsl
