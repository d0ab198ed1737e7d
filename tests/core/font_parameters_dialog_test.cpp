#include "editor/font_parameters_dialog.h"

#include <gtest/gtest.h>

#include "support/editor_fixture.h"

namespace tsl {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Picture onePixel(std::uint32_t colour) {
    return {1, 1, {colour}};
}

TEST(FontParametersDialog, OpensWithOnlyFormatAndCancel) {
    EditorFixture f;
    f.state.font.chosenScan = Horizontal2;
    FontParametersDialog dialog(f.state, f.platform);
    const FontParametersControls& c = dialog.controls();
    EXPECT_EQ(c.label3.text, "Формат знакоместа (Х х Y): ");
    EXPECT_EQ(c.combo1.text, "");
    const std::vector<std::string> list{"6 x 8",   "8 x 8",   "12 x 16",
                                        "16 x 16", "16 x 24", "24 x 24"};
    EXPECT_EQ(c.combo1List, list);
    EXPECT_TRUE(c.label3.visible && c.combo1.visible && c.command2.visible);
    EXPECT_FALSE(c.check1.visible || c.label19.visible || c.image1.visible || c.command1.visible);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(c.option1[i].visible) << i;
    EXPECT_TRUE(c.option1[0].checked);
    EXPECT_EQ(c.command1.text, "ОК");
    EXPECT_EQ(c.command1.background, kLightOrange);
    EXPECT_EQ(c.command2.text, "Отмена");
    EXPECT_EQ(c.command2.background, kRed);
    EXPECT_EQ(c.option1[2].text, "горизонтально 1");
    EXPECT_EQ(f.state.font.chosenScan, Vertical1);
    EXPECT_EQ(f.state.font.scanName, "Вертикальная 1");
    EXPECT_TRUE(f.platform.bitmapsAsked.empty());
}

TEST(FontParametersDialog, HorizontalOptionsOnlyForWidthsOfWholeBytes) {
    const std::pair<const char*, bool> cases[] = {{"6 x 8", false},   {"8 x 8", true},
                                                  {"12 x 16", false}, {"16 x 16", true},
                                                  {"16 x 24", true},  {"24 x 24", true}};
    for (auto [format, horizontal] : cases) {
        EditorFixture f;
        FontParametersDialog dialog(f.state, f.platform);
        pickFormat(dialog, format);
        const FontParametersControls& c = dialog.controls();
        EXPECT_TRUE(c.option1[0].visible && c.option1[1].visible) << format;
        EXPECT_EQ(c.option1[2].visible, horizontal) << format;
        EXPECT_EQ(c.option1[3].visible, horizontal) << format;
        EXPECT_TRUE(c.label19.visible && c.image1.visible && c.check1.visible &&
                    c.command1.visible);
    }
}

TEST(FontParametersDialog, FormatChoiceResetsTheScanAndKeepsTheTick) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "16 x 16");
    dialog.chooseScanOption(Horizontal2);
    dialog.toggleNegativeChoice(true);
    EXPECT_EQ(f.state.font.scanName, "Горизонтальная 2");
    pickFormat(dialog, "6 x 8");
    EXPECT_TRUE(dialog.controls().option1[0].checked);
    EXPECT_FALSE(dialog.controls().option1[3].checked);
    EXPECT_EQ(f.state.font.chosenScan, Vertical1);
    EXPECT_TRUE(endsWith(f.platform.bitmapsAsked.back(), "v0.bmp"));
    EXPECT_TRUE(dialog.controls().check1.checked);
    dialog.acceptFontParameters();
    EXPECT_FALSE(f.state.font.positiveFont);
    EXPECT_TRUE(f.state.form1.check1.checked);
}

TEST(FontParametersDialog, OkAppliesTheChoiceToTheFont) {
    EditorFixture f;
    f.state.simb = f.state.oldsimb = 40;
    f.state.charOffset = 320;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    dialog.acceptFontParameters();
    EXPECT_TRUE(dialog.closed());
    const FontParameters& font = f.state.font;
    EXPECT_EQ(font.scanMode, Vertical1);
    EXPECT_EQ(font.cellWidth, 8);
    EXPECT_EQ(font.cellHeight, 8);
    EXPECT_EQ(font.bytesPerChar, 8);
    EXPECT_EQ(font.formatText, "8 x 8");
    EXPECT_TRUE(font.positiveFont);
    EXPECT_TRUE(f.state.paramsKnown);
    EXPECT_FALSE(f.state.form1.check1.checked);
    EXPECT_EQ(f.state.simb, 0);
    EXPECT_EQ(f.state.oldsimb, 0);
    EXPECT_EQ(f.state.charOffset, 0);
    const MainWindowControls& w = f.state.form1;
    for (int n : {3, 4, 5}) EXPECT_TRUE(w.command[n].visible) << n;
    for (const Control* c : {&w.check1, &w.combo1, &w.combo2, &w.label22, &w.label23, &w.label24}) {
        EXPECT_TRUE(c->visible);
    }
    for (int n = 11; n <= 15; ++n) EXPECT_TRUE(w.line[n].visible) << n;
    EXPECT_FALSE(w.check2.visible);
    EXPECT_TRUE(f.platform.asked.empty());
}

TEST(FontParametersDialog, OkWithAnErasedFormatAsksForOne) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    dialog.typeFormatText("");
    dialog.acceptFontParameters();
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.platform.asked[0].text, "Укажите формат знакоместа!");
    EXPECT_EQ(f.platform.asked[0].buttons, Buttons::Ok);
    EXPECT_EQ(f.platform.asked[0].icon, Icon::None);
    EXPECT_EQ(f.platform.asked[0].title, "");
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.controls().pointer, Pointer::Normal);
    EXPECT_EQ(f.state.font.scanMode, NoFont);
    EXPECT_FALSE(f.state.paramsKnown);

    pickFormat(dialog, "12 x 16");
    dialog.acceptFontParameters();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(f.state.font.bytesPerChar, 24);
}

TEST(FontParametersDialog, TypedTextIsKeptButThePickedFormatApplies) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    dialog.typeFormatText("8 x 8 моё");
    EXPECT_EQ(f.state.font.chosenScan, Vertical1);
    dialog.acceptFontParameters();
    EXPECT_EQ(f.state.font.formatText, "8 x 8 моё");
    EXPECT_EQ(f.state.font.cellWidth, 8);
    EXPECT_EQ(f.state.font.bytesPerChar, 8);
}

TEST(FontParametersDialog, CancelLeavesEveryParameter) {
    EditorFixture f;
    f.create("8 x 8", Horizontal2, true);
    const FontParameters before = f.state.font;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "16 x 24");
    dialog.toggleNegativeChoice(false);
    dialog.chooseScanOption(Vertical2);
    dialog.cancelFontParameters();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(f.state.dialogState, "end");
    const FontParameters& font = f.state.font;
    EXPECT_EQ(font.cellWidth, before.cellWidth);
    EXPECT_EQ(font.cellHeight, before.cellHeight);
    EXPECT_EQ(font.bytesPerChar, before.bytesPerChar);
    EXPECT_EQ(font.formatText, before.formatText);
    EXPECT_EQ(font.positiveFont, before.positiveFont);
    EXPECT_EQ(font.scanMode, Horizontal2);
    EXPECT_TRUE(f.state.form1.check1.checked);
    EXPECT_EQ(font.chosenScan, Vertical2);  // the last option selected
    EXPECT_EQ(font.scanName, "Вертикальная 2");
}

TEST(FontParametersDialog, SelectingTheSelectedOptionRunsItsHandler) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "16 x 16");
    const std::size_t asked = f.platform.bitmapsAsked.size();
    f.state.font.chosenScan = Horizontal1;
    f.state.font.scanName.clear();
    dialog.chooseScanOption(Vertical1);
    EXPECT_GT(f.platform.bitmapsAsked.size(), asked);
    EXPECT_EQ(f.state.font.chosenScan, Vertical1);
    EXPECT_EQ(f.state.font.scanName, "Вертикальная 1");
}

TEST(FontParametersDialog, IllustrationFromCurrentFolderThenProgramFolder) {
    EditorFixture f;
    f.platform.currentDir = "here";
    f.platform.programDir = "prog";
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
    EXPECT_FALSE(dialog.controls().picture.has_value());
    EXPECT_TRUE(f.platform.asked.empty());
}

TEST(FontParametersDialog, SetHiddenFromOutsideAndShownAsLeft) {
    EditorFixture f;
    FontParametersDialog& hidden = fontParametersDialog(f.form2, f.state, f.platform);
    hidden.chooseScanOption(Horizontal1);
    hidden.toggleNegativeChoice(true);
    EXPECT_EQ(&fontParametersDialog(f.form2, f.state, f.platform), &hidden);
    EXPECT_EQ(f.platform.form2Shown, 0);

    f.state.dialogState = "load";
    f.platform.form2Script.push_back([&](FontParametersDialog& shown) {
        EXPECT_EQ(&shown, &hidden);
        EXPECT_TRUE(shown.controls().option1[Horizontal1].checked);
        EXPECT_TRUE(shown.controls().check1.checked);
        EXPECT_FALSE(shown.controls().command1.visible);
        pickFormat(shown, "16 x 16");
        EXPECT_TRUE(shown.controls().option1[Vertical1].checked);
        shown.acceptFontParameters();
    });
    showFontParameters(f.form2, f.state, f.platform);
    EXPECT_EQ(f.form2, nullptr);
    EXPECT_FALSE(f.state.font.positiveFont);
    EXPECT_EQ(f.state.font.scanMode, Vertical1);
    EXPECT_EQ(f.state.dialogState, "load");
}

TEST(FontParametersDialog, EveryOtherCloseIsRefused) {
    EditorFixture f;
    FontParametersDialog dialog(f.state, f.platform);
    pickFormat(dialog, "8 x 8");
    EXPECT_TRUE(dialog.refuseFontParametersClose());
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.controls().combo1.text, "8 x 8");
}

}  // namespace
}  // namespace tsl
