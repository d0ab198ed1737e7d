/*
 * Drives the editor's main window through its state: most tests start an EditorState, run an
 * operation on it and check what presentMainWindow, presentGrid or a query function derives from
 * it. ScriptedPlatform supplies the answers to questions and records what was asked. Controls are
 * computed from the state, so a test that changes the state presents it again before looking.
 * Table cells are numbered by character code minus 32, so cell 33 is code 65, "A". After startup
 * the builds differ in cells 95 to 159, which are empty in Tsl252 and filled in Tsl250.
 */
#include "editor/main_window.h"

#include <gtest/gtest.h>

#include "editor/cell_look.h"
#include "editor/main_window_presenter.h"
#include "support/editor_fixture.h"
#include "support/scripted_platform.h"

namespace tsl {
namespace {

// The build is set before initMainWindow runs, so startup already sees the build whose table is
// being tested.
EditorState startedEditor(Build build, ScriptedPlatform& platform) {
    EditorState state;
    state.build = build;
    initMainWindow(state, platform);
    return state;
}

TEST(StartUp, TableTextsLooksAndLocks) {
    ScriptedPlatform platform;
    const EditorState state = startedEditor(Build::Tsl252, platform);
    const auto& cells = presentMainWindow(state).characterTable;
    EXPECT_EQ(cells[0].text, " ");
    EXPECT_EQ(cells[33].text, "A");
    EXPECT_EQ(cells[94].text, "~");
    // Cells 95 to 159 are codes 127 to 191, the stretch between "~" and the Cyrillic capitals,
    // which start at code 192 in Windows-1251.
    for (int i = 95; i <= 159; ++i) EXPECT_EQ(cells[i].text, "") << i;
    EXPECT_EQ(cells[160].text, "А");  // Cyrillic
    EXPECT_EQ(cells[223].text, "я");
    for (const Control& cell : cells) {
        EXPECT_EQ(cell.background, kWhite);
        EXPECT_EQ(cell.fontSize, 10);
        EXPECT_FALSE(cell.bold);
        EXPECT_TRUE(cell.locked);
    }
}

TEST(StartUp, EarlierBuildShowsEveryCharacter) {
    ScriptedPlatform platform;
    const EditorState state = startedEditor(Build::Tsl250, platform);
    EXPECT_EQ(presentMainWindow(state).characterTable[95].text, "\x7F");
    EXPECT_EQ(presentMainWindow(state).characterTable[149 - 32].text,
              kBulletMark);  // code 149 is the bullet itself
    // Code 168 is cell 136, inside the stretch that Tsl252 leaves empty.
    EXPECT_EQ(presentMainWindow(state).characterTable[0xA8 - 32].text, "Ё");
    EXPECT_EQ(presentMainWindow(state).characterTable[160].text, "А");
}

TEST(StartUp, OnlyCreateAndImportShown) {
    ScriptedPlatform platform;
    const EditorState state = startedEditor(Build::Tsl252, platform);
    // Kept as a named object because the loops below go through pointers to its controls.
    const MainWindowControls w = presentMainWindow(state);
    EXPECT_TRUE(w.commands.createFont.visible);
    EXPECT_TRUE(w.commands.importFont.visible);
    for (const Control* command : characterCommands(w.commands)) EXPECT_FALSE(command->visible);
    for (const Control* c :
         {&w.fontLabel, &w.negativeFontBox, &w.partialRangeBox, &w.lineFormat, &w.numberNotation,
          &w.firstCodeField, &w.lastCodeField, &w.rangeLabel, &w.rangeFromLabel, &w.rangeToLabel,
          &w.outputTitle, &w.numberNotationLabel, &w.lineFormatLabel}) {
        EXPECT_FALSE(c->visible);
    }
    EXPECT_FALSE(w.outputFrame.visible);
    EXPECT_FALSE(w.negativeFontBox.checked);
    // Hidden controls still carry their starting values; 32 to 255 is the code range of the
    // table's 224 cells.
    EXPECT_EQ(w.firstCodeField.text, "32");
    EXPECT_EQ(w.lastCodeField.text, "255");
    EXPECT_EQ(w.lineFormat.text, "Data code");
    EXPECT_EQ(w.numberNotation.text, "&hNN");
    EXPECT_EQ(w.tableTitle.text, "   Выбор символа");
    EXPECT_EQ(state.font.scan, NoFont);
    for (const GridBox& box : presentGrid(state)) EXPECT_FALSE(box.visible);
    EXPECT_TRUE(overlayOffered(state));
    EXPECT_FALSE(closeAsks(state));
    for (const Control& cell : w.characterTable) EXPECT_NE(cell.background, kBlue);
}

TEST(ClearFontImage, EmptiesImageAndBlankCellsOnly) {
    ScriptedPlatform platform;
    EditorState state = startedEditor(Build::Tsl252, platform);
    state.font.scan = Horizontal1;
    state.font.format.width = 16;
    // A non-zero pattern everywhere, so that a zero found afterwards can only come from the
    // clearing.
    state.font.image.fill(0x5A);
    state.grid.pixelState.fill(true);
    state.marks[100].bullet = true;
    state.marks[33].changed = true;
    state.stage = WindowStage::FontOpen;
    // Reset by hand so that overlayOffered below is not answered from a value left by startup.
    state.imageCleared = false;
    clearFontImage(state);
    // The bound is inclusive: kLargestFontBytes + 1 bytes become zero, and the byte after them
    // must keep its pattern. ASSERT stops at the first wrong byte instead of reporting thousands.
    for (int i = 0; i <= kLargestFontBytes; ++i) ASSERT_EQ(state.font.image[i], 0) << i;
    EXPECT_EQ(state.font.image[kLargestFontBytes + 1], 0x5A);
    const MainWindowControls shown = presentMainWindow(state);
    // Cell 100 is in the blank range, so its bullet is gone; cell 33 is outside it and keeps both
    // its letter and its changed look.
    EXPECT_EQ(shown.characterTable[100].text, "");
    EXPECT_EQ(shown.characterTable[33].text, "A");
    EXPECT_TRUE(shown.characterTable[33].bold);
    EXPECT_FALSE(shown.characterTable[33].locked);
    // Only the picture is emptied: the open font keeps its scan and its width.
    EXPECT_EQ(state.font.scan, Horizontal1);
    EXPECT_EQ(state.font.format.width, 16);
    EXPECT_TRUE(overlayOffered(state));
    EXPECT_EQ(std::count(state.grid.pixelState.begin(), state.grid.pixelState.end(), true), 0);
}

TEST(ClearFontImage, EarlierBuildKeepsBlankRangeTexts) {
    ScriptedPlatform platform;
    EditorState state = startedEditor(Build::Tsl250, platform);
    clearFontImage(state);
    // Both expressions give 159, the last cell before the Cyrillic capitals: 192 - 32 - 1 and 191
    // - 32.
    EXPECT_EQ(presentMainWindow(state).characterTable[0xC0 - 32 - 1].text,
              cellCharacterText(0xBF - 32));
    EXPECT_EQ(presentMainWindow(state).characterTable[100].text, cellCharacterText(100));
}

TEST(CloseQuestion, AskedOnlyWithUnsavedChanges) {
    ScriptedPlatform platform;
    EditorState state = startedEditor(Build::Tsl252, platform);
    // The result tells whether the close is held back: false lets the window close, true keeps it
    // open.
    EXPECT_FALSE(confirmMainWindowClose(state, platform, CloseReason::User));
    EXPECT_TRUE(platform.asked.empty());

    state.unsavedChanges = true;
    platform.answer(Answer::No);
    EXPECT_TRUE(confirmMainWindowClose(state, platform, CloseReason::User));
    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].text, "Несохраненные данные будут потеряны. Продолжить?");
    EXPECT_EQ(platform.asked[0].title, "Внимание!");
    EXPECT_EQ(platform.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(platform.asked[0].icon, Icon::Exclamation);
    // Answering No leaves the changes unsaved, so the next close has to ask again.
    EXPECT_TRUE(closeAsks(state));

    platform.answer(Answer::Yes);
    EXPECT_FALSE(confirmMainWindowClose(state, platform, CloseReason::User));
    EXPECT_FALSE(confirmMainWindowClose(state, platform, CloseReason::ProgramCode));
    // Two questions for four closes: the first had nothing to lose, and the ProgramCode close
    // after the Yes asked nothing.
    EXPECT_EQ(platform.asked.size(), 2u);
}

// The captions are compared to the last blank: none after "горизонтальный 1", two after
// "вертикальный 1", one after "вертикальный 2". Trimming them would break the match.
TEST(FontLabel, CaptionKeepsTrailingBlanks) {
    EXPECT_EQ(fontLabelCaption(16, 24, Horizontal1), "Шрифт 16 x 24 горизонтальный 1");
    EXPECT_EQ(fontLabelCaption(8, 8, Vertical1), "Шрифт 8 x 8 вертикальный 1  ");
    EXPECT_EQ(fontLabelCaption(6, 8, Vertical2), "Шрифт 6 x 8 вертикальный 2 ");
}

}  // namespace
}  // namespace tsl
