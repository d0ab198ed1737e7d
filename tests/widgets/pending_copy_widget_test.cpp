/*
 * Checks when a copy begun by double-clicking a character survives another command. The double
 * click turns the source blue and the next click on a cell writes the source's bytes there, unless
 * a command in between has repainted the table. Two tables of commands feed the two tests: those
 * that take effect must end the copy, and those given up must leave it pending. Each command first
 * queues its dialog scripts, paths and answers in the platform and then clicks the real button,
 * because the click runs the command at once.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "app/char_table_widget.h"
#include "editor/main_window_presenter.h"
#include "hand.h"
#include "support/editor_fixture.h"
#include "support/font_files.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// The fixture sets programDir to the parent of this folder, so the font drawn for the import and
// the program under test work from the same directory.
const std::string kModelFolder = std::string(TESSALINE_BIN_DIR) + "/Model";

// An 8 x 8 font with characters 33 and 60 drawn, in the real window.
struct PendingCopyWindow : WindowFixture {
    PendingCopyWindow() {
        platform.programDir = TESSALINE_BIN_DIR;
        makeFont(program.editor, platform, "8 x 8", Vertical1);
        // The two characters get different patterns, 0x81 and 0x3C, so that a copy of 33 over 60
        // shows in the bytes. Character 33 fills offsets 264 to 271.
        for (int n = 0; n < 8; ++n) editor().font.image[8 * 33 + n] = 0x81;
        for (int n = 0; n < 8; ++n) editor().font.image[8 * 60 + n] = 0x3C;
        window.render();
    }
    EditorState& editor() { return program.editor; }
    QPoint cell(int i) { return window.table()->cellRect(i).center(); }
    void click(int i) {
        Hand hand(window.table());
        hand.click(cell(i));
    }
    void doubleClick(int i) {
        Hand hand(window.table());
        // The second point is one pixel right of and below the first, so the double click does not
        // depend on a perfectly still mouse.
        hand.twoQuickClicks(cell(i), cell(i) + QPoint(1, 1));
    }
    void clickButton(const char* name) {
        QPushButton* button = find<QPushButton>(name);
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Imports a full 8 x 8 font the recogniser knows, answering its question.
    void importAnswering(Answer answer) {
        // The optional is dereferenced unchecked, so the text must name a format that
        // cellFormatByText knows.
        const CellFormat format = *cellFormatByText("8 x 8");
        const std::string path = folder.file("font.fnt");
        writeFontFile(path, modelDrawnFont(kModelFolder, format, Vertical1), format, true,
                      FileRange::FullSet);
        platform.openPaths.push_back(path);
        platform.answer(answer);
        clickButton("importFont");
    }
    // Colours come from the presenter's table, not from pixels, so the result follows the editor
    // state directly.
    std::vector<int> blueCells() {
        std::vector<int> blue;
        const MainWindowControls w = presentMainWindow(editor());
        for (int i = 0; i < kCharacterCount; ++i) {
            if (w.characterTable[i].background == kBlue) blue.push_back(i);
        }
        return blue;
    }
    std::vector<std::uint8_t> bytesOf(int character) {
        // The bytes are copied into a vector so that two characters compare by content.
        const auto glyph = characterBytes(editor(), character);
        return {glyph.begin(), glyph.end()};
    }

    TempFolder folder;
};

// One command run from start to finish, with everything its dialogs and questions will need.
struct CommandCase {
    const char* name;
    std::function<void(PendingCopyWindow&)> run;
};

const CommandCase kCommands[] = {
    {"create",
     [](PendingCopyWindow& f) {
         f.platform.parametersScript.push_back([](FontParametersDialog& dialog) {
             pickFormat(dialog, "8 x 8");
             dialog.acceptFontParameters();
         });
         f.clickButton("createFont");
     }},
    {"clear",
     [](PendingCopyWindow& f) {
         f.platform.answer(Answer::Yes);
         f.clickButton("clearFont");
     }},
    {"import", [](PendingCopyWindow& f) { f.importAnswering(Answer::Yes); }},
    {"conversion",
     [](PendingCopyWindow& f) {
         f.platform.scanScript.push_back([](ScanDialog& dialog) {
             // The fixture's font is made with Vertical1, so choosing Vertical2 is a real
             // conversion. Accepting the dialog with its option untouched is the case that changes
             // nothing.
             dialog.chooseOption(Vertical2);
             dialog.accept();
         });
         f.clickButton("convertScan");
     }},
    {"save",
     [](PendingCopyWindow& f) {
         f.platform.savePaths.push_back(f.folder.file("saved.fnt"));
         f.clickButton("saveFont");
     }},
};

// The command repaints the copy source white: a click after it selects, and
// copies nothing over the clicked character.
TEST(PendingCopy, EndsWithACommandThatRepaintsTheTable) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        PendingCopyWindow f;
        f.doubleClick(33);
        // Without a pending copy at this point the rest of the case would prove nothing.
        ASSERT_EQ(f.blueCells(), std::vector<int>{33});
        c.run(f);
        // An answer still in the queue would mean that the command never asked its question and so
        // took another path.
        ASSERT_TRUE(f.platform.answers.empty());
        ASSERT_TRUE(f.blueCells().empty());
        // The image is taken after the command, since creating, clearing, importing or converting
        // may change it; only the effect of the next click is measured.
        const FontImage image = f.editor().font.image;

        f.click(60);
        EXPECT_TRUE(f.editor().font.image == image) << "a character was overwritten";
        EXPECT_EQ(f.editor().selected, 60);
        const MainWindowControls w = presentMainWindow(f.editor());
        // Red and not bold is how a cell looks when it is merely selected; a copied character
        // turns bold, as the end of this loop checks.
        EXPECT_EQ(w.characterTable[60].background, kRed);
        EXPECT_FALSE(w.characterTable[60].bold);
        // A copy would make closeAsks true, so false here is further evidence that the click wrote
        // nothing.
        EXPECT_FALSE(closeAsks(f.editor()));
        EXPECT_FALSE(rollbackAsks(f.editor()));

        // A copy started afresh copies.
        f.doubleClick(33);
        EXPECT_EQ(f.blueCells(), std::vector<int>{33});
        f.click(61);
        EXPECT_EQ(f.bytesOf(61), f.bytesOf(33));
        // The bold mark and closeAsks show that the copy took place even where both characters
        // already held equal bytes.
        EXPECT_TRUE(presentMainWindow(f.editor()).characterTable[61].bold);
        EXPECT_TRUE(closeAsks(f.editor()));
    }
}

// Each entry stops at a different point: in the parameters dialog, at a question, or after a scan
// dialog accepted as it opened.
const CommandCase kGivenUpCommands[] = {
    {"create cancelled",
     [](PendingCopyWindow& f) {
         f.platform.parametersScript.push_back(
             [](FontParametersDialog& dialog) { dialog.cancelFontParameters(); });
         f.clickButton("createFont");
     }},
    {"clear answered No",
     [](PendingCopyWindow& f) {
         f.platform.answer(Answer::No);
         f.clickButton("clearFont");
     }},
    {"import cancelled at its question",
     [](PendingCopyWindow& f) { f.importAnswering(Answer::Cancel); }},
    {"conversion to the same scan",
     [](PendingCopyWindow& f) {
         f.platform.scanScript.push_back([](ScanDialog& dialog) { dialog.accept(); });
         f.clickButton("convertScan");
     }},
};

// A command that changes nothing leaves the source blue, and the copy pending.
TEST(PendingCopy, StaysWithACommandThatChangesNothing) {
    for (const CommandCase& c : kGivenUpCommands) {
        SCOPED_TRACE(c.name);
        PendingCopyWindow f;
        f.doubleClick(33);
        c.run(f);
        ASSERT_TRUE(f.platform.answers.empty());
        EXPECT_EQ(f.blueCells(), std::vector<int>{33});
        f.click(60);
        // Character 60 started as 0x3C in every row and must now hold the 0x81 rows of the source.
        EXPECT_EQ(f.bytesOf(60), f.bytesOf(33));
        EXPECT_TRUE(presentMainWindow(f.editor()).characterTable[60].bold);
    }
}

}  // namespace
}  // namespace tsl
