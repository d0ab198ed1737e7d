/*
 * Drives the font parameters dialog through its handlers, without a window, and checks its
 * controls, the bitmaps it asks for and what it writes to the font. The usual path is to pick a
 * format, which reveals the scan options, then choose a scan and the negative tick, then accept.
 * Accepting copies the choices into the state, while cancelling leaves the font as it was. Most
 * tests build the dialog directly; the one on presets goes through showFontParameters, which runs
 * a queued script on the dialog it opens.
 */
#include "editor/font_parameters_dialog.h"

#include <gtest/gtest.h>

#include "editor/main_window_presenter.h"
#include "support/editor_fixture.h"

namespace tsl {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the sizes are unsigned: for a text shorter than the
    // ending the subtraction would wrap to a huge position and compare would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The colour is all that tells one test bitmap from another.
Picture onePixel(std::uint32_t colour) {
    return {1, 1, {colour}};
}

TEST(FontParametersDialog, OpensWithOnlyFormatAndCancel) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    // A reference into the dialog, so it follows later changes; here it is read as the dialog
    // opens.
    const FontParametersControls& c = dialog.controls();
    EXPECT_EQ(c.formatLabel.text, "Формат знакоместа (Х х Y): ");
    EXPECT_EQ(c.formatBox.text, "");
    const std::vector<std::string> list{"6 x 8",   "8 x 8",   "12 x 16",
                                        "16 x 16", "16 x 24", "24 x 24"};
    EXPECT_EQ(c.formatItems, list);
    EXPECT_TRUE(c.formatLabel.visible && c.formatBox.visible && c.cancelButton.visible);
    EXPECT_FALSE(c.negativeBox.visible || c.scanLabel.visible || c.illustration.visible ||
                 c.okButton.visible);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(c.scanOptions[i].visible) << i;
    // The first option is already chosen while it is still hidden, so a scan is defined before a
    // format is picked.
    EXPECT_TRUE(c.scanOptions[0].checked);
    EXPECT_EQ(c.okButton.text, "ОК");
    EXPECT_EQ(c.okButton.background, kLightOrange);
    EXPECT_EQ(c.cancelButton.text, "Отмена");
    EXPECT_EQ(c.cancelButton.background, kRed);
    EXPECT_EQ(c.scanOptions[2].text, "горизонтально 1");
    EXPECT_EQ(dialog.chosenScan(), Vertical1);
    // With no preset, no illustration is looked for until there is a format.
    EXPECT_TRUE(f.platform.bitmapsAsked.empty());
}

TEST(FontParametersDialog, HorizontalOptionsOnlyForWidthsOfWholeBytes) {
    // A horizontal scan packs each row into bytes, so it needs a width divisible by 8. A row of 12
    // pixels would take one and a half bytes; one of 24 takes three.
    const std::pair<const char*, bool> cases[] = {{"6 x 8", false},   {"8 x 8", true},
                                                  {"12 x 16", false}, {"16 x 16", true},
                                                  {"16 x 24", true},  {"24 x 24", true}};
    for (auto [format, horizontal] : cases) {
        // A new fixture and dialog for each format, so that options shown for the one before
        // cannot stay visible.
        EditorFixture f;
        FontParametersDialog dialog(f.state, f.platform);
        pickFormat(dialog, format);
        const FontParametersControls& c = dialog.controls();
        EXPECT_TRUE(c.scanOptions[0].visible && c.scanOptions[1].visible) << format;
        EXPECT_EQ(c.scanOptions[2].visible, horizontal) << format;
        EXPECT_EQ(c.scanOptions[3].visible, horizontal) << format;
        EXPECT_TRUE(c.scanLabel.visible && c.illustration.visible && c.negativeBox.visible &&
                    c.okButton.visible);
    }
}

TEST(FontParametersDialog, FormatChoiceResetsTheScanAndKeepsTheTick) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "16 x 16");
    dialog.chooseScanOption(Horizontal2);
    dialog.toggleNegativeChoice(true);
    EXPECT_EQ(dialog.chosenScan(), Horizontal2);
    // Horizontal2 is not available for 6 x 8, so the choice has to fall back to an option that is.
    // Picking a format does this by returning to Vertical1 and loading its picture again.
    pickFormat(dialog, "6 x 8");
    EXPECT_TRUE(dialog.controls().scanOptions[0].checked);
    EXPECT_FALSE(dialog.controls().scanOptions[3].checked);
    EXPECT_EQ(dialog.chosenScan(), Vertical1);
    EXPECT_TRUE(endsWith(f.platform.bitmapsAsked.back(), "v0.bmp"));
    EXPECT_TRUE(dialog.controls().negativeBox.checked);
    // The tick made before the format changed is the one that is applied: a set tick means
    // positive is false.
    dialog.acceptFontParameters();
    EXPECT_FALSE(f.state.font.positive);
    EXPECT_TRUE(presentMainWindow(f.state).negativeFontBox.checked);
}

TEST(FontParametersDialog, OkAppliesTheChoiceToTheFont) {
    EditorFixture f;
    // A selection left from an earlier font; accepting must return it to character 0.
    f.state.selected = 40;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    dialog.acceptFontParameters();
    EXPECT_TRUE(dialog.closed());
    const Font& font = f.state.font;
    EXPECT_EQ(font.scan, Vertical1);
    EXPECT_EQ(font.format.width, 8);
    EXPECT_EQ(font.format.height, 8);
    EXPECT_EQ(font.format.bytesPerChar, 8);
    EXPECT_TRUE(font.positive);
    EXPECT_FALSE(presentMainWindow(f.state).negativeFontBox.checked);
    EXPECT_EQ(f.state.selected, 0);
    const MainWindowControls w = presentMainWindow(f.state);
    // Accepting the dialog is already enough to show these commands and the output settings,
    // before createNewFont does its part.
    for (const Control* c : {&w.commands.erase, &w.commands.clearFont, &w.commands.saveFont}) {
        EXPECT_TRUE(c->visible);
    }
    for (const Control* c : {&w.negativeFontBox, &w.lineFormat, &w.numberNotation, &w.outputTitle,
                             &w.numberNotationLabel, &w.lineFormatLabel}) {
        EXPECT_TRUE(c->visible);
    }
    EXPECT_TRUE(w.outputFrame.visible);
    // This box is still hidden here, whereas after createNewFont it is visible: the dialog sets
    // the parameters but does not finish opening the font.
    EXPECT_FALSE(w.partialRangeBox.visible);
    EXPECT_TRUE(f.platform.asked.empty());
}

TEST(FontParametersDialog, OkWithAnErasedFormatAsksForOne) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    // The text is emptied after a format was picked. The earlier pick must not be used in its
    // place: the dialog asks for a format and stays open.
    dialog.typeFormatText("");
    dialog.acceptFontParameters();
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.platform.asked[0].text, "Укажите формат знакоместа!");
    EXPECT_EQ(f.platform.asked[0].buttons, Buttons::Ok);
    EXPECT_EQ(f.platform.asked[0].icon, Icon::None);
    EXPECT_EQ(f.platform.asked[0].title, "");
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.controls().pointer, Pointer::Normal);
    // The refused OK must have written nothing, so the font has no scan yet.
    EXPECT_EQ(f.state.font.scan, NoFont);
    EXPECT_FALSE(dialog.accepted());

    // The same dialog can still be completed after the refusal, and the new pick applies: 12 x 16
    // / 8 = 24 bytes a character.
    pickFormat(dialog, "12 x 16");
    dialog.acceptFontParameters();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(f.state.font.format.bytesPerChar, 24);
}

TEST(FontParametersDialog, TypedTextIsKeptButThePickedFormatApplies) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    // Text that is neither empty nor in the list is not read as a format. It stays in the box as
    // typed, and OK applies the last format picked from the list.
    dialog.typeFormatText("8 x 8 моё");
    EXPECT_EQ(dialog.chosenScan(), Vertical1);
    dialog.acceptFontParameters();
    EXPECT_EQ(dialog.controls().formatBox.text, "8 x 8 моё");
    EXPECT_EQ(f.state.font.format.width, 8);
    EXPECT_EQ(f.state.font.format.bytesPerChar, 8);
}

TEST(FontParametersDialog, CancelLeavesEveryParameter) {
    EditorFixture f;
    // A font with non-default scan and polarity is made first, so that a reset to the defaults
    // would be noticed as well as a leaked choice.
    f.create("8 x 8", Horizontal2, true);
    const Font before = f.state.font;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "16 x 24");
    dialog.toggleNegativeChoice(false);
    // This follows the format because picking one resets the scan.
    dialog.chooseScanOption(Vertical2);
    dialog.cancelFontParameters();
    EXPECT_TRUE(dialog.closed());
    EXPECT_FALSE(dialog.accepted());
    const Font& font = f.state.font;
    EXPECT_EQ(font.format.width, before.format.width);
    EXPECT_EQ(font.format.height, before.format.height);
    EXPECT_EQ(font.format.bytesPerChar, before.format.bytesPerChar);
    EXPECT_EQ(font.positive, before.positive);
    EXPECT_EQ(font.scan, Horizontal2);
    EXPECT_TRUE(presentMainWindow(f.state).negativeFontBox.checked);
    EXPECT_EQ(dialog.chosenScan(), Vertical2);  // the last option selected
}

TEST(FontParametersDialog, SelectingTheSelectedOptionRunsItsHandler) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "16 x 16");
    // The count is taken after the format was picked, since that pick loads an illustration of its
    // own.
    const std::size_t asked = f.platform.bitmapsAsked.size();
    dialog.chooseScanOption(Vertical1);
    // Vertical1 was already chosen, yet its picture is looked for again. The test asks only for
    // more requests, not for a number, as one picture may be tried in two folders.
    EXPECT_GT(f.platform.bitmapsAsked.size(), asked);
    EXPECT_EQ(dialog.chosenScan(), Vertical1);
    dialog.acceptFontParameters();
    EXPECT_EQ(f.state.font.scan, Vertical1);
}

TEST(FontParametersDialog, IllustrationFromCurrentFolderThenProgramFolder) {
    EditorFixture f;
    f.platform.currentDir = "here";
    f.platform.programDir = "prog";
    // Each folder holds one bitmap: v2 in the current folder and v3 in the program folder. The
    // picture for Horizontal2 can thus be found only by going on to the second folder after the
    // first has failed.
    f.platform.bitmaps = [](const std::string& path) -> std::optional<Picture> {
        if (path == joinPath("here", "Model/v2.bmp")) return onePixel(0x112233);
        if (path == joinPath("prog", "Model/v3.bmp")) return onePixel(0x445566);
        return std::nullopt;
    };
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    EXPECT_FALSE(dialog.controls().picture.has_value());  // nowhere: the built-in picture
    dialog.chooseScanOption(Horizontal1);
    ASSERT_TRUE(dialog.controls().picture.has_value());
    EXPECT_EQ(dialog.controls().picture->pixels[0], 0x112233u);
    dialog.chooseScanOption(Horizontal2);
    ASSERT_TRUE(dialog.controls().picture.has_value());
    EXPECT_EQ(dialog.controls().picture->pixels[0], 0x445566u);
    dialog.chooseScanOption(Vertical2);
    // The picture of the option before must not stay when the new one is found in neither folder.
    // A missing bitmap is no error for the user, so nothing is asked.
    EXPECT_FALSE(dialog.controls().picture.has_value());
    EXPECT_TRUE(f.platform.asked.empty());
}

TEST(FontParametersDialog, OpensWithThePresetThenAfresh) {
    EditorFixture f;
    // The preset holds the scan and the negative tick for the next dialog to open with.
    f.state.parametersPreset = {Horizontal1, true};
    EXPECT_EQ(f.platform.parametersShown, 0);

    f.platform.parametersScript.push_back([&](FontParametersDialog& shown) {
        EXPECT_TRUE(shown.controls().scanOptions[Horizontal1].checked);
        EXPECT_FALSE(shown.controls().scanOptions[Vertical1].checked);
        // A preset scan has its illustration loaded on opening, even though no format is picked
        // yet.
        EXPECT_TRUE(endsWith(f.platform.bitmapsAsked.back(), "v2.bmp"));
        EXPECT_TRUE(shown.controls().negativeBox.checked);
        EXPECT_FALSE(shown.controls().okButton.visible);
        // Picking the format discards the preset's scan but not its tick, so the font below comes
        // out as Vertical1 and negative.
        pickFormat(shown, "16 x 16");
        EXPECT_TRUE(shown.controls().scanOptions[Vertical1].checked);
        shown.acceptFontParameters();
    });
    EXPECT_TRUE(showFontParameters(f.state, f.platform));
    EXPECT_FALSE(f.state.font.positive);
    EXPECT_EQ(f.state.font.scan, Vertical1);

    // The preset serves one dialog. The second opens with the defaults, although the font itself
    // is now negative.
    f.platform.parametersScript.push_back([&](FontParametersDialog& shown) {
        EXPECT_TRUE(shown.controls().scanOptions[Vertical1].checked);
        EXPECT_FALSE(shown.controls().negativeBox.checked);
        shown.cancelFontParameters();
    });
    // The result tells the caller whether the choice was accepted.
    EXPECT_FALSE(showFontParameters(f.state, f.platform));
    EXPECT_EQ(f.platform.parametersShown, 2);
}

TEST(FontParametersDialog, EveryOtherCloseIsRefused) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    // True means that the close is refused; the dialog stays open with its choices, and only OK or
    // Cancel ends it.
    EXPECT_TRUE(dialog.refuseFontParametersClose());
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.controls().formatBox.text, "8 x 8");
}

}  // namespace
}  // namespace tsl
