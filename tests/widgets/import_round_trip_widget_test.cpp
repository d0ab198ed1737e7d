/*
 * Creates a font, draws in it, saves it and imports the saved file again through the main window's
 * buttons, then compares the image bytes with a copy taken before the save. RoundTripWindow holds
 * the shared steps, and each one queues the platform's replies (dialog step, paths, answer) before
 * it clicks the button that uses them. Between save and import the tests change the editor on
 * purpose, so that a match can only come from the file. The three cases cover a positive font, a
 * negative one and a partial range laid over the current font.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/edit_grid_widget.h"
#include "editor/edit_grid.h"
#include "support/editor_fixture.h"
#include "support/font_files.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace tsl {
namespace {

const std::string kModelFolder = std::string(TESSALINE_BIN_DIR) + "/Model";

// The whole road in the real window: create, draw, save, import the saved file.
struct RoundTripWindow : WindowFixture {
    // Set before any button is clicked, so the program and kModelFolder start from the same
    // directory.
    RoundTripWindow() { platform.programDir = TESSALINE_BIN_DIR; }

    void click(const char* name) {
        QPushButton* button = find<QPushButton>(name);
        // These assertions leave only click(), not the test. The visibility check keeps the steps
        // to buttons a user could really press.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A font drawn from the model pictures, then a few more pixels by hand in character 0.
    void createAndDraw(const char* format, ScanMode scan) {
        // Works on the dialog object itself, without its widgets. The captures are copies, and the
        // step runs while the click below is in progress.
        platform.parametersScript.push_back([=](FontParametersDialog& dialog) {
            pickFormat(dialog, format);
            dialog.chooseScanOption(scan);
            dialog.acceptFontParameters();
        });
        click("createFont");
        // The format text is dereferenced unchecked, so it must name a format that
        // cellFormatByText knows.
        const FontImage drawn = modelDrawnFont(kModelFolder, *cellFormatByText(format), scan);
        // The first 576 bytes are left as the program made them: characters 0 to 71 at 8 bytes
        // each, or 0 to 11 at 48. Character 0 is therefore free for the pixels drawn by hand.
        std::copy(drawn.begin() + 8 * 72, drawn.end(), program.editor.font.image.begin() + 8 * 72);
        EditGridWidget* grid = window.grid();
        for (int column = 0; column < 3; ++column) {
            QTest::mouseClick(grid, Qt::LeftButton, {},
                              grid->boxRect(boxIndex(7, column)).center());
        }
        // The image was written straight into the editor, past the window, so the window is
        // redrawn to match.
        window.render();
    }

    void saveTo(const std::string& path) {
        platform.savePaths.push_back(path);
        click("saveFont");
    }

    void importFrom(const std::string& path, Answer answer) {
        platform.openPaths.push_back(path);
        platform.answer(answer);
        click("importFont");
    }

    TempFolder folder;
};

TEST(ImportRoundTrip, SavedFontComesBackAsItWas) {
    RoundTripWindow f;
    f.createAndDraw("8 x 8", Vertical1);
    EXPECT_EQ(f.program.editor.font.image[0] & 0x80, 0x80);  // row 7 of character 0 is inked
    // A copy, not a reference: the editor's image is wiped below.
    const FontImage saved = f.program.editor.font.image;
    f.saveTo(f.folder.file("font.fnt"));
    ASSERT_EQ(f.platform.saveRequests.size(), 1u);
    EXPECT_EQ(f.platform.saveRequests[0].fileName, "Font08x08v1p");

    // Without this the comparison would hold even if the import did nothing.
    f.program.editor.font.image.fill(0);
    f.importFrom(f.folder.file("font.fnt"), Answer::Yes);
    const std::string& report = f.platform.asked.back().text;
    EXPECT_NE(report.find("- формат:      8  x  8\r- развертка:  вертикальная 1\r"
                          "- вид:             позитив\r"),
              std::string::npos)
        << report;
    // The font has 224 characters of 8 bytes, so 1792 bytes are compared, not the whole image
    // array.
    EXPECT_TRUE(
        std::equal(saved.begin(), saved.begin() + 224 * 8, f.program.editor.font.image.begin()));
    EXPECT_EQ(f.find<QLabel>("fontLabel")->text(), QStringLiteral("Шрифт 8 x 8 вертикальный 1  "));
    // Right after an import there is nothing unsaved to ask about.
    EXPECT_FALSE(closeAsks(f.program.editor));
}

TEST(ImportRoundTrip, NegativeFontComesBackNegative) {
    RoundTripWindow f;
    f.createAndDraw("16 x 24", Horizontal1);
    QTest::mouseClick(f.find<QCheckBox>("negativeFontBox"), Qt::LeftButton);
    ASSERT_FALSE(f.program.editor.font.positive);
    const FontImage saved = f.program.editor.font.image;
    f.saveTo(f.folder.file("negative.fnt"));
    EXPECT_EQ(f.platform.saveRequests[0].fileName, "Font16x24h1n");

    // Back to positive, so that only the file can make the font negative again.
    QTest::mouseClick(f.find<QCheckBox>("negativeFontBox"), Qt::LeftButton);
    f.importFrom(f.folder.file("negative.fnt"), Answer::Yes);
    EXPECT_NE(f.platform.asked.back().text.find("горизонтальная 1\r- вид:             негатив"),
              std::string::npos);
    EXPECT_TRUE(f.find<QCheckBox>("negativeFontBox")->isChecked());
    // 224 characters of 48 bytes, 10752 in all, must come back exactly as they were in the
    // negative font.
    EXPECT_TRUE(
        std::equal(saved.begin(), saved.begin() + 224 * 48, f.program.editor.font.image.begin()));
}

TEST(ImportRoundTrip, CyrillicRangeIsLaidOverTheFont) {
    RoundTripWindow f;
    f.createAndDraw("16 x 16", Vertical1);
    QTest::mouseClick(f.find<QCheckBox>("partialRangeBox"), Qt::LeftButton);
    auto* first = f.find<QLineEdit>("firstCodeField");
    ASSERT_TRUE(first->isVisible());
    // keyClicks types into the existing text, so the field is emptied first. 192 is C0h, and since
    // character 0 has code 32, the saved range starts at character 160.
    first->clear();
    QTest::keyClicks(first, "192");
    const FontImage saved = f.program.editor.font.image;
    f.saveTo(f.folder.file("cyrillic.fnt"));
    EXPECT_EQ(f.platform.saveRequests[0].fileName, "Font16x16v1pRUS");

    // Characters before C0h change; the overlay must leave them as they are now.
    for (int n = 0; n < 32; ++n) f.program.editor.font.image[40 * 32 + n] = 0x5A;
    // Blanks characters 160 to 223, bytes 5120 to 7167, so their return proves that the overlay
    // wrote them.
    std::fill(f.program.editor.font.image.begin() + 160 * 32,
              f.program.editor.font.image.begin() + 224 * 32, 0);
    // Taken after both changes: it differs from the saved copy at character 40, so the check below
    // would notice if the import restored characters outside the range.
    const FontImage before = f.program.editor.font.image;
    f.importFrom(f.folder.file("cyrillic.fnt"), Answer::Yes);
    EXPECT_NE(f.platform.asked.back().text.find("Допустимо наложение на текущий образ."),
              std::string::npos);
    EXPECT_TRUE(
        std::equal(before.begin(), before.begin() + 160 * 32, f.program.editor.font.image.begin()));
    EXPECT_TRUE(std::equal(saved.begin() + 160 * 32, saved.begin() + 224 * 32,
                           f.program.editor.font.image.begin() + 160 * 32));
}

}  // namespace
}  // namespace tsl
