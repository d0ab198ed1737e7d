/*
 * Checks how an edit of one pixel travels from a grid box to the font's bytes, the character table
 * and the questions asked on close and rollback. Each test creates a font in an EditorFixture,
 * which leaves character 0 selected, then toggles or strokes a box and looks at what changed in
 * f.state. The grid takes its pixels from the image when a character is selected, so a test that
 * writes bytes directly has to select the character afterwards. A toggle flips the box whatever it
 * holds, while a stroke only moves it towards ink or blank.
 */
#include "editor/pixel_editing.h"

#include <gtest/gtest.h>

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "support/editor_fixture.h"

namespace tsl {
namespace {

constexpr int kSelected = 33;

// The byte counts from the character's first byte, and bit 0 is the lowest. Vertical scans stack
// bands of eight rows: row 17, column 4 of 16 x 24 is byte 2 * 16 + 4 = 36, bit 1, or bit 6 in
// Vertical2. Horizontal scans run along the rows: row 2, column 9 of 16 x 16 is byte 2 * 2 + 1 =
// 5, bit 6, or bit 1 in Horizontal2.
struct BitCase {
    const char* format;
    ScanMode scan;
    int row, column;
    int byte, bit;
};

// Every scan at the formats that take it; the selected character is not the
// first, so the byte counts from its offset.
TEST(TogglePixel, SetsTheBitOfTheActiveScan) {
    const BitCase cases[] = {
        {"8 x 8", Vertical1, 0, 3, 3, 0},      {"8 x 8", Vertical1, 7, 3, 3, 7},
        {"8 x 8", Vertical2, 0, 3, 3, 7},      {"8 x 8", Vertical2, 7, 3, 3, 0},
        {"8 x 8", Horizontal1, 0, 0, 0, 7},    {"8 x 8", Horizontal2, 7, 0, 7, 0},
        {"16 x 16", Horizontal1, 2, 9, 5, 6},  {"16 x 16", Horizontal2, 2, 9, 5, 1},
        {"16 x 24", Vertical1, 17, 4, 36, 1},  {"16 x 24", Vertical2, 17, 4, 36, 6},
        {"16 x 24", Vertical2, 10, 3, 19, 5},  {"24 x 24", Horizontal2, 2, 17, 8, 1},
        {"12 x 16", Vertical1, 15, 11, 23, 7}, {"6 x 8", Vertical2, 7, 5, 5, 0},
    };
    for (const BitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " scan " << c.scan << " row " << c.row
                                        << " column " << c.column);
        EditorFixture f;
        f.create(c.format, c.scan);
        const int bytes = f.state.font.format.bytesPerChar;
        // Neighbouring bits are set; only the pixel's own may change.
        for (int n = 0; n < bytes; ++n) f.state.font.image[kSelected * bytes + n] = 0x5A;
        std::uint8_t& byte = f.state.font.image[kSelected * bytes + c.byte];
        // With the other seven bits set, a toggle that hit a wrong bit would clear it, and the
        // byte could not reach 0xFF.
        byte = static_cast<std::uint8_t>(0xFF & ~(1u << c.bit));
        selectCharacter(f.state, kSelected);
        const int box = boxIndex(c.row, c.column);
        ASSERT_FALSE(f.state.grid.pixelState[box]);

        togglePixel(f.state, box);
        EXPECT_EQ(byte, 0xFF);
        EXPECT_TRUE(f.state.grid.pixelState[box]);
        togglePixel(f.state, box);
        EXPECT_EQ(byte, static_cast<std::uint8_t>(0xFF & ~(1u << c.bit)));
        // The modulo wraps from the last byte to the first, as after byte 23 of 12 x 16, so the
        // neighbour stays within the character.
        EXPECT_EQ(f.state.font.image[kSelected * bytes + (c.byte + 1) % bytes], 0x5A);
        // Two toggles have put the byte back, yet the marks of an edit stay: they follow the act,
        // not a difference in the bytes.
        EXPECT_TRUE(f.cell(kSelected).bold);
        EXPECT_TRUE(closeAsks(f.state));
        EXPECT_TRUE(rollbackAsks(f.state));
    }
}

TEST(TogglePixel, MarginBoxTurnsRedAndBack) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    // The last column of an 8 x 8 glyph is margin here: red when inked and yellow when cleared,
    // where an inked box at column 0 is blue.
    const int margin = boxIndex(0, 7);
    togglePixel(f.state, margin);
    EXPECT_EQ(presentGrid(f.state)[margin].colour, kRed);
    EXPECT_EQ(f.state.font.image[7], 0x01);
    togglePixel(f.state, margin);
    EXPECT_EQ(presentGrid(f.state)[margin].colour, kYellow);
    EXPECT_EQ(f.state.font.image[7], 0x00);
    togglePixel(f.state, boxIndex(0, 0));
    EXPECT_EQ(presentGrid(f.state)[boxIndex(0, 0)].colour, kBlue);
}

TEST(TogglePixel, HiddenBoxDoesNothing) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    togglePixel(f.state, boxIndex(0, 8));
    EXPECT_FALSE(f.state.grid.pixelState[boxIndex(0, 8)]);
    EXPECT_FALSE(closeAsks(f.state));
    EXPECT_FALSE(f.cell(0).bold);
}

TEST(TogglePixel, BlankRangeCellGetsTheBulletEvenWhenCleared) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    selectCharacter(f.state, 100);
    togglePixel(f.state, 0);
    // The second toggle returns the byte to 0, so the bullet that stays cannot depend on the
    // character having ink.
    togglePixel(f.state, 0);
    EXPECT_EQ(f.cell(100).text, kBulletMark);
    EXPECT_EQ(f.state.font.image[100 * 8], 0);
}

TEST(TogglePixel, EarlierBuildKeepsTheCellsCharacter) {
    EditorFixture f(Build::Tsl250);
    f.create("8 x 8", Vertical1);
    selectCharacter(f.state, 100);
    togglePixel(f.state, 0);
    EXPECT_EQ(f.cell(100).text, cellCharacterText(100));
    EXPECT_TRUE(f.cell(100).bold);
}

TEST(StrokePixel, InkInksEraseErasesNoStrokeNothing) {
    struct Case {
        Stroke stroke;
        bool startInk;
        bool endInk;
        bool changed;
    };
    const Case cases[] = {
        {Stroke::Ink, false, true, true},    {Stroke::Ink, true, true, false},
        {Stroke::Erase, true, false, true},  {Stroke::Erase, false, false, false},
        {Stroke::None, false, false, false}, {Stroke::None, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stroke " << static_cast<int>(c.stroke) << " ink " << c.startInk);
        EditorFixture f;
        f.create("16 x 16", Horizontal1);
        const int box = boxIndex(2, 9);
        if (c.startInk) {
            // Mask 0x40 in byte 5 is row 2, column 9. Selecting character 0 again brings the bit
            // into pixelState, without which the box would start blank.
            f.state.font.image[5] = 0x40;
            selectCharacter(f.state, 0);
        }
        strokePixel(f.state, box, c.stroke);
        EXPECT_EQ(f.state.grid.pixelState[box], c.endInk);
        EXPECT_EQ(f.state.font.image[5], c.endInk ? 0x40 : 0x00);
        // A stroke over a box that already is as it wants leaves no mark of an edit, unlike a pair
        // of toggles.
        EXPECT_EQ(closeAsks(f.state), c.changed);
        EXPECT_EQ(rollbackAsks(f.state), c.changed);
        EXPECT_EQ(f.cell(0).bold, c.changed);
    }
}

TEST(StrokePixel, PaintsNoBulletIntoBlankCells) {
    EditorFixture f;
    f.create("8 x 8", Vertical1);
    selectCharacter(f.state, 100);
    strokePixel(f.state, 0, Stroke::Ink);
    EXPECT_EQ(f.cell(100).text, "");
    EXPECT_TRUE(f.cell(100).bold);
    EXPECT_EQ(f.state.font.image[100 * 8], 0x01);
}

TEST(StrokePixel, HiddenBoxChangesNothing) {
    EditorFixture f;
    f.create("6 x 8", Vertical1);
    // Columns of a 6 x 8 glyph end at 5, so column 6 is the first hidden one.
    strokePixel(f.state, boxIndex(0, 6), Stroke::Ink);
    EXPECT_FALSE(f.state.grid.pixelState[boxIndex(0, 6)]);
    EXPECT_FALSE(closeAsks(f.state));
}

}  // namespace
}  // namespace tsl
