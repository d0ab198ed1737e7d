/*
 * Imports font files into an editor and checks the question shown, the outcome and the state left
 * behind. Most tests draw a font from the model glyphs, write it to a scratch folder, queue its
 * path and the user's answer on a scripted platform, and then call importFont, which reads,
 * recognises, asks, and replaces or overlays. Others queue a script for the parameters dialog, or
 * make the font file, a model file or a message box fail and expect the loaded font to stay as it
 * was. The last tests measure how far into a very long file the import reads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <system_error>

#include "commands/import_font.h"
#include "commands/import_questions.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/erase_and_rollback.h"
#include "editor/font_commands.h"
#include "editor/main_window.h"
#include "editor/main_window_presenter.h"
#include "editor/pixel_editing.h"
#include "fontfile/recognition_report.h"
#include "fontfile/source_writer.h"
#include "support/child_process.h"
#include "support/editor_fixture.h"
#include "support/font_files.h"
#include "support/open_descriptors.h"
#include "support/recognition_support.h"
#include "support/scripted_platform.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

// The folder itself, as modelDrawnFont takes it; modelFileUnder wants its parent instead.
const std::string kModelFolder = std::string(TESSALINE_BIN_DIR) + "/Model";

// An editor as it stands after start-up, with the platform and scratch folder an import needs. It
// is a plain struct rather than a test fixture, so a test can make one for each turn of a loop and
// the failure cases can take it as an argument.
struct ImportFixture {
    ImportFixture() {
        // The import looks for its model files under this folder; tests that need other models
        // point it elsewhere.
        platform.programDir = TESSALINE_BIN_DIR;
        initMainWindow(editor, platform);
    }

    // Writes a file drawn from the model glyphs and imports it.
    void importDrawn(const char* format, ScanMode scan, bool positive, FileRange range,
                     const std::string& name = "font.fnt") {
        // The text must name a known cell format, since the result is dereferenced without a
        // check.
        const CellFormat cell = *cellFormatByText(format);
        writeFontFile(scratch.file(name), modelDrawnFont(kModelFolder, cell, scan), cell, positive,
                      range);
        importFile(scratch.file(name));
    }
    void importFile(const std::string& path) {
        // The open dialog takes its path from this queue. Answers and dialog scripts must be
        // queued before the call, because the whole import runs inside it.
        platform.openPaths.push_back(path);
        outcome = importFont(editor, platform);
    }
    // Something must have been asked already; on an empty list back() has no defined result.
    const MessageBoxRequest& lastAsked() const { return platform.asked.back(); }

    TempFolder scratch;
    ScriptedPlatform platform;
    // Owned here because the platform holds only a bare pointer to it, which has to stay valid
    // while an import runs.
    std::unique_ptr<TextFiles> seam;  // files of a test's own, when it sets one
    EditorState editor;
    // What the last import did.
    ImportOutcome outcome = ImportOutcome::GivenUp;
};

// Builds the expected text apart from the code under test. The blanks that align the columns and
// the bare \r line ends are part of what is compared, and the format is passed as shown, with two
// blanks on each side of the x.
std::string report(const char* format, const char* scan, const char* look, bool signs, bool digits,
                   bool latin, bool cyrillic) {
    auto yes = [](bool found) { return found ? "да" : "нет"; };
    return std::string("Детектирован шрифт:\r\r- формат:      ") + format +
           "\r- развертка:  " + scan + "\r- вид:             " + look +
           "\r- набор символов:  \r      знаки         - " + yes(signs) + "\r      цифры       - " +
           yes(digits) + "\r      латиница   - " + yes(latin) + "\r      кириллица - " +
           yes(cyrillic) + "\r\r";
}

TEST(RecognitionReport, LinesAndBlanksAsShown) {
    Recognition found;
    found.format = *cellFormatByText("16 x 24");
    found.scan = Horizontal1;
    found.positive = true;
    found.flags = {true, true, true, false, false};
    EXPECT_EQ(recognitionReport(found),
              report("16  x  24", "горизонтальная 1", "позитив", true, true, true, false));
    // The Cyrillic line follows the fifth flag, not the fourth: here the fourth is false and the
    // fifth true, and the report says yes.
    found.flags = {false, true, true, false, true};
    found.positive = false;
    found.scan = Vertical2;
    found.format = *cellFormatByText("8 x 8");
    EXPECT_EQ(recognitionReport(found),
              report("8  x  8", "вертикальная 2", "негатив", false, true, true, true));
}

// Each answer to each question, and the decision it makes; the replace question
// comes when the image holds a font of another cell format.
TEST(ImportDecision, FollowsTheAnswerToTheQuestionAsked) {
    struct Case {
        CharsetVerdict verdict;
        bool imageCleared;
        const char* question;
        Buttons buttons;
        Answer answer;
        ImportDecision decision;
    };
    // The rows with a full set or Cyrillic alone get the load question. The 64 letters alone get
    // the overlay question while the image is cleared, and otherwise the replace question, because
    // the editor holds 16 x 16 and the file 8 x 8. The same No means something else under each
    // question: parameters by hand, a plain replacement, or giving up.
    const Case cases[] = {
        {FullSet, false, kLoadQuestion, Buttons::YesNoCancel, Answer::Yes, ImportDecision::Replace},
        {FullSet, false, kLoadQuestion, Buttons::YesNoCancel, Answer::No,
         ImportDecision::ReplaceByHand},
        {CyrillicOnly, false, kLoadQuestion, Buttons::YesNoCancel, Answer::Cancel,
         ImportDecision::Cancel},
        {IncompleteCyrillic, true, kOverlayQuestion, Buttons::YesNoCancel, Answer::Yes,
         ImportDecision::Overlay},
        {IncompleteCyrillic, true, kOverlayQuestion, Buttons::YesNoCancel, Answer::No,
         ImportDecision::Replace},
        {IncompleteCyrillic, true, kOverlayQuestion, Buttons::YesNoCancel, Answer::Cancel,
         ImportDecision::Cancel},
        {IncompleteCyrillic, false, kReplaceQuestion, Buttons::YesNo, Answer::Yes,
         ImportDecision::Replace},
        {IncompleteCyrillic, false, kReplaceQuestion, Buttons::YesNo, Answer::No,
         ImportDecision::Cancel},
    };
    for (const Case& c : cases) {
        EditorState editor;
        editor.font.format = *cellFormatByText("16 x 16");
        editor.imageCleared = c.imageCleared;
        Recognition found;
        found.format = *cellFormatByText("8 x 8");
        found.verdict = c.verdict;
        ScriptedPlatform platform;
        platform.answer(c.answer);
        EXPECT_EQ(confirmImport(editor, found, platform), c.decision) << c.question;
        ASSERT_EQ(platform.asked.size(), 1u);
        // Only the end is compared, because the text of the question may follow a report of what
        // was found.
        EXPECT_TRUE(platform.asked[0].text.ends_with(c.question)) << c.question;
        EXPECT_EQ(platform.asked[0].buttons, c.buttons);
    }
}

TEST(ImportDecision, AnUnrecognisedFontGoesToTheHand) {
    ScriptedPlatform platform;
    // A default Recognition counts as not recognised. No answer is queued, as the message only
    // informs and the decision is fixed.
    EXPECT_EQ(confirmImport(EditorState{}, Recognition{}, platform), ImportDecision::ReplaceByHand);
    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].text, kNotRecognisedMessage);
}

TEST(ImportFont, RecognisedFontAcceptedUnlocksTheEditor) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    // The answer is queued first, since the question comes up inside this call.
    f.importDrawn("8 x 8", Vertical1, true, FileRange::FullSet);
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(
        f.lastAsked().text,
        report("8  x  8", "вертикальная 1", "позитив", true, true, true, true) + kLoadQuestion);
    EXPECT_EQ(f.lastAsked().title, "Распознавание");
    EXPECT_EQ(f.lastAsked().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(f.lastAsked().icon, Icon::None);
    EXPECT_EQ(f.outcome, ImportOutcome::Replaced);
    EXPECT_EQ(f.editor.font.scan, Vertical1);
    EXPECT_EQ(f.editor.font.format.bytesPerChar, 8);
    EXPECT_FALSE(presentMainWindow(f.editor).characterTable[0].locked);
    // Character 0 is selected after an import, and red is the background of the selected cell.
    EXPECT_EQ(presentMainWindow(f.editor).characterTable[0].background, kRed);
    EXPECT_EQ(presentMainWindow(f.editor).characterTable[1].background, kWhite);
    // The blanks at the end belong to the label.
    EXPECT_EQ(presentMainWindow(f.editor).fontLabel.text, "Шрифт 8 x 8 вертикальный 1  ");
    EXPECT_TRUE(presentMainWindow(f.editor).commands.saveFont.visible);
    EXPECT_TRUE(presentMainWindow(f.editor).commands.rollback.visible);
    // A font just loaded has no changes to lose, so closing does not ask.
    EXPECT_FALSE(closeAsks(f.editor));
    EXPECT_EQ(f.platform.pointer, Pointer::Normal);
    const FontImage expected = modelDrawnFont(kModelFolder, *cellFormatByText("8 x 8"), Vertical1);
    // Only the 224 characters of 8 bytes, 1792 bytes in all, are compared; what the image holds
    // beyond them is left open.
    EXPECT_TRUE(
        std::equal(expected.begin(), expected.begin() + 224 * 8, f.editor.font.image.begin()));
    // An 8 x 8 cell shows 64 boxes of the grid and hides the rest.
    const GridPicture grid = presentGrid(f.editor);
    EXPECT_EQ(
        std::count_if(grid.begin(), grid.end(), [](const GridBox& box) { return box.visible; }),
        64);
}

TEST(ImportFont, NegativeFileIsComplementedIntoThePositiveImage) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 24", Horizontal1, false, FileRange::FullSet);
    EXPECT_NE(f.lastAsked().text.find("- вид:             негатив"), std::string::npos);
    EXPECT_FALSE(f.editor.font.positive);
    EXPECT_TRUE(presentMainWindow(f.editor).negativeFontBox.checked);
    // The expected image is the positive drawing: the file's negative look is kept in
    // font.positive alone, and the bytes in the editor are turned over.
    const FontImage expected =
        modelDrawnFont(kModelFolder, *cellFormatByText("16 x 24"), Horizontal1);
    EXPECT_TRUE(
        std::equal(expected.begin(), expected.begin() + 224 * 48, f.editor.font.image.begin()));
}

TEST(ImportFont, CyrillicOnlyRightAfterStartUpAsksToOverlay) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 16", Vertical2, true, FileRange::CyrillicOnly);
    // Compares the tail of the message, as the report stands before the question.
    EXPECT_EQ(f.lastAsked().text.substr(f.lastAsked().text.size() - std::strlen(kOverlayQuestion)),
              kOverlayQuestion);
    EXPECT_EQ(f.outcome, ImportOutcome::Overlaid);
    const FontImage expected =
        modelDrawnFont(kModelFolder, *cellFormatByText("16 x 16"), Vertical2);
    // The letters are the first characters in the file but land at character 160, so bytes 5120 to
    // 7167 of the image are compared.
    EXPECT_TRUE(std::equal(expected.begin() + 160 * 32, expected.begin() + 224 * 32,
                           f.editor.font.image.begin() + 160 * 32));
}

// Its first four characters drawn as А..Г, but more bytes than the 64 letters
// hold: the file is loaded as a full font, from character 0.
TEST(ImportFont, CyrillicAtStartWithMoreThanTheLettersIsAFullFont) {
    ImportFixture f;
    const CellFormat cell = *cellFormatByText("16 x 16");
    const FontImage drawn = modelDrawnFont(kModelFolder, cell, Vertical1);
    FontImage shifted{};
    // The 64 letters, 2048 bytes, go to the start, where a full font has its first characters.
    std::copy(drawn.begin() + 160 * 32, drawn.begin() + 224 * 32, shifted.begin());
    // Byte 2048 is the first one past the letters. With a pixel set, the extra character is not
    // blank.
    shifted[64 * 32] = 0x01;  // a 65th character
    const std::string path = f.scratch.file("letters.fnt");
    // Writes 65 characters of 32 bytes, 2080 in all, so the file holds more than the letters
    // alone.
    writeFile(path, fontSourceText(std::span(shifted).first(65 * 32),
                                   {itemsPerLine(32), "Data ", {"&h", false}, false}));
    f.platform.answer(Answer::Yes);
    f.importFile(path);
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_NE(f.lastAsked().text.find(kLoadQuestion), std::string::npos) << f.lastAsked().text;
    EXPECT_EQ(f.outcome, ImportOutcome::Replaced);
    EXPECT_TRUE(
        std::equal(shifted.begin(), shifted.begin() + 65 * 32, f.editor.font.image.begin()));
}

TEST(ImportFont, CyrillicOverlayKeepsTheFirst160Characters) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 16", Vertical1, true, FileRange::LatinOnly, "latin.fnt");
    const FontImage latin = f.editor.font.image;
    // Character 100 lies below 160, outside the overlaid part, so its mark must outlive the second
    // import.
    f.editor.marks[100].bullet = true;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 16", Vertical1, true, FileRange::CyrillicOnly, "cyrillic.fnt");
    EXPECT_EQ(f.outcome, ImportOutcome::Overlaid);
    // Both halves are checked: the Latin part must be untouched here, and the letters must have
    // arrived below.
    EXPECT_TRUE(std::equal(latin.begin(), latin.begin() + 160 * 32, f.editor.font.image.begin()));
    const FontImage cyrillic =
        modelDrawnFont(kModelFolder, *cellFormatByText("16 x 16"), Vertical1);
    EXPECT_TRUE(std::equal(cyrillic.begin() + 160 * 32, cyrillic.begin() + 224 * 32,
                           f.editor.font.image.begin() + 160 * 32));
    EXPECT_EQ(presentMainWindow(f.editor).characterTable[100].text, kBulletMark);
}

TEST(ImportFont, CyrillicOfTheOtherPolarityAsksToReplace) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 16", Vertical1, true, FileRange::FullSet, "full.fnt");
    // Cell format and scan match the loaded font and only the polarity differs, which is enough to
    // turn the overlay question into the replace question. No then gives the import up.
    f.platform.answer(Answer::No);
    const FontImage before = f.editor.font.image;
    f.importDrawn("16 x 16", Vertical1, false, FileRange::CyrillicOnly, "cyrillic.fnt");
    EXPECT_EQ(f.lastAsked().buttons, Buttons::YesNo);
    EXPECT_NE(f.lastAsked().text.find(kReplaceQuestion), std::string::npos);
    EXPECT_EQ(f.outcome, ImportOutcome::GivenUp);
    EXPECT_EQ(f.editor.font.image, before);
    EXPECT_TRUE(f.editor.font.positive);
}

TEST(ImportFont, SyntaxErrorShowsOnlyTheParsersMessage) {
    ImportFixture f;
    // The second value lacks the &h of the first. The message is the parser's own, with nothing
    // added in front, and since no font was loaded before, the table stays locked.
    std::ofstream(f.scratch.file("bad.fnt"), std::ios::binary) << "Data &h01,15\r\n";
    f.importFile(f.scratch.file("bad.fnt"));
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.lastAsked().text, "Нераспознанный синтаксис данных.Загрузка файла прекращена.");
    EXPECT_EQ(f.outcome, ImportOutcome::GivenUp);
    EXPECT_TRUE(presentMainWindow(f.editor).characterTable[0].locked);
}

TEST(ImportFont, MissingModelFolderKeepsTheFont) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 24", Horizontal1, true, FileRange::FullSet);
    f.editor.selected = 40;
    const FontImage before = f.editor.font.image;
    // The scratch folder holds no Model folder, so the first model file, t0.mod, cannot be found.
    // The font to import can still be drawn, as importDrawn takes its glyphs from kModelFolder.
    f.platform.programDir = f.scratch.path().string();
    // Counted before and after, so that a file left open on the way out of the failure shows.
    const long descriptors = openDescriptors();
    f.importDrawn("8 x 8", Vertical1, true, FileRange::FullSet, "other.fnt");
    ASSERT_FALSE(f.platform.asked.empty());
    EXPECT_NE(f.lastAsked().text.find("t0.mod"), std::string::npos) << f.lastAsked().text;
    EXPECT_EQ(f.lastAsked().title, "");
    EXPECT_EQ(f.platform.pointer, Pointer::Normal);
    EXPECT_EQ(f.editor.font.image, before);
    EXPECT_EQ(f.editor.font.format.height, 24);
    EXPECT_EQ(f.editor.font.format.bytesPerChar, 48);
    EXPECT_EQ(f.editor.font.scan, Horizontal1);
    EXPECT_EQ(f.editor.selected, 40);
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST(ImportFont, CancelInTheFileDialogChangesNothing) {
    ImportFixture f;
    // An empty optional stands for Cancel in the open dialog.
    f.platform.openPaths.push_back(std::nullopt);
    EXPECT_EQ(importFont(f.editor, f.platform), ImportOutcome::GivenUp);
    EXPECT_TRUE(f.platform.asked.empty());
    EXPECT_TRUE(presentMainWindow(f.editor).characterTable[0].locked);
    ASSERT_EQ(f.platform.openRequests.size(), 1u);
    const FileDialogRequest& request = f.platform.openRequests[0];
    EXPECT_EQ(request.title, "Загрузить файл знакогенератора");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "Файлы знакогенератора(*.fnt)");
    EXPECT_EQ(request.filters[1].pattern, "*.*");
    EXPECT_EQ(request.initialFolder, TESSALINE_BIN_DIR);
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// A file the recogniser finds nothing in: all paper but one mark in character 0.
std::string unrecognisableFile(TempFolder& folder) {
    // 224 lines of 8 values make a complete 8 x 8 font, so nothing is wrong with the length or the
    // syntax. The only ink is 0x18 in the sixth value, which the tests find again at byte 5 of the
    // image.
    std::string text;
    for (int line = 0; line < 224; ++line) {
        text += line == 0 ? "Data &h00,&h00,&h00,&h00,&h00,&h18,&h00,&h00\r\n"
                          : "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n";
    }
    return folder.write("blank.fnt", text);
}

void giveParameters(ScriptedPlatform& platform, const char* format, ScanMode scan, bool negative) {
    // The script runs later, when the import opens the dialog. It keeps copies of the arguments,
    // but of the format only the pointer, so that text must outlive the call, as a literal does.
    platform.parametersScript.push_back([=](FontParametersDialog& dialog) {
        pickFormat(dialog, format);
        dialog.chooseScanOption(scan);
        if (negative) dialog.toggleNegativeChoice(true);
        dialog.acceptFontParameters();
    });
}

TEST(ImportByHand, NotRecognisedThenParametersGivenLoadTheParsedBytes) {
    ImportFixture f;
    giveParameters(f.platform, "8 x 8", Horizontal1, false);
    f.importFile(unrecognisableFile(f.scratch));
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.lastAsked().text,
              "Параметры  шрифта из данного файла \rраспознать не удалось. Попробуйте\r"
              "задать их в ручном режиме.");
    EXPECT_EQ(f.lastAsked().title, "Информация");
    EXPECT_EQ(f.lastAsked().icon, Icon::Information);
    EXPECT_EQ(f.platform.parametersShown, 1);
    EXPECT_EQ(f.editor.font.scan, Horizontal1);
    // The bytes are taken in file order whatever scan is chosen; the choice only settles how they
    // are read as pixels.
    EXPECT_EQ(f.editor.font.image[5], 0x18);
    EXPECT_EQ(presentMainWindow(f.editor).fontLabel.text, "Шрифт 8 x 8 горизонтальный 1");
    EXPECT_FALSE(presentMainWindow(f.editor).characterTable[7].locked);
    // The dialog opens next with the loaded font's scan.
    EXPECT_TRUE(nextParametersDialog(f.editor).scanOptions[Horizontal1].checked);
}

TEST(ImportByHand, NoToTheLoadQuestionAsksForTheParameters) {
    ImportFixture f;
    // No to the load question leads to the dialog without a second message box, which is why one
    // answer and one script are enough.
    f.platform.answer(Answer::No);
    giveParameters(f.platform, "8 x 8", Vertical1, true);
    f.importDrawn("8 x 8", Vertical1, true, FileRange::FullSet);
    EXPECT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.outcome, ImportOutcome::Replaced);
    EXPECT_FALSE(f.editor.font.positive);
    EXPECT_TRUE(presentMainWindow(f.editor).negativeFontBox.checked);
    EXPECT_TRUE(nextParametersDialog(f.editor).negativeBox.checked);
    const FontImage drawn = modelDrawnFont(kModelFolder, *cellFormatByText("8 x 8"), Vertical1);
    // The file was drawn positive, but the negative look chosen by hand wins and the bytes are
    // turned over. The cast is needed because ~ works on int: ~0x18 is -25 there, and 0xE7 as a
    // byte.
    for (int i = 0; i < 224 * 8; ++i)
        ASSERT_EQ(f.editor.font.image[i], static_cast<std::uint8_t>(~drawn[i])) << i;
}

// The dialog shows the loaded font's scan and polarity at its next opening, also
// after an import given up since; once it is closed, it opens afresh.
TEST(ImportFont, NextParametersDialogShowsTheLoadedScanAndPolarity) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    f.importDrawn("16 x 24", Horizontal1, false, FileRange::FullSet);
    // This import is given up in the file dialog, and must not wipe the scan and polarity waiting
    // for the next parameters dialog.
    f.platform.openPaths.push_back(std::nullopt);
    EXPECT_EQ(importFont(f.editor, f.platform), ImportOutcome::GivenUp);
    f.platform.parametersScript.push_back([](FontParametersDialog& dialog) {
        EXPECT_TRUE(dialog.controls().scanOptions[Horizontal1].checked);
        EXPECT_TRUE(dialog.controls().negativeBox.checked);
        dialog.cancelFontParameters();
    });
    createNewFont(f.editor, f.platform);
    f.platform.parametersScript.push_back([](FontParametersDialog& dialog) {
        EXPECT_TRUE(dialog.controls().scanOptions[Vertical1].checked);
        EXPECT_FALSE(dialog.controls().negativeBox.checked);
        dialog.cancelFontParameters();
    });
    createNewFont(f.editor, f.platform);
    // The expectations above sit inside scripts; this shows that both scripts were really run.
    EXPECT_EQ(f.platform.parametersShown, 2);
}

TEST(ImportByHand, CancelWhileAFontIsEditedKeepsItAsItWas) {
    ImportFixture f;
    giveParameters(f.platform, "16 x 16", Horizontal2, true);
    createNewFont(f.editor, f.platform);
    selectCharacter(f.editor, 40);
    // Changes the font, so that closing asks and the rollback copy differs from the image.
    togglePixel(f.editor, boxIndex(3, 5));
    const FontImage image = f.editor.font.image;
    const GridPicture grid = presentGrid(f.editor);

    // Picks another format before cancelling, to show that a choice in the dialog does not reach
    // the editor until it is accepted.
    f.platform.parametersScript.push_back([](FontParametersDialog& dialog) {
        pickFormat(dialog, "6 x 8");
        dialog.cancelFontParameters();
    });
    f.importFile(unrecognisableFile(f.scratch));
    EXPECT_EQ(f.outcome, ImportOutcome::GivenUp);
    EXPECT_EQ(f.editor.font.image, image);
    EXPECT_EQ(f.editor.font.format.width, 16);
    EXPECT_EQ(f.editor.font.format.height, 16);
    EXPECT_EQ(f.editor.font.format.bytesPerChar, 32);
    EXPECT_EQ(f.editor.font.scan, Horizontal2);
    EXPECT_FALSE(f.editor.font.positive);
    EXPECT_EQ(f.editor.selected, 40);
    EXPECT_EQ(presentMainWindow(f.editor).characterTable[40].background, kRed);
    EXPECT_EQ(presentGrid(f.editor), grid);
    EXPECT_TRUE(closeAsks(f.editor));
    // The rollback copy is the one taken at the selection.
    f.platform.answer(Answer::Yes);
    // Comes last because it alters the image compared above. Row 3 of a 16 x 16 glyph starts at
    // byte 6 of its 32, and the pixel set there must be gone.
    rollBackGlyph(f.editor, f.platform);
    EXPECT_EQ(f.editor.font.image[40 * 32 + 3 * 2], 0);
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// One way for an import to fail. The same test body runs for each, so a case holds only what
// differs.
struct FailureCase {
    // Becomes part of the test's name, so it may contain only letters and digits.
    const char* name;
    // Prepares the failure; returns the path the open dialog gives.
    std::function<std::string(ImportFixture&)> prepare;
    // Chosen to name the file or the reason, so that another failure on the way does not pass for
    // this one.
    const char* described;  // a piece of the description shown
};

class ImportFailure : public ::testing::TestWithParam<FailureCase> {};

// The shipped model files beside a file to import, model file `number` made anew.
std::string withModel(ImportFixture& f, int number,
                      const std::function<void(const std::string&)>& make) {
    // All model files are copied, so that the one made anew is the only one at fault.
    std::filesystem::copy(kModelFolder, f.scratch.path() / "Model",
                          std::filesystem::copy_options::recursive);
    const std::string path = modelFileUnder(f.scratch.path().string(), number);
    // The old file has to go first, because make may put a folder or a link at the same path.
    std::filesystem::remove(path);
    make(path);
    f.platform.programDir = f.scratch.path().string();
    // One value is enough for the file to parse, and the import then goes on to the models.
    return f.scratch.write("font.fnt", "Data &h01\r\n");
}

std::function<void(const std::string&)> holding(const std::string& content) {
    // The content is copied into the function, which runs long after this call has returned.
    return [content](const std::string& path) { writeFile(path, content); };
}

// Russian but for the names of files, which the messages quote: no English
// text of a library's exception.
bool inOurWords(const std::string& message) {
    std::string unquoted;
    bool quoted = false;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Each of the two quote marks is two bytes in UTF-8, hence the comparison of two bytes at
        // a time. The bytes of a closing mark do get into the text, but they are not ASCII
        // letters.
        if (message.compare(i, 2, "«") == 0) quoted = true;
        if (message.compare(i, 2, "»") == 0) quoted = false;
        if (!quoted) unquoted += message[i];
    }
    return std::none_of(unquoted.begin(), unquoted.end(),
                        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The disk, but the file at `path` reads as `text`, followed without end by
// `tail` when it has one, and `failOpen` or `failRead` may throw instead.
class SeamFiles : public DiskTextFiles {
  public:
    // Compared as text in openInput, so it must be spelt just as the import spells it.
    std::string path;
    std::string text;
    std::string tail;
    std::function<void()> failOpen = [] {};
    std::function<void()> failRead = [] {};
    // Serves as both the count and the position in the file. It belongs to the seam, not to one
    // opening, so a second opening would go on where the first stopped.
    std::size_t bytesRead = 0;

    std::unique_ptr<InputFile> openInput(const std::string& opened) override {
        if (opened != path) return DiskTextFiles::openInput(opened);
        // Comes before the input exists, so a throw here is a failure to open, not to read.
        failOpen();
        return std::make_unique<Input>(*this);
    }

  private:
    class Input : public InputFile {
      public:
        // Keeps a reference, so the seam must outlive each input it hands out.
        explicit Input(SeamFiles& files) : files_(files) {}
        std::size_t read(char* into, std::size_t room) override {
            // Called at each read, before a byte is copied, so a read that fails delivers nothing.
            files_.failRead();
            std::size_t n = 0;
            // Here at is a reference to the seam's bytesRead, so stepping it moves the position
            // for the next read too.
            for (std::size_t& at = files_.bytesRead; n < room; ++n, ++at) {
                if (at < files_.text.size()) {
                    into[n] = files_.text[at];
                } else if (files_.tail.empty()) {
                    // With no tail the read comes back short, and the next one returns 0, the end
                    // of the file.
                    break;
                } else {
                    // The tail repeats for ever. After a text of 10 bytes with a tail of 16,
                    // position 27 gives tail byte (27 - 10) % 16 = 1.
                    into[n] = files_.tail[(at - files_.text.size()) % files_.tail.size()];
                }
            }
            return n;
        }

      private:
        SeamFiles& files_;
    };
};

// The file at `path`, of the text given, read through a seam of the test's.
SeamFiles& seamFor(ImportFixture& f, const std::string& path, const std::string& text = "") {
    auto files = std::make_unique<SeamFiles>();
    files->path = path;
    files->text = text;
    // Stays valid after the move below, which hands over ownership but leaves the object where it
    // is.
    SeamFiles& seam = *files;
    f.seam = std::move(files);
    // Must follow each change of f.seam, as the platform would otherwise point at the seam just
    // destroyed.
    f.platform.textFiles = f.seam.get();
    return seam;
}

// A font file whose reading fails as `fail` makes it fail, at its opening or
// at its first read.
std::function<std::string(ImportFixture&)> fontFailing(const std::function<void()>& fail,
                                                       bool atOpening) {
    // Runs only when the test calls prepare, so fail and atOpening are captured by copy.
    return [=](ImportFixture& f) {
        const std::string path = f.scratch.write("font.fnt", "Data &h01\r\n");
        SeamFiles& seam = seamFor(f, path, "Data &h01\r\n");
        (atOpening ? seam.failOpen : seam.failRead) = fail;
        return path;
    };
}

// The shipped model files, model file `number` failing as `fail` makes it fail
// at its first read.
std::function<std::string(ImportFixture&)> modelFailing(int number,
                                                        const std::function<void()>& fail) {
    return [=](ImportFixture& f) {
        const std::string path = f.scratch.write("font.fnt", "Data &h01\r\n");
        // The platform's program folder is still the built one here, so this is the path the
        // import asks for.
        const std::string model = modelFileUnder(TESSALINE_BIN_DIR, number);
        // The seam holds the real content of the model, so the thrown failure is the only
        // difference from a good file.
        seamFor(f, model, TempFolder::read(model)).failRead = fail;
        return path;
    };
}

void runOutOfMemory() {
    // What a failed allocation throws, without having to use up the memory.
    throw std::bad_alloc();
}

void failInTheLibrary() {
    // Its what() text is in English and names fread, so showing it to the user would fail the
    // check of inOurWords.
    throw std::system_error(std::make_error_code(std::errc::io_error), "fread");
}

TEST_P(ImportFailure, IsReportedAndTheFontStays) {
    ImportFixture f;
    f.platform.answer(Answer::Yes);
    // Loads a negative 16 x 24 font first, so the failed import has a font, a polarity, a scan and
    // a selection it could damage. This needs the good models, so prepare comes after it.
    f.importDrawn("16 x 24", Horizontal1, false, FileRange::FullSet);
    selectCharacter(f.editor, 33);
    const FontImage image = f.editor.font.image;
    const GridPicture grid = presentGrid(f.editor);
    // The first import has already shown a box, so the failure is counted from here.
    const std::size_t askedBefore = f.platform.asked.size();

    const std::string path = GetParam().prepare(f);
    // Counted after prepare, so that descriptors opened by the preparation are not laid to the
    // import.
    const long descriptors = openDescriptors();
    {
        // Opening a pipe that nobody writes to can wait for ever, which would hang the whole run.
        // The block ends the watch as soon as the import returns.
        const Watchdog watchdog(5);
        f.importFile(path);
    }
    // Exactly one box: a failure must not be reported twice, nor followed by a question.
    ASSERT_EQ(f.platform.asked.size(), askedBefore + 1);
    EXPECT_NE(f.lastAsked().text.find(GetParam().described), std::string::npos)
        << f.lastAsked().text;
    EXPECT_TRUE(inOurWords(f.lastAsked().text)) << f.lastAsked().text;
    EXPECT_EQ(f.lastAsked().buttons, Buttons::Ok);
    EXPECT_EQ(f.lastAsked().icon, Icon::None);
    EXPECT_EQ(f.lastAsked().title, "");
    EXPECT_EQ(f.platform.pointer, Pointer::Normal);
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(f.outcome, ImportOutcome::GivenUp);
    EXPECT_EQ(f.editor.font.image, image);
    EXPECT_EQ(f.editor.font.format.width, 16);
    EXPECT_EQ(f.editor.font.format.height, 24);
    EXPECT_FALSE(f.editor.font.positive);
    EXPECT_EQ(f.editor.font.scan, Horizontal1);
    EXPECT_EQ(f.editor.selected, 33);
    EXPECT_EQ(presentGrid(f.editor), grid);
}

// Each case gives the path to import and a piece of the message expected. They cover the source
// file, the model files, memory, and the message box itself.
INSTANTIATE_TEST_SUITE_P(
    Roads, ImportFailure,
    ::testing::Values(
        FailureCase{"MissingFile", [](ImportFixture& f) { return f.scratch.file("gone.fnt"); },
                    "gone.fnt"},
        FailureCase{"BlockCommentNeverEnds",
                    [](ImportFixture& f) {
                        return f.scratch.write("open.fnt",
                                               "Data &h01\r\n/* from here on\r\nData &h02\r\n");
                    },
                    "open.fnt"},
        FailureCase{"LineTooLong",
                    [](ImportFixture& f) {
                        // Grows by five characters a step to at least 40000, past the 32767 that
                        // the message names.
                        std::string line = "Data &h00";
                        while (line.size() < 40000) line += ",&h00";
                        return f.scratch.write("long.fnt", line + "\r\n");
                    },
                    "32767"},
        FailureCase{"ModelValueOutOfRange",
                    [](ImportFixture& f) {
                        // The new folder holds t0.mod alone, so the bad value in it has to be
                        // reported before the other models are missed. 256 is the first number too
                        // large for a byte.
                        std::filesystem::create_directories(f.scratch.path() / "Model");
                        f.scratch.write("Model/t0.mod", "1,2,256\r\n");
                        f.platform.programDir = f.scratch.path().string();
                        return f.scratch.write("font.fnt", "Data &h01\r\n");
                    },
                    "t0.mod"},
        FailureCase{"SourceIsAFolder",
                    [](ImportFixture& f) {
                        std::filesystem::create_directory(f.scratch.file("folder.fnt"));
                        return f.scratch.file("folder.fnt");
                    },
                    "folder.fnt»: это папка."},
        FailureCase{"SourceIsAPipe",
                    [](ImportFixture& f) {
                        ::mkfifo(f.scratch.file("pipe.fnt").c_str(), 0644);
                        return f.scratch.file("pipe.fnt");
                    },
                    "pipe.fnt»: это канал, а не обычный файл."},
        FailureCase{"SourceIsASocket",
                    [](ImportFixture& f) {
                        makeSocket(f.scratch.file("socket.fnt"));
                        return f.scratch.file("socket.fnt");
                    },
                    "socket.fnt»: это сокет, а не обычный файл."},
        FailureCase{"NameNotInUtf8",
                    [](ImportFixture& f) { return f.scratch.file("gone\xFF\xD0.fnt"); },
                    "gone\\xFF\\xD0.fnt»: файл не найден."},
        FailureCase{"SourceReadError", [](ImportFixture&) { return std::string("/proc/self/mem"); },
                    "Ошибка чтения файла «/proc/self/mem»: ошибка ввода-вывода."},
        FailureCase{"ModelIsAFolder",
                    [](ImportFixture& f) {
                        return withModel(f, 0, [](const std::string& path) {
                            std::filesystem::create_directory(path);
                        });
                    },
                    "t0.mod»: это папка."},
        FailureCase{"ModelIsEmpty", [](ImportFixture& f) { return withModel(f, 2, holding("")); },
                    "t2.mod» повреждён: чисел в нём 0, а нужно 1536."},
        FailureCase{"ModelCutShort",
                    [](ImportFixture& f) {
                        // The folder above Model is passed, since modelFileUnder adds the rest of
                        // the path.
                        const std::string shipped = TempFolder::read(modelFileUnder(
                            std::filesystem::path(kModelFolder).parent_path().string(), 5));
                        // The piece expected stops before the count, because how many numbers
                        // remain depends on where the half falls.
                        return withModel(f, 5, holding(shipped.substr(0, shipped.size() / 2)));
                    },
                    "t5.mod» повреждён: чисел в нём"},
        FailureCase{"ModelFieldOf1MB",
                    [](ImportFixture& f) {
                        // A field of 1048576 digits. The message must quote only the first 16 of
                        // them, not the whole field.
                        return withModel(f, 3, holding("1," + std::string(1 << 20, '7')));
                    },
                    "t3.mod» повреждён: поле «7777777777777777…» длиннее 16 знаков."},
        FailureCase{"NoMemoryToOpenTheFile", fontFailing(runOutOfMemory, true),
                    "font.fnt»: не хватает памяти."},
        FailureCase{"NoMemoryToReadTheFile", fontFailing(runOutOfMemory, false),
                    "Не удалось прочитать файл «"},
        FailureCase{"LibraryFailsReadingTheFile", fontFailing(failInTheLibrary, false),
                    "font.fnt»: непредвиденная ошибка программы."},
        FailureCase{"NoMemoryToReadAModelFile", modelFailing(4, runOutOfMemory),
                    "t4.mod»: не хватает памяти."},
        FailureCase{"LibraryFailsReadingAModelFile", modelFailing(0, failInTheLibrary),
                    "t0.mod»: непредвиденная ошибка программы."},
        FailureCase{"ModelReadError",
                    [](ImportFixture& f) {
                        return withModel(f, 1, [](const std::string& path) {
                            // On Linux this file opens, but reading it from address 0, where
                            // nothing is mapped, gives an input/output error. The link brings that
                            // error to a path named like a model.
                            std::filesystem::create_symlink("/proc/self/mem", path);
                        });
                    },
                    "t1.mod»: ошибка ввода-вывода."},
        FailureCase{"NoMemoryForTheQuestion",
                    [](ImportFixture& f) {
                        // The path below is the 16 x 24 font that the test imported first, still
                        // in the scratch folder. The import therefore gets as far as its question,
                        // and it is the box for the question that fails.
                        f.platform.failNextBox = true;
                        return f.scratch.file("font.fnt");
                    },
                    "Не удалось импортировать файл «"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// What this process has read from files so far, in bytes.
long long bytesReadSoFar() {
    // The file is made of a name and a number on each line; rchar counts the bytes that read calls
    // have returned, from whatever source. Where the file cannot be read the result is -1, and the
    // caller skips its test.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return -1;
}

// The most memory this process has held at once, in KiB.
long peakMemory() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // This is a high-water mark that never falls, so the difference of two calls shows only growth
    // beyond the earlier peak. Linux gives it in KiB.
    return usage.ru_maxrss;
}

// From here on the process may take `room` more bytes of address space, no
// more: a whole read of a long file fails at once rather than fill the machine.
void limitAddressSpace(std::size_t room) {
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t used = 0;
    while (status >> key) {
        // Goes through the file word by word until the number after VmSize:, which is in KiB;
        // hence the 1024 below.
        if (key == "VmSize:" && status >> used) break;
    }
    const rlimit limit{used * 1024 + room, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
}

// An upper bound on what one import may read from the models, each file read once.
std::size_t modelFilesSize() {
    std::size_t size = 0;
    for (int n = 0; n < kModelFormats; ++n) {
        size += std::filesystem::file_size(modelFileUnder(TESSALINE_BIN_DIR, n));
    }
    return size;
}

// A full 24 x 24 font, whose last byte is the last the parse takes, followed by
// 100 GB of nothing (a sparse file): the import reads the font, at most one
// piece past it, and the model files, shows what it found in the font and
// loads it, in no more memory than an import of the font alone.
TEST(ImportFont, AFontFollowedBy100GBReadsNoFurtherThanTheFont) {
    ImportFixture f;
    const CellFormat cell = *cellFormatByText("24 x 24");
    // 224 characters of 72 bytes, 16128 in all.
    const FontImage drawn = modelDrawnFont(kModelFolder, cell, Vertical1);
    const std::string font = f.scratch.file("font.fnt");
    writeFontFile(font, drawn, cell, true, FileRange::FullSet);
    const std::size_t fontSize = std::filesystem::file_size(font);
    const std::string tailed = f.scratch.file("tailed.fnt");
    std::filesystem::copy_file(font, tailed);
    const int fd = ::open(tailed.c_str(), O_WRONLY);
    // Lengthening the file this way leaves a hole that reads as zeros and takes no room on the
    // disk.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(fontSize + (100ull << 30))), 0);
    ::close(fd);
    if (bytesReadSoFar() < 0) GTEST_SKIP() << "no /proc/self/io to count what is read";

    // The limit on address space holds for the rest of a process, so it is set in a child and the
    // other tests are spared. What was measured comes back as text.
    const std::optional<std::string> said = inChild([&] {
        // The first import brings in what every import needs.
        f.platform.answer(Answer::Yes);
        f.importFile(font);
        const std::string fontAlone = f.lastAsked().text;
        // Emptied so that the comparison below shows the second import's work and not the first's.
        f.editor.font.image.fill(0);
        limitAddressSpace(256u << 20);
        // Taken after limitAddressSpace, which reads a file of its own, so that its bytes are not
        // counted.
        const long long readBefore = bytesReadSoFar();
        const long memoryBefore = peakMemory();
        f.platform.answer(Answer::Yes);
        f.importFile(tailed);
        // Two boxes in all means one question for each import and no error message in between.
        const bool loaded = f.editor.font.image == drawn && f.platform.asked.size() == 2;
        return std::to_string(bytesReadSoFar() - readBefore) + " " +
               std::to_string(peakMemory() - memoryBefore) + " " + (loaded ? "loaded" : "not") +
               "\n" + (f.lastAsked().text == fontAlone ? "the same report" : f.lastAsked().text);
    });
    ASSERT_TRUE(said.has_value()) << "the import did not end";
    std::istringstream out(*said);
    long long bytesRead = 0;
    long memory = 0;
    std::string loaded;
    std::string report;
    out >> bytesRead >> memory >> loaded;
    // Reads up to a NUL rather than a line end, so that a message of several lines is kept whole
    // for the failure text.
    std::getline(out >> std::ws, report, '\0');
    EXPECT_EQ(report, "the same report");
    EXPECT_EQ(loaded, "loaded");
    // The font, one piece of 64 KiB past it, and the models.
    EXPECT_LE(bytesRead, static_cast<long long>(fontSize + (64u << 10) + modelFilesSize()));
    // 4096 KiB, which is 4 MiB.
    EXPECT_LT(memory, 4 << 10) << "KiB";
    std::cout << "read " << bytesRead << " bytes of a font of " << fontSize
              << "; peak memory grew by " << memory << " KiB\n";
}

// The font followed by a tail without end, as a seam gives it: a firmware
// image, zeros, a log. What the parse ends at is what the user sees, and no
// more than a piece past it is read.
TEST(ImportFont, ATailWithoutEndIsNotRead) {
    // The length is given because the text contains NUL bytes, at which it would otherwise end.
    // The literal is split after \x7F because the E that follows would be read as another hex
    // digit.
    const std::string firmware(
        "\x7F"
        "ELF\x02\x01\r\n\0\0,\xFF;'/*",
        16);
    struct Case {
        const char* name;
        const char* format;
        std::string tail;
        std::string shown;  // the start of the message
    };
    // A 24 x 24 font fills all the bytes the parse takes, so the tail is never looked at and the
    // report appears. An 8 x 8 font leaves room, and the parse runs on into the tail: zeros form a
    // line that never ends, and a log line is a syntax error.
    const Case cases[] = {
        {"a full font, then a firmware image", "24 x 24", firmware, "Детектирован шрифт:"},
        {"a full font, then zeros", "24 x 24", std::string(1, '\0'), "Детектирован шрифт:"},
        {"a small font, then zeros", "8 x 8", std::string(1, '\0'), "Строка файла «"},
        {"a small font, then a log", "8 x 8", "12:00:01 started\r\n",
         "Нераспознанный синтаксис данных."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        const CellFormat cell = *cellFormatByText(c.format);
        const std::string path = f.scratch.file("font.fnt");
        writeFontFile(path, modelDrawnFont(kModelFolder, cell, Vertical1), cell, true,
                      FileRange::FullSet);
        SeamFiles& seam = seamFor(f, path, TempFolder::read(path));
        seam.tail = c.tail;
        // Answers the question that the full fonts lead to; Cancel is enough, as only the message
        // matters here.
        f.platform.answer(Answer::Cancel);
        f.importFile(path);
        ASSERT_EQ(f.platform.asked.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(f.lastAsked().text.rfind(c.shown, 0), 0u) << f.lastAsked().text;
        // The count may pass the font by one piece of 64 KiB at most, though the tail would go on
        // giving bytes.
        EXPECT_LE(seam.bytesRead, seam.text.size() + (64u << 10));
        // The cases that end in an error ask no question, so the queued Cancel may still be there.
        f.platform.answers.clear();
    }
}

}  // namespace
}  // namespace tsl
