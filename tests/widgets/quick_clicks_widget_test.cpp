/*
 * Sends quick clicks to the character table and the edit grid of a real window, and checks what a
 * pair of clicks does when it stays on one place or slips over a border. The fixture opens an 8 x
 * 8 font and turns cell and box numbers into points in a widget's own coordinates. The tests pass
 * those points to a Hand, then read the result from the editor state and the presenter, not from
 * painted pixels. On the table a pair on one cell marks a copy source; on the grid it counts as
 * one toggle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/char_table_widget.h"
#include "app/edit_grid_widget.h"
#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"
#include "hand.h"
#include "support/editor_fixture.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// Two points 4 pixels apart on either side of the border between places `from`
// and `to` of a widget, on the line between their centres: where two quick
// clicks of a hand that slips land.
std::pair<QPoint, QPoint> acrossTheBorder(const std::function<int(QPoint)>& placeAt, QRect from,
                                          QRect to) {
    // Walks from the centre of `from` to the first pixel that belongs to `to`. Nothing else ends
    // the walk, so `to` must lie straight along a row, a column or a diagonal; the callers pass
    // direct neighbours.
    const QPoint start = from.center();
    // Each coordinate is the sign of the distance: (1, 0) for a cell to the right, (0, -1) for one
    // above.
    const QPoint step((to.center().x() > start.x()) - (to.center().x() < start.x()),
                      (to.center().y() > start.y()) - (to.center().y() < start.y()));
    const int target = placeAt(to.center());
    QPoint point = start;
    while (placeAt(point) != target) point += step;
    // Walking right, with the first pixel of `to` at x = 20, the pair is x = 18 and x = 22.
    return {point - 2 * step, point + 2 * step};
}

struct QuickClicks : ::testing::Test {
    QuickClicks() {
        makeFont(program().editor, f.platform, "8 x 8", Vertical1);
        // A character takes 8 bytes here, one per column, with bit r for row r. Character 33
        // starts at byte 264 and gets rows 0 and 7; character 60 starts at byte 480 and gets rows
        // 2 to 5.
        for (int n = 0; n < 8; ++n) editor().font.image[8 * 33 + n] = 0x81;
        for (int n = 0; n < 8; ++n) editor().font.image[8 * 60 + n] = 0x3C;
        // The bytes went straight into the state, past the widgets, so the window is rendered to
        // take them up.
        f.window.render();
    }
    Program& program() { return f.program; }
    EditorState& editor() { return f.program.editor; }
    CharTableWidget* table() { return f.window.table(); }
    EditGridWidget* grid() { return f.window.grid(); }
    QPoint cell(int i) { return table()->cellRect(i).center(); }
    QPoint box(int row, int column) { return grid()->boxRect(boxIndex(row, column)).center(); }
    std::pair<QPoint, QPoint> betweenCells(int a, int b) {
        return acrossTheBorder([this](QPoint p) { return table()->cellAt(p); },
                               table()->cellRect(a), table()->cellRect(b));
    }
    std::pair<QPoint, QPoint> betweenBoxes(int a, int b) {
        return acrossTheBorder([this](QPoint p) { return grid()->boxAt(p); }, grid()->boxRect(a),
                               grid()->boxRect(b));
    }
    // The cells with the background of a copy source, in ascending order; empty when none is
    // marked.
    std::vector<int> blueCells() {
        std::vector<int> blue;
        for (int i = 0; i < kCharacterCount; ++i) {
            if (presentMainWindow(editor()).characterTable[i].background == kBlue)
                blue.push_back(i);
        }
        return blue;
    }

    WindowFixture f;
};

TEST_F(QuickClicks, OnNeighbouringCellsSelectTwiceAndStartNoCopy) {
    // The neighbours to the right, below and above; 33 holds a glyph, they none.
    for (int second : {34, 49, 17}) {
        SCOPED_TRACE(second);
        {
            // The round before ended with 60 selected, so each one starts again from cell 0.
            Hand hand(table());
            hand.click(cell(0));
        }
        // A copy of the whole font, so that a change to any character is noticed, not just one to
        // 60.
        const FontImage image = editor().font.image;
        const auto [first, next] = betweenCells(33, second);
        ASSERT_EQ(table()->cellAt(first), 33);
        ASSERT_EQ(table()->cellAt(next), second);
        {
            Hand hand(table());
            hand.twoQuickClicks(first, next);
        }
        EXPECT_EQ(editor().selected, second);
        EXPECT_EQ(presentMainWindow(editor()).characterTable[second].background, kRed);
        EXPECT_EQ(presentMainWindow(editor()).characterTable[33].background, kWhite);
        EXPECT_TRUE(blueCells().empty());
        EXPECT_FALSE(editor().grid.pixelState[boxIndex(0, 0)]);  // the grid shows `second`

        // The next click selects; it copies nothing over character 60.
        {
            Hand hand(table());
            hand.click(cell(60));
        }
        EXPECT_TRUE(editor().font.image == image) << "a character was overwritten";
        EXPECT_FALSE(presentMainWindow(editor()).characterTable[60].bold);
        EXPECT_EQ(editor().selected, 60);
    }
}

TEST_F(QuickClicks, OnOneCellMarkItAsTheCopySource) {
    struct Case {
        const char* what;
        std::vector<QPoint> quickClicks;  // each click quick after the one before
        // The cell expected to be marked after the clicks, or -1 for none.
        int source;
    };
    // A shaking hand: every click a pixel off the one before.
    const auto [by33, by34] = betweenCells(33, 34);
    // A pair counts only when both clicks hit one cell: 34, 33, 33 marks 33 through its last two
    // clicks. In the last case the third click lands on the source itself and takes the mark away.
    const Case cases[] = {
        {"a double-click", {cell(33), cell(33) + QPoint(1, 1)}, 33},
        {"a slip away, then a double-click", {cell(34), cell(33), cell(33) + QPoint(1, 0)}, 33},
        {"a slip over the border, then a double-click there",
         {by33, by34, by34 + QPoint(0, 1)},
         34},
        {"a double-click, then a third click: a click on the source",
         {cell(33), cell(33) + QPoint(1, 1), cell(33)},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Hand hand(table());
            hand.click(cell(0));
        }
        {
            Hand hand(table());
            for (QPoint point : c.quickClicks) hand.click(point);
        }
        const int selected = table()->cellAt(c.quickClicks.back());
        EXPECT_EQ(blueCells(), c.source < 0 ? std::vector<int>{} : std::vector<int>{c.source});
        EXPECT_EQ(editor().selected, selected);
        // Character 33 has ink in row 0, 34 has none: the grid shows the selected one.
        EXPECT_EQ(editor().grid.pixelState[boxIndex(0, 0)], selected == 33);
        if (c.source < 0) continue;

        // The next click copies the source over the clicked character.
        const std::uint8_t sourceByte = editor().font.image[8 * c.source];
        {
            Hand hand(table());
            hand.click(cell(60));
        }
        // One byte is enough, as each of these characters holds one value in all 8 bytes. A copy
        // of 33 gives 0x81 and a copy of the blank 34 gives 0x00; both differ from the 0x3C that
        // was there.
        EXPECT_EQ(editor().font.image[8 * 60 + 4], sourceByte);
        EXPECT_TRUE(presentMainWindow(editor()).characterTable[60].bold);
        EXPECT_TRUE(blueCells().empty());
        // Undoes the copy and its mark, so that the next case sees only what its own copy does.
        for (int n = 0; n < 8; ++n) editor().font.image[8 * 60 + n] = 0x3C;
        editor().marks[60].changed = false;
    }
}

TEST_F(QuickClicks, OnNeighbouringBoxesToggleBoth) {
    struct Case {
        int first;
        int second;
    };
    // One pair goes right, one down and one left. No box occurs twice, so a single toggle leaves
    // ink in each.
    const Case cases[] = {
        {boxIndex(2, 2), boxIndex(2, 3)},
        {boxIndex(4, 5), boxIndex(5, 5)},
        {boxIndex(6, 1), boxIndex(6, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const auto [first, next] = betweenBoxes(c.first, c.second);
        ASSERT_EQ(grid()->boxAt(first), c.first);
        ASSERT_EQ(grid()->boxAt(next), c.second);
        Hand hand(grid());
        hand.twoQuickClicks(first, next);
        EXPECT_TRUE(editor().grid.pixelState[c.first]);
        EXPECT_TRUE(editor().grid.pixelState[c.second]);
        EXPECT_EQ(presentGrid(editor())[c.second].colour, kBlue);
    }
    // Byte c is column c of character 0. Boxes (2, 2) and (2, 3) give 1 << 2 = 0x04 in bytes 2 and
    // 3; (4, 5) and (5, 5) share byte 5 as 0x10 | 0x20 = 0x30; (6, 1) and (6, 0) give 0x40 in
    // bytes 1 and 0.
    EXPECT_EQ(editor().font.image[2], 0x04);
    EXPECT_EQ(editor().font.image[3], 0x04);
    EXPECT_EQ(editor().font.image[5], 0x30);
    EXPECT_EQ(editor().font.image[0], 0x40);
    EXPECT_EQ(editor().font.image[1], 0x40);
}

TEST_F(QuickClicks, OnOneBoxToggleOncePerDoubleClick) {
    struct Case {
        int clicks;
        bool inked;
    };
    // Two quick clicks are one double-click, one toggle; a third click is a click again.
    const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        // The grid and the font hold the pixels separately, so both are emptied; ink left by the
        // case before would reverse the expected result.
        editor().grid.pixelState.fill(false);
        editor().font.image.fill(0);
        Hand hand(grid());
        for (int n = 0; n < c.clicks; ++n) hand.click(box(3, 3) + QPoint(n % 2, 0));
        EXPECT_EQ(editor().grid.pixelState[boxIndex(3, 3)], c.inked);
        // Row 3 of column 3 is bit 3 of byte 3, hence 0x08.
        EXPECT_EQ(editor().font.image[3], c.inked ? 0x08 : 0x00);
    }
}

}  // namespace
}  // namespace tsl
