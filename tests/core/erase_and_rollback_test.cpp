/*
 * Runs the erase and rollback commands on a 16 x 16 font and compares the font image, grid, table
 * cell and change flags before and after. The bytes a character has when it is selected are what a
 * rollback returns to, so tests write them into the image first and select afterwards. Answers to
 * the questions are queued on the scripted platform before the command runs, and the questions put
 * are read back from its asked list. Each test runs once for either build, because the two differ
 * in how they mark drawn characters in the blank cells.
 */
#include "editor/erase_and_rollback.h"

#include <gtest/gtest.h>

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/glyph_shift.h"
#include "editor/main_window_presenter.h"
#include "editor/scan_conversion.h"
#include "editor/scan_dialog.h"
#include "support/editor_fixture.h"
#include "support/glyph_pictures.h"
#include "support/scripted_platform.h"

namespace tsl {
namespace {

constexpr const char* kEraseQuestion = "Информация о символе будет удалена. Продолжить?";
constexpr const char* kRollbackQuestion =
    "Будет восстановлено исходное начертание символа. Продолжить?";

// What either command may change, to compare before and after.
struct Snapshot {
    // These are full copies, so a snapshot stays as it was while the commands go on changing the
    // state.
    FontImage image;
    EditGrid grid;
    GridPicture picture;
    Control cell;
    bool unsavedChanges;
    bool selectedChanged;
    // Of the grid only pixelState is compared directly; its look is covered by the picture. Of the
    // cell, the text, weight, size and background count, and a difference in another property of
    // the control goes unnoticed.
    bool operator==(const Snapshot& other) const {
        return image == other.image && grid.pixelState == other.grid.pixelState &&
               picture == other.picture && cell.text == other.cell.text &&
               cell.bold == other.cell.bold && cell.fontSize == other.cell.fontSize &&
               cell.background == other.cell.background && unsavedChanges == other.unsavedChanges &&
               selectedChanged == other.selectedChanged;
    }
};

class EraseAndRollBack : public ::testing::TestWithParam<Build> {
  protected:
    void SetUp() override {
        // The build is set before the font is made, so that everything after it runs under that
        // build's rules.
        state.build = GetParam();
        makeFont(state, platform, "16 x 16", Vertical1);
    }
    // Character `character` drawn with a few pixels, then selected.
    void selectDrawn(int character) {
        // A 16 x 16 character takes 32 bytes. The values come out as 0x11, 0x66, 0x44 and 0x33 for
        // n = 0, 5, 17 and 30; the factor stays between 1 and 7, so no byte is zero and none
        // overflows.
        const int first = character * 32;
        for (int n : {0, 5, 17, 30})
            state.font.image[first + n] = static_cast<std::uint8_t>(0x11 * (n % 7 + 1));
        // Bytes written straight into the image set no bullet, so it is set by hand where Tsl252
        // would show one. It has to be there before the selection, like the bytes.
        if (inBlankRange(character) && state.build == Build::Tsl252)
            state.marks[character].bullet = true;
        selectCharacter(state, character);
    }
    Snapshot snapshot() const {
        return {state.font.image,     state.grid,
                presentGrid(state),   presentCell(state, state.selected),
                state.unsavedChanges, state.selectedChanged};
    }
    Control selectedCell() const { return presentCell(state, state.selected); }

    ScriptedPlatform platform;
    EditorState state;
};

TEST_P(EraseAndRollBack, EraseAsksThenEmptiesTheCharacterAndTheGrid) {
    selectDrawn(33);
    const FontImage before = state.font.image;
    platform.answer(Answer::Yes);
    eraseGlyph(state, platform);

    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].text, kEraseQuestion);
    EXPECT_EQ(platform.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(platform.asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(platform.asked[0].title, "Внимание!");
    for (int i = 0; i < kFontImageSize; ++i) {
        // Character 33 owns bytes 1056 to 1087; every other byte must be as it was.
        const bool own = i >= 33 * 32 && i < 34 * 32;
        ASSERT_EQ(state.font.image[i], own ? 0 : before[i]) << i;
    }
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const int box = boxIndex(row, column);
            EXPECT_FALSE(state.grid.pixelState[box]);
            // The erased cell shows its plain colours again, with rows and columns 14 and 15 as
            // the yellow margin.
            EXPECT_EQ(presentGrid(state)[box].colour, row >= 14 || column >= 14 ? kYellow : kWhite);
        }
    }
    // The cell's text is its own character, 33 + 32 = 65 being the code of A. It lies outside the
    // blank range, so erasing leaves the text alone.
    EXPECT_EQ(selectedCell().text, "A");
    EXPECT_TRUE(selectedCell().bold);
    EXPECT_EQ(selectedCell().fontSize, 12);
    EXPECT_EQ(selectedCell().background, kRed);
    // An erase counts both as an unsaved change to the font and as a change to the selected
    // character that can be rolled back.
    EXPECT_TRUE(closeAsks(state));
    EXPECT_TRUE(rollbackAsks(state));
}

TEST_P(EraseAndRollBack, EraseOfAnEmptyCharacterStillMarksIt) {
    // Character 7 has no ink, so the erase alters no byte, yet the bold cell and both flags must
    // appear as for a drawn one.
    selectCharacter(state, 7);
    platform.answer(Answer::Yes);
    eraseGlyph(state, platform);
    EXPECT_EQ(platform.asked.size(), 1u);
    EXPECT_TRUE(selectedCell().bold);
    EXPECT_TRUE(closeAsks(state));
    EXPECT_TRUE(rollbackAsks(state));
}

TEST_P(EraseAndRollBack, EraseThenRollBackRestoresTheCharacterAndItsBullet) {
    const bool bullets = GetParam() == Build::Tsl252;
    // Of these, 100 lies in the blank range: in Tsl252 its text is the bullet, which the erase
    // removes and the rollback brings back. The others keep their own text throughout, as does 100
    // in Tsl250.
    for (int character : {0, 33, 100, 223}) {
        selectDrawn(character);
        const Snapshot selected = snapshot();
        const std::string ownText = selectedCell().text;
        platform.answer(Answer::Yes);
        eraseGlyph(state, platform);
        EXPECT_EQ(selectedCell().text, bullets && inBlankRange(character) ? "" : ownText)
            << character;

        platform.answer(Answer::Yes);
        rollBackGlyph(state, platform);
        EXPECT_EQ(platform.asked.back().text, kRollbackQuestion);
        EXPECT_EQ(platform.asked.back().icon, Icon::Exclamation);
        EXPECT_EQ(platform.asked.back().title, "Внимание!");
        // Everything must equal the moment of selection except the unsaved flag, which the erase
        // set and the rollback leaves. The next character in the loop therefore starts with that
        // flag already set.
        Snapshot restored = selected;
        restored.unsavedChanges = true;  // a rollback is no save
        EXPECT_TRUE(snapshot() == restored) << character;
        EXPECT_EQ(selectedCell().text, ownText) << character;
        EXPECT_FALSE(rollbackAsks(state));
    }
}

TEST_P(EraseAndRollBack, NoToEitherQuestionChangesNothing) {
    selectDrawn(100);
    platform.answer(Answer::No);
    Snapshot before = snapshot();
    eraseGlyph(state, platform);
    EXPECT_TRUE(snapshot() == before);

    // Without a change there would be nothing to roll back and no question to refuse. The shift
    // makes one, and the snapshot is taken again so that the shift itself is not seen as a
    // difference.
    shiftGlyphDown(state);
    before = snapshot();
    platform.answer(Answer::No);
    rollBackGlyph(state, platform);
    EXPECT_EQ(platform.asked.size(), 2u);
    EXPECT_TRUE(snapshot() == before);
}

TEST_P(EraseAndRollBack, RollBackWithNothingChangedAsksNothing) {
    selectDrawn(40);
    const Snapshot before = snapshot();
    // No answer is queued here because no question may come.
    rollBackGlyph(state, platform);
    EXPECT_TRUE(platform.asked.empty());
    EXPECT_TRUE(snapshot() == before);

    shiftGlyphRight(state);
    platform.answer(Answer::Yes);
    // The first rollback clears the changed flag, so the second returns without asking and the
    // count stays at one.
    rollBackGlyph(state, platform);
    rollBackGlyph(state, platform);  // already rolled back
    EXPECT_EQ(platform.asked.size(), 1u);
}

TEST_P(EraseAndRollBack, RollBackOfAnEmptyCharacterKeepsTheBullet) {
    selectCharacter(state, 120);
    // A pixel click in the grid: the bit, the bullet and the flags.
    state.font.image[120 * 32] = 0x01;
    if (state.build == Build::Tsl252) state.marks[120].bullet = true;
    // The text is read after the click, so in Tsl252 it is the bullet. The rollback returns the
    // byte to 0, but the cell must go on showing that bullet although the character is empty
    // again.
    const std::string text = selectedCell().text;
    state.unsavedChanges = state.selectedChanged = true;
    platform.answer(Answer::Yes);
    rollBackGlyph(state, platform);
    EXPECT_EQ(state.font.image[120 * 32], 0);
    EXPECT_FALSE(state.grid.pixelState[0]);
    EXPECT_EQ(selectedCell().text, text);
}

TEST_P(EraseAndRollBack, RollBackAfterAConversionBringsBackThePictureOfTheSelection) {
    for (const FormatAndScan& c : everyFormatAndScan()) {
        for (ScanMode target : kByteScans) {
            // Converting to the same scan would test nothing, and horizontal scans need a width of
            // whole bytes, which rules them out for widths such as 6 and 12.
            if (target == c.scan ||
                (target >= Horizontal1 && !takesHorizontalScans(c.format.width)))
                continue;
            // Each pair gets its own platform and state, so no queued answer, dialog script or
            // conversion carries over to the next.
            ScriptedPlatform p;
            EditorState s;
            s.build = GetParam();
            makeFont(s, p, c.format.text, c.scan);
            // Seeding with the target scan makes every run draw the same pictures, so a failure
            // can be repeated.
            std::mt19937 random(static_cast<unsigned>(target));
            const Picture2D picture = randomPicture(random, c.format, true);
            const auto bytes = bytesOf(picture, c.format, c.scan);
            std::copy(bytes.begin(), bytes.end(),
                      s.font.image.begin() + 150 * c.format.bytesPerChar);
            // The selection comes while the font still has its old scan, so the bytes kept for the
            // rollback are in the old layout. The shift then gives the rollback something to undo.
            selectCharacter(s, 150);
            shiftGlyphUp(s);
            // The script is run when convertScanMode shows its dialog; target is captured by
            // value.
            p.scanScript.push_back([target](ScanDialog& d) {
                d.chooseOption(target);
                d.accept();
            });
            convertScanMode(s, p);
            p.answer(Answer::Yes);
            rollBackGlyph(s, p);
            // The bytes are read under the new scan. Had the rollback copied back the old bytes
            // unconverted, they would decode to a different picture.
            const std::span<const std::uint8_t> glyph = selectedBytes(s);
            EXPECT_EQ(pictureOf(glyph, c.format, target), picture)
                << describe(c) << " to " << target;
            // Character 150 is in the blank range, so a drawn one shows the bullet in Tsl252 and
            // its own text in Tsl250.
            EXPECT_EQ(presentMainWindow(s).characterTable[150].text,
                      s.build == Build::Tsl252 ? kBulletMark : cellCharacterText(150));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, EraseAndRollBack,
                         ::testing::Values(Build::Tsl252, Build::Tsl250), [](const auto& info) {
                             // These become the last part of each test's name in place of the
                             // numbers 0 and 1; the test framework allows only letters, digits and
                             // underscores there.
                             return info.param == Build::Tsl252 ? "Tsl252" : "Tsl250";
                         });

}  // namespace
}  // namespace tsl
