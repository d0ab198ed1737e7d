/*
 * Runs the commands that act on a whole font, creating it, clearing it and switching its polarity,
 * and checks the state and the window built from it. The fixture's create runs the parameters
 * dialog through a script, and the window is never kept: presentMainWindow and presentGrid work it
 * out again from the state at each check. Several tests therefore copy the whole EditorState
 * beforehand and compare the two. What a command must leave alone is checked as closely as what it
 * changes.
 */
#include "editor/font_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"
#include "editor/pixel_editing.h"
#include "support/editor_fixture.h"

namespace tsl {
namespace {

// Counts visible boxes of whatever colour, which for an open font is width x height.
int countVisible(const GridPicture& picture) {
    return static_cast<int>(std::count_if(picture.begin(), picture.end(),
                                          [](const GridBox& box) { return box.visible; }));
}

TEST(CreateNewFont, EmptyFontOfTheChosenFormat) {
    EditorFixture f;
    // A leftover from an earlier font: at 48 bytes a character, byte 5000 lies in character 104 of
    // the new one, and creation must zero it.
    f.state.font.image[5000] = 0x77;
    f.create("16 x 24", Horizontal1);
    const EditorState& s = f.state;
    const MainWindowControls w = presentMainWindow(s);
    EXPECT_EQ(f.platform.parametersShown, 1);
    // The scan picked for this font is not remembered: the next dialog starts at Vertical1 again.
    EXPECT_TRUE(nextParametersDialog(f.state).scanOptions[Vertical1].checked);
    EXPECT_EQ(s.font.scan, Horizontal1);
    EXPECT_EQ(w.fontLabel.text, "Шрифт 16 x 24 горизонтальный 1");
    EXPECT_TRUE(w.fontLabel.visible);
    EXPECT_EQ(countVisible(presentGrid(s)), 16 * 24);
    // Row 23, column 15 is the last box of the cell and column 16 the first one outside it. The
    // margin takes columns 14 and 15 and rows 22 and 23.
    EXPECT_TRUE(presentGrid(s)[boxIndex(23, 15)].visible);
    EXPECT_FALSE(presentGrid(s)[boxIndex(0, 16)].visible);
    EXPECT_EQ(presentGrid(s)[boxIndex(0, 13)].colour, kWhite);
    EXPECT_EQ(presentGrid(s)[boxIndex(0, 14)].colour, kYellow);
    EXPECT_EQ(presentGrid(s)[boxIndex(22, 0)].colour, kYellow);
    EXPECT_EQ(s.font.image[5000], 0);
    // Character 0 is selected in a new font, so its cell alone is red.
    EXPECT_EQ(w.characterTable[0].background, kRed);
    for (int cell = 1; cell < kCharacterCount; ++cell) {
        ASSERT_EQ(w.characterTable[cell].background, kWhite) << cell;
        ASSERT_FALSE(w.characterTable[cell].locked) << cell;
    }
    // These cells have no text of their own, and an empty font gives them no bullet either.
    for (int cell = 95; cell <= 159; ++cell) ASSERT_EQ(w.characterTable[cell].text, "") << cell;
    for (const Control* command : characterCommands(w.commands)) EXPECT_TRUE(command->visible);
    EXPECT_TRUE(w.partialRangeBox.visible);
    EXPECT_FALSE(w.partialRangeBox.checked);
    EXPECT_EQ(s.selected, 0);
    EXPECT_FALSE(rollbackAsks(s));
    // The rollback copy is tied to the scan it was taken under, which for a new font is the scan
    // just chosen.
    EXPECT_EQ(s.rollbackScan, Horizontal1);
    EXPECT_FALSE(overlayOffered(s));
    EXPECT_TRUE(s.font.positive);
}

TEST(CreateNewFont, VerticalScanLabelsKeepTheirBlanks) {
    EditorFixture f;
    f.create("6 x 8", Vertical2);
    // The label ends in a blank after the vertical scan's number; the horizontal label has none.
    EXPECT_EQ(presentMainWindow(f.state).fontLabel.text, "Шрифт 6 x 8 вертикальный 2 ");
    EXPECT_EQ(countVisible(presentGrid(f.state)), 48);
}

TEST(CreateNewFont, OverUnsavedChangesStillAsksOnClosing) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    // One drawn character in the blank range, which shows a bullet, and one outside it, so that
    // both kinds of mark have to disappear.
    selectCharacter(f.state, 100);
    togglePixel(f.state, 0);
    selectCharacter(f.state, 33);
    togglePixel(f.state, 0);
    f.create("24 x 24", Horizontal2, true);
    // The offsets are those of the old 8-byte characters, 800 and 264. In the new font of 72 bytes
    // a character they fall in characters 11 and 3, so the old bytes would turn up as stray ink if
    // they were kept.
    EXPECT_EQ(f.state.font.image[100 * 8], 0);
    EXPECT_EQ(f.state.font.image[33 * 8], 0);
    EXPECT_EQ(presentMainWindow(f.state).characterTable[100].text, "");
    for (const Control& cell : presentMainWindow(f.state).characterTable) ASSERT_FALSE(cell.bold);
    EXPECT_EQ(presentMainWindow(f.state).characterTable[33].background, kWhite);
    EXPECT_EQ(presentMainWindow(f.state).characterTable[0].background, kRed);
    EXPECT_FALSE(f.state.font.positive);
    EXPECT_TRUE(presentMainWindow(f.state).negativeFontBox.checked);
    // With No as the answer the close goes ahead.
    f.platform.answer(Answer::No);
    EXPECT_TRUE(confirmMainWindowClose(f.state, f.platform, CloseReason::User));
}

TEST(CreateNewFont, CancelledChangesNothing) {
    EditorFixture f;
    f.create("16 x 16", Horizontal1);
    selectCharacter(f.state, 100);
    togglePixel(f.state, 0);
    // A copy, not a reference: the checks below need the state as it was before the dialog.
    const EditorState before = f.state;
    // The script changes both the format and the tick before it cancels, so either one leaking
    // into the font would show. The tick must not reach the next dialog either.
    f.platform.parametersScript.push_back([](FontParametersDialog& dialog) {
        pickFormat(dialog, "8 x 8");
        dialog.toggleNegativeChoice(true);
        dialog.cancelFontParameters();
    });
    createNewFont(f.state, f.platform);
    EXPECT_FALSE(nextParametersDialog(f.state).negativeBox.checked);
    EXPECT_EQ(f.state.font.image, before.font.image);
    EXPECT_EQ(f.state.font.format.width, 16);
    EXPECT_EQ(f.state.font.scan, Horizontal1);
    EXPECT_TRUE(f.state.font.positive);
    EXPECT_FALSE(presentMainWindow(f.state).negativeFontBox.checked);
    EXPECT_EQ(presentGrid(f.state), presentGrid(before));
    EXPECT_EQ(presentMainWindow(f.state).fontLabel.text, presentMainWindow(before).fontLabel.text);
    EXPECT_EQ(f.state.selected, 100);
    EXPECT_EQ(presentMainWindow(f.state).characterTable[100].text, kBulletMark);
    EXPECT_TRUE(presentMainWindow(f.state).characterTable[100].bold);
    EXPECT_EQ(presentMainWindow(f.state).characterTable[100].background, kRed);
}

TEST(ClearFont, EmptiesTheImageAndKeepsSelectionAndParameters) {
    EditorFixture f;
    f.create("12 x 16", Vertical2);
    selectCharacter(f.state, 65);
    togglePixel(f.state, boxIndex(3, 3));
    selectCharacter(f.state, 100);
    togglePixel(f.state, boxIndex(3, 3));
    // Selecting 65 again takes its rollback copy with the pixel already in it, so the copy
    // compared below is not empty.
    selectCharacter(f.state, 65);
    const auto rollback = f.state.rollbackGlyph;
    // Set by hand so that the checks after the clearing can show that the flag survives it.
    f.state.selectedChanged = true;
    f.platform.answer(Answer::Yes);
    clearFont(f.state, f.platform);
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.platform.asked[0].text, "Данные знакогенератора будут утеряны. Продолжить?");
    EXPECT_EQ(f.platform.asked[0].title, "Внимание!");
    EXPECT_EQ(f.platform.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(f.platform.asked[0].icon, Icon::Exclamation);
    // The bound is inclusive, so the byte at index kLargestFontBytes must be zero as well.
    for (int i = 0; i <= kLargestFontBytes; ++i) ASSERT_EQ(f.state.font.image[i], 0) << i;
    EXPECT_EQ(f.state.selected, 65);
    EXPECT_EQ(presentMainWindow(f.state).characterTable[65].background, kRed);
    EXPECT_FALSE(presentMainWindow(f.state).characterTable[65].bold);
    // Character 100 had a bullet from its pixel; with the font empty the cell is blank again.
    EXPECT_EQ(presentMainWindow(f.state).characterTable[100].text, "");
    EXPECT_EQ(presentGrid(f.state)[boxIndex(3, 3)].colour, kWhite);
    EXPECT_EQ(presentGrid(f.state)[boxIndex(15, 3)].colour, kYellow);
    EXPECT_EQ(countVisible(presentGrid(f.state)), 12 * 16);
    EXPECT_EQ(presentMainWindow(f.state).fontLabel.text, "Шрифт 12 x 16 вертикальный 2 ");
    EXPECT_EQ(f.state.font.scan, Vertical2);
    // Clearing leaves the rollback copy alone, so the selected character can still be brought back
    // after the rest of the font is gone.
    EXPECT_EQ(f.state.rollbackGlyph, rollback);
    EXPECT_TRUE(rollbackAsks(f.state));
    EXPECT_TRUE(closeAsks(f.state));
    // A cleared font still offers the overlay, which a newly created one does not.
    EXPECT_TRUE(overlayOffered(f.state));
}

TEST(ClearFont, AnsweredNoChangesNothing) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    // Character 0 is selected after creation, so the pixel goes to it without a selection.
    togglePixel(f.state, 0);
    const EditorState before = f.state;
    f.platform.answer(Answer::No);
    clearFont(f.state, f.platform);
    EXPECT_EQ(f.state.font.image, before.font.image);
    EXPECT_TRUE(presentMainWindow(f.state).characterTable[0].bold);
    EXPECT_EQ(presentGrid(f.state), presentGrid(before));
}

TEST(NegativeFontBox, OnlyThePolarityChanges) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    const EditorState before = f.state;
    // Polarity is a property of the font and not of its pixels: no byte is inverted, the grid
    // keeps its colours, and closing does not ask because of it.
    setNegativeFont(f.state, true);
    EXPECT_FALSE(f.state.font.positive);
    EXPECT_TRUE(presentMainWindow(f.state).negativeFontBox.checked);
    EXPECT_FALSE(closeAsks(f.state));
    EXPECT_EQ(presentGrid(f.state), presentGrid(before));
    EXPECT_EQ(f.state.font.image, before.font.image);
    setNegativeFont(f.state, false);
    EXPECT_TRUE(f.state.font.positive);
    EXPECT_FALSE(presentMainWindow(f.state).negativeFontBox.checked);
}

TEST(CreateNewFont, RollbackCopyIsTheEmptyCharacterZero) {
    EditorFixture f;
    // The filling shows how much of the copy is written. An 8 x 8 character has 8 bytes, so bytes
    // 0 to 7 become zero and byte 8 keeps 0xEE: what lies past the character's size is stale.
    f.state.rollbackGlyph.fill(0xEE);
    f.create("8 x 8", Vertical1);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(f.state.rollbackGlyph[n], 0) << n;
    EXPECT_EQ(f.state.rollbackGlyph[8], 0xEE);
    // An edit raises the question but must not reach the copy, or there would be nothing to go
    // back to.
    togglePixel(f.state, 0);
    EXPECT_TRUE(rollbackAsks(f.state));
    EXPECT_EQ(f.state.rollbackGlyph[0], 0);
}

}  // namespace
}  // namespace tsl
