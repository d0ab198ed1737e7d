/*
 * Plays clicks and double-clicks on the character table and checks after them the font bytes, the
 * look of the cells and the rollback copy. One function, selectCharacter, handles a click in three
 * ways: it selects, it copies when a source is pending, or it cancels when the clicked cell is
 * that source. A double-click is played as selectCharacter and then markCopySource on the same
 * cell, so the click's effect comes first.
 */
#include "editor/character_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/edit_grid.h"
#include "editor/pixel_editing.h"
#include "support/editor_fixture.h"

namespace tsl {
namespace {

// An 8 x 8 font in the first vertical scan with a few characters drawn.
class CharacterTable : public ::testing::Test {
  protected:
    void SetUp() override {
        f.create("8 x 8", Vertical1);
        for (int n = 0; n < 8; ++n) {
            // Gives 0x11, 0x22 up to 0x88, a different value per column, so bytes copied in the
            // wrong order would not compare equal.
            bytesOf(kA)[n] = static_cast<std::uint8_t>(0x11 * (n + 1));
            bytesOf(kB)[n] = 0xF0;
        }
    }
    std::uint8_t* bytesOf(int character) { return &f.state.font.image[character * 8]; }
    std::vector<std::uint8_t> copyOf(int character) {
        return {bytesOf(character), bytesOf(character) + 8};
    }
    int inkedBoxes() const {
        const auto& s = f.state.grid.pixelState;
        return static_cast<int>(std::count(s.begin(), s.end(), true));
    }

    static constexpr int kA = 33;
    static constexpr int kB = 34;
    EditorFixture f;
};

TEST_F(CharacterTable, ClickSelectsTakesRollbackCopyAndDraws) {
    // Raised by hand, so the false rollbackAsks below shows that selecting a character resets it.
    f.state.selectedChanged = true;
    selectCharacter(f.state, kA);
    EXPECT_EQ(f.state.selected, kA);
    EXPECT_EQ(f.cell(0).background, kWhite);
    EXPECT_EQ(f.cell(kA).background, kRed);
    EXPECT_TRUE(std::equal(bytesOf(kA), bytesOf(kA) + 8, f.state.rollbackGlyph.begin()));
    EXPECT_EQ(f.state.rollbackScan, Vertical1);
    EXPECT_TRUE(f.state.grid.pixelState[boxIndex(0, 0)]);  // 11h: row 0 of column 0
    EXPECT_FALSE(f.state.grid.pixelState[boxIndex(1, 0)]);
    EXPECT_FALSE(rollbackAsks(f.state));
    EXPECT_FALSE(closeAsks(f.state));
}

TEST_F(CharacterTable, ClickOnTheSelectedCellRetakesRollbackCopy) {
    selectCharacter(f.state, kA);
    // 0x11 has bit 1 clear, so this sets it: byte 0 becomes 0x13, which the next click must take
    // into the rollback copy.
    togglePixel(f.state, boxIndex(1, 0));
    ASSERT_TRUE(rollbackAsks(f.state));
    selectCharacter(f.state, kA);
    EXPECT_EQ(f.cell(kA).background, kRed);
    EXPECT_EQ(f.state.rollbackGlyph[0], bytesOf(kA)[0]);
    EXPECT_FALSE(rollbackAsks(f.state));
}

TEST_F(CharacterTable, DoubleClickThenClickCopies) {
    const auto before = copyOf(kB);
    selectCharacter(f.state, kA);  // the click a double-click starts with
    markCopySource(f.state, kA);
    EXPECT_EQ(f.cell(kA).background, kBlue);
    selectCharacter(f.state, kB);
    EXPECT_EQ(copyOf(kB), copyOf(kA));
    // The rollback copy is taken before the target is overwritten, so a rollback can undo the
    // copying.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), f.state.rollbackGlyph.begin()));
    EXPECT_EQ(f.cell(kA).background, kWhite);
    EXPECT_FALSE(f.cell(kA).bold);
    EXPECT_EQ(f.cell(kB).background, kRed);
    EXPECT_TRUE(f.cell(kB).bold);
    EXPECT_EQ(f.cell(kB).fontSize, 12);
    EXPECT_TRUE(closeAsks(f.state));
    EXPECT_TRUE(rollbackAsks(f.state));
    EXPECT_FALSE(overlayOffered(f.state));
    EXPECT_TRUE(f.state.grid.pixelState[boxIndex(0, 0)]);
}

TEST_F(CharacterTable, ClickOnThePendingSourceCancels) {
    selectCharacter(f.state, kA);
    markCopySource(f.state, kA);
    togglePixel(f.state, boxIndex(3, 3));  // edits the source, the selected character
    const auto edited = copyOf(kA);
    selectCharacter(f.state, kA);
    EXPECT_EQ(copyOf(kA), edited);
    EXPECT_EQ(f.cell(kA).background, kRed);
    EXPECT_FALSE(rollbackAsks(f.state));
    // Column 3 went from 0x44 to 0x4C with the toggle, and the cancelling click stores the edited
    // value.
    EXPECT_EQ(f.state.rollbackGlyph[3], edited[3]);
}

TEST_F(CharacterTable, DoubleClickOnAnotherCellWhileSourcePendingCopiesThenMarks) {
    selectCharacter(f.state, kA);
    markCopySource(f.state, kA);
    selectCharacter(f.state, kB);
    // The click half has already copied kA and ended its pending state, so this makes kB the next
    // source.
    markCopySource(f.state, kB);
    EXPECT_EQ(copyOf(kB), copyOf(kA));
    EXPECT_TRUE(f.cell(kB).bold);
    EXPECT_EQ(f.cell(kA).background, kWhite);
    EXPECT_EQ(f.cell(kB).background, kBlue);
}

TEST_F(CharacterTable, SourceIsReadWhenTheCopyHappens) {
    selectCharacter(f.state, kA);
    markCopySource(f.state, kA);
    // Edited after the marking: the copy must carry 0x13 in byte 0, not the 0x11 that was there
    // when the source was marked.
    togglePixel(f.state, boxIndex(1, 0));
    const auto edited = copyOf(kA);
    selectCharacter(f.state, kB);
    EXPECT_EQ(copyOf(kB), edited);
}

TEST_F(CharacterTable, CopyingEmptyIntoBlankCellKeepsItsText) {
    const int empty = 40;
    const int blank = 100;
    // Written straight into the image, so the cell gets no bullet and its text is empty before the
    // copy too.
    bytesOf(blank)[0] = 0xFF;
    selectCharacter(f.state, empty);
    markCopySource(f.state, empty);
    selectCharacter(f.state, blank);
    EXPECT_EQ(bytesOf(blank)[0], 0);
    EXPECT_EQ(f.cell(blank).text, "");
    EXPECT_TRUE(f.cell(blank).bold);
    EXPECT_TRUE(closeAsks(f.state));
    EXPECT_EQ(inkedBoxes(), 0);
}

TEST(CharacterTableBeforeFont, LockedCellsIgnoreClicks) {
    EditorFixture f;
    selectCharacter(f.state, 33);
    markCopySource(f.state, 33);
    EXPECT_EQ(f.state.selected, 0);
    EXPECT_EQ(f.cell(33).background, kWhite);
}

}  // namespace
}  // namespace tsl
