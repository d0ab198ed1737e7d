/*
 * Shifts glyphs by one pixel and checks the result first on bare bytes, then through the editor's
 * commands. The tests over all layouts encode a picture with bytesOf, move the picture itself in a
 * plain model, and expect edgeHasInk and moveGlyph to agree with it. A table of bytes written out
 * by hand checks the same two functions without bytesOf, so a mistake in that helper cannot hide
 * one in the shift. The command tests run on an EditorState and look at what a shift does around
 * the bytes: the change mark, the grid, the rollback copy and the selection.
 */
#include "editor/glyph_shift.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"
#include "support/editor_fixture.h"
#include "support/glyph_pictures.h"
#include "support/scripted_platform.h"

namespace tsl {
namespace {

constexpr ShiftDirection kDirections[] = {ShiftDirection::Up, ShiftDirection::Down,
                                          ShiftDirection::Left, ShiftDirection::Right};

// The return after the switch serves only a value that is none of the four enumerators. With no
// default label, a compiler can still warn when a new direction is left out of the switch.
const char* name(ShiftDirection d) {
    switch (d) {
        case ShiftDirection::Up: return "up";
        case ShiftDirection::Down: return "down";
        case ShiftDirection::Left: return "left";
        case ShiftDirection::Right: return "right";
    }
    return "";
}

// Applied twice it gives back the direction it was given, which the shift-and-restore test relies
// on.
ShiftDirection opposite(ShiftDirection d) {
    switch (d) {
        case ShiftDirection::Up: return ShiftDirection::Down;
        case ShiftDirection::Down: return ShiftDirection::Up;
        case ShiftDirection::Left: return ShiftDirection::Right;
        case ShiftDirection::Right: return ShiftDirection::Left;
    }
    return d;
}

// The picture moved by one pixel, the vacated line paper.
Picture2D moved(const Picture2D& picture, ShiftDirection d) {
    // Height and width come from the picture, and the width from its first row, so the picture
    // must have at least one row and all rows the same length.
    const int height = static_cast<int>(picture.size());
    const int width = static_cast<int>(picture[0].size());
    Picture2D result(height, std::vector<bool>(width));
    // Rows are counted downwards, so Up lowers the row number.
    const int dr = d == ShiftDirection::Up ? -1 : d == ShiftDirection::Down ? 1 : 0;
    const int dc = d == ShiftDirection::Left ? -1 : d == ShiftDirection::Right ? 1 : 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int r = row + dr;
            const int c = column + dc;
            // A pixel that would leave the cell is dropped here, not wrapped round. The real shift
            // refuses such a move, so the two can be compared only for pictures whose edge lines
            // are paper.
            if (r >= 0 && r < height && c >= 0 && c < width) result[r][c] = picture[row][column];
        }
    }
    return result;
}

class ShiftEveryFormat : public ::testing::TestWithParam<FormatAndScan> {};

// The byte moves, worked per scan, must move the picture and nothing else.
TEST_P(ShiftEveryFormat, MovesThePictureByOnePixelAndTheOppositeShiftRestoresIt) {
    const FormatAndScan c = GetParam();
    // The fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int trial = 0; trial < 20; ++trial) {
        const Picture2D picture = randomPicture(random, c.format, true);
        const std::vector<std::uint8_t> original = bytesOf(picture, c.format, c.scan);
        for (ShiftDirection d : kDirections) {
            // Each direction starts from the original bytes, so the moves do not add up.
            std::vector<std::uint8_t> glyph = original;
            ASSERT_FALSE(edgeHasInk(glyph, {c.format, c.scan}, d));
            moveGlyph(glyph, {c.format, c.scan}, d);
            ASSERT_EQ(glyph, bytesOf(moved(picture, d), c.format, c.scan)) << name(d);
            // The line just vacated is the edge for the way back, and it has to be paper or the
            // return shift would be refused.
            ASSERT_FALSE(edgeHasInk(glyph, {c.format, c.scan}, opposite(d)));
            moveGlyph(glyph, {c.format, c.scan}, opposite(d));
            ASSERT_EQ(glyph, original) << name(d) << " then back";
        }
    }
}

TEST_P(ShiftEveryFormat, InkOnEachEdgeLineIsSeenPixelByPixel) {
    const FormatAndScan c = GetParam();
    const int width = c.format.width;
    const int height = c.format.height;
    for (ShiftDirection d : kDirections) {
        // The edge for Up and Down is a row, so n runs over its columns; for Left and Right it is
        // a column, and n runs over the rows. In a 12 x 16 cell, Right with n = 3 gives row 3,
        // column 11.
        const bool alongRow = d == ShiftDirection::Up || d == ShiftDirection::Down;
        for (int n = 0; n < (alongRow ? width : height); ++n) {
            Picture2D picture(height, std::vector<bool>(width));
            const int row = d == ShiftDirection::Up     ? 0
                            : d == ShiftDirection::Down ? height - 1
                                                        : n;
            const int column = d == ShiftDirection::Left    ? 0
                               : d == ShiftDirection::Right ? width - 1
                                                            : n;
            picture[row][column] = true;
            const auto glyph = bytesOf(picture, c.format, c.scan);
            EXPECT_TRUE(edgeHasInk(glyph, {c.format, c.scan}, d)) << name(d) << " " << n;
            // A pixel one line inside the edge does not block the shift.
            Picture2D inside(height, std::vector<bool>(width));
            // The comparisons count as 0 or 1 and step one line inwards: Down turns row height - 1
            // into height - 2, and Left turns column 0 into 1.
            inside[row - (d == ShiftDirection::Down) + (d == ShiftDirection::Up)]
                  [column - (d == ShiftDirection::Right) + (d == ShiftDirection::Left)] = true;
            EXPECT_FALSE(edgeHasInk(bytesOf(inside, c.format, c.scan), {c.format, c.scan}, d));
        }
    }
}

// Characters 0 and 223 sit at the ends of the font; a shift must stay inside its own bytes.
TEST_P(ShiftEveryFormat, NeverTouchesTheNeighbouringCharacters) {
    const FormatAndScan c = GetParam();
    std::mt19937 random(11);
    for (int character : {0, 1, 222, 223}) {
        for (ShiftDirection d : kDirections) {
            ScriptedPlatform platform;
            EditorState state;
            makeFont(state, platform, c.format.text, c.scan);
            // Random bytes everywhere give the neighbours bits that could leak in or be carried
            // out; in a blank font a stray shift of zeros would go unseen.
            for (int i = 0; i < kFontImageSize; ++i)
                state.font.image[i] = static_cast<std::uint8_t>(random());
            // The glyph under test gets paper edges, so that no direction is blocked.
            const auto glyph = bytesOf(randomPicture(random, c.format, true), c.format, c.scan);
            std::copy(glyph.begin(), glyph.end(),
                      state.font.image.begin() + character * c.format.bytesPerChar);
            selectCharacter(state, character);
            // Taken after the selection, so that only what the shift itself writes can differ.
            const FontImage before = state.font.image;
            shiftGlyph(state, d);
            const int first = character * c.format.bytesPerChar;
            for (int i = 0; i < kFontImageSize; ++i) {
                if (i >= first && i < first + c.format.bytesPerChar) continue;
                ASSERT_EQ(state.font.image[i], before[i])
                    << "byte " << i << ", character " << character << " " << name(d);
            }
            // Without this a shift that did nothing would pass the loop above.
            EXPECT_NE(
                std::vector<std::uint8_t>(state.font.image.begin() + first,
                                          state.font.image.begin() + first + c.format.bytesPerChar),
                glyph)
                << name(d);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, ShiftEveryFormat, ::testing::ValuesIn(everyFormatAndScan()),
                         testName);

// One row of the table: a format and scan, the bytes before, the shifts in order, and the bytes
// after.
struct EdgeCase {
    const char* format;
    ScanMode scan;
    std::map<int, int> bytes;  // the character's non-zero bytes
    std::vector<ShiftDirection> shifts;
    std::map<int, int> expected;  // non-zero bytes afterwards; the same as `bytes` when blocked
};

TEST(ShiftKnownBytes, GiveTheBytesOfTheLayout) {
    using enum ShiftDirection;
    // In 16 x 16 Vertical1 a band of 8 rows takes 16 bytes, so byte 19 is column 3 of the second
    // band. Its bit 0 is row 8; moved up it becomes row 7, which is bit 7 of byte 3. Vertical2
    // counts the bits of a band from the bottom, so there a pixel leaves a band downwards from bit
    // 0 and enters the next at bit 7.
    const EdgeCase cases[] = {
        {"8 x 8", Vertical1, {{0, 0x02}}, {Up}, {{0, 0x01}}},
        {"8 x 8", Vertical1, {{0, 0x01}}, {Up}, {{0, 0x01}}},
        {"8 x 8", Vertical1, {{0, 0x01}}, {Down}, {{0, 0x02}}},
        {"16 x 16", Vertical1, {{19, 0x01}}, {Up}, {{3, 0x80}}},
        {"24 x 24", Vertical2, {{0, 0x01}}, {Down}, {{24, 0x80}}},
        {"24 x 24", Vertical2, {{0, 0x01}}, {Down, Down}, {{24, 0x40}}},
        {"24 x 24", Vertical2, {{29, 0x01}}, {Down}, {{53, 0x80}}},
        {"6 x 8",
         Vertical1,
         {{1, 0x3C}, {2, 0x42}, {3, 0x42}, {4, 0x3C}},
         {Left},
         {{0, 0x3C}, {1, 0x42}, {2, 0x42}, {3, 0x3C}}},
        {"6 x 8",
         Vertical1,
         {{0, 0x3C}, {1, 0x42}, {2, 0x42}, {3, 0x3C}},
         {Left},
         {{0, 0x3C}, {1, 0x42}, {2, 0x42}, {3, 0x3C}}},
        {"6 x 8",
         Vertical1,
         {{0, 0x3C}, {1, 0x42}, {2, 0x42}, {3, 0x3C}},
         {Right},
         {{1, 0x3C}, {2, 0x42}, {3, 0x42}, {4, 0x3C}}},
        {"8 x 8", Horizontal2, {{0, 0x01}}, {Left}, {{0, 0x01}}},
        {"8 x 8", Horizontal2, {{0, 0x01}}, {Right}, {{0, 0x02}}},
        {"24 x 24", Horizontal2, {{0, 0x80}}, {Right}, {{1, 0x01}}},
        {"24 x 24", Horizontal1, {{1, 0x80}}, {Left}, {{0, 0x01}}},
        {"16 x 16", Horizontal1, {{0, 0x12}, {1, 0x34}}, {Up}, {{0, 0x12}, {1, 0x34}}},
        {"16 x 16", Horizontal1, {{0, 0x12}, {1, 0x34}}, {Down}, {{2, 0x12}, {3, 0x34}}},
        // A carry across three bands, and across three bytes of a row.
        {"16 x 24", Vertical1, {{5, 0x80}, {21, 0x01}, {37, 0x01}}, {Up}, {{5, 0xC0}, {21, 0x80}}},
        {"24 x 16", Horizontal1, {{30, 0x01}, {31, 0x01}}, {Right}, {{31, 0x80}, {32, 0x80}}},
    };
    for (const EdgeCase& c : cases) {
        const CellFormat format = *cellFormatByText(c.format);
        std::vector<std::uint8_t> glyph(format.bytesPerChar);
        for (auto [index, value] : c.bytes) glyph[index] = static_cast<std::uint8_t>(value);
        for (ShiftDirection d : c.shifts) {
            // The edge is tested before each move, since moveGlyph is given only glyphs with
            // nothing to lose there. A blocked shift leaves the bytes as they were.
            if (!edgeHasInk(glyph, {format, c.scan}, d)) {
                moveGlyph(glyph, {format, c.scan}, d);
            }
        }
        // Bytes not listed are zero here, so a bit left behind fails the comparison too.
        std::vector<std::uint8_t> expected(format.bytesPerChar);
        for (auto [index, value] : c.expected) expected[index] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(glyph, expected)
            << c.format << " " << scanDisplayName(c.scan) << " " << name(c.shifts.front());
    }
}

// Starts each test with a new 8 x 8 Vertical1 font. Character n begins at byte 8 * n, each byte is
// a column, and bit 0 is the top row.
class ShiftCommand : public ::testing::Test {
  protected:
    void SetUp() override { makeFont(state, platform, "8 x 8", Vertical1); }
    Control cell(int n) const { return presentCell(state, n); }
    ScriptedPlatform platform;
    EditorState state;
};

TEST_F(ShiftCommand, InkOnTheEdgeChangesNothingAtAll) {
    // The corner pixel lies on both the top and the left edge, so it blocks both shifts below.
    state.font.image[8 * 40] = 0x01;  // row 0, column 0 of character 40
    selectCharacter(state, 40);
    const GridPicture grid = presentGrid(state);
    shiftGlyphUp(state);
    shiftGlyphLeft(state);
    EXPECT_EQ(state.font.image[8 * 40], 0x01);
    EXPECT_FALSE(closeAsks(state));
    EXPECT_FALSE(rollbackAsks(state));
    EXPECT_FALSE(cell(40).bold);
    EXPECT_EQ(cell(40).fontSize, 10);
    EXPECT_EQ(presentGrid(state), grid);
    EXPECT_TRUE(platform.asked.empty());
}

TEST_F(ShiftCommand, MovesMarksAndRedrawsTheGrid) {
    state.font.image[8 * 40] = 0x01;
    selectCharacter(state, 40);
    shiftGlyphDown(state);
    shiftGlyphRight(state);
    // Down turns 0x01 into 0x02 within column 0; Right then carries that byte to column 1, the
    // next one.
    EXPECT_EQ(state.font.image[8 * 40 + 1], 0x02);
    EXPECT_EQ(state.font.image[8 * 40], 0x00);
    EXPECT_TRUE(state.grid.pixelState[boxIndex(1, 1)]);
    EXPECT_FALSE(state.grid.pixelState[boxIndex(0, 0)]);
    EXPECT_EQ(presentGrid(state)[boxIndex(1, 1)].colour, kBlue);
    EXPECT_EQ(presentGrid(state)[boxIndex(0, 0)].colour, kWhite);
    EXPECT_TRUE(cell(40).bold);
    EXPECT_EQ(cell(40).fontSize, 12);
    EXPECT_EQ(cell(40).background, kRed);
    EXPECT_TRUE(closeAsks(state));
    EXPECT_TRUE(rollbackAsks(state));
}

TEST_F(ShiftCommand, AnEmptyCharacterStillCountsAsChanged) {
    selectCharacter(state, 120);
    // The mark is set by hand, to show that the shifts leave it alone.
    state.marks[120].bullet = true;
    for (ShiftDirection d : kDirections) shiftGlyph(state, d);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(state.font.image[8 * 120 + n], 0);
    EXPECT_TRUE(cell(120).bold);
    EXPECT_TRUE(closeAsks(state));
    EXPECT_TRUE(rollbackAsks(state));
    EXPECT_EQ(cell(120).text, kBulletMark);  // a shift never changes whether there is ink
}

TEST_F(ShiftCommand, LeavesTheRollbackCopyAndTheSelection) {
    // 0x18 is rows 3 and 4 of column 3. Up makes it 0x0C, rows 2 and 3, and Left puts it in column
    // 2.
    state.font.image[8 * 65 + 3] = 0x18;
    selectCharacter(state, 65);
    const auto copy = state.rollbackGlyph;
    shiftGlyphUp(state);
    shiftGlyphLeft(state);
    EXPECT_EQ(state.rollbackGlyph, copy);
    EXPECT_EQ(state.selected, 65);
    EXPECT_EQ(state.font.image[8 * 65 + 2], 0x0C);
}

}  // namespace
}  // namespace tsl
