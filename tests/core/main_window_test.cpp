#include "editor/main_window.h"

#include <gtest/gtest.h>

#include "editor/cell_look.h"
#include "support/scripted_platform.h"

namespace tsl {
namespace {

EditorState startedEditor(Build build, ScriptedPlatform& platform) {
    EditorState state;
    state.build = build;
    buildMainWindow(state);
    initMainWindow(state, platform);
    return state;
}

TEST(StartUp, TableTextsLooksAndLocks) {
    ScriptedPlatform platform;
    const EditorState state = startedEditor(Build::Tsl252, platform);
    const auto& cells = state.form1.text1;
    EXPECT_EQ(cells[0].text, " ");
    EXPECT_EQ(cells[33].text, "A");
    EXPECT_EQ(cells[94].text, "~");
    for (int i = 95; i <= 159; ++i) EXPECT_EQ(cells[i].text, "") << i;
    EXPECT_EQ(cells[160].text, "А");  // Cyrillic
    EXPECT_EQ(cells[223].text, "я");
    for (const Control& cell : cells) {
        EXPECT_EQ(cell.background, kWhite);
        EXPECT_EQ(cell.fontSize, 10);
        EXPECT_FALSE(cell.bold);
        EXPECT_TRUE(cell.locked);
    }
}

TEST(StartUp, EarlierBuildShowsEveryCharacter) {
    ScriptedPlatform platform;
    const EditorState state = startedEditor(Build::Tsl250, platform);
    EXPECT_EQ(state.form1.text1[95].text, "\x7F");
    EXPECT_EQ(state.form1.text1[149 - 32].text, kBulletMark);  // code 149 is the bullet itself
    EXPECT_EQ(state.form1.text1[0xA8 - 32].text, "Ё");
    EXPECT_EQ(state.form1.text1[160].text, "А");
}

TEST(StartUp, OnlyCreateAndImportShown) {
    ScriptedPlatform platform;
    const EditorState state = startedEditor(Build::Tsl252, platform);
    const MainWindowControls& w = state.form1;
    EXPECT_TRUE(w.command[1].visible);
    EXPECT_TRUE(w.command[2].visible);
    for (int n = 3; n <= 11; ++n) EXPECT_FALSE(w.command[n].visible) << n;
    for (const Control* c :
         {&w.label19, &w.check1, &w.check2, &w.combo1, &w.combo2, &w.text2, &w.text3, &w.label1,
          &w.label20, &w.label21, &w.label22, &w.label23, &w.label24}) {
        EXPECT_FALSE(c->visible);
    }
    for (int n = 11; n <= 15; ++n) EXPECT_FALSE(w.line[n].visible);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(w.line[n].visible);
    EXPECT_EQ(w.text2.text, "32");
    EXPECT_EQ(w.text3.text, "255");
    EXPECT_EQ(w.combo1.text, "Data code");
    EXPECT_EQ(w.combo2.text, "&hNN");
    EXPECT_EQ(w.label2.text, "   Выбор символа");
    EXPECT_EQ(state.font.scanMode, NoFont);
    EXPECT_EQ(std::count(state.grid.boxVisible.begin(), state.grid.boxVisible.end(), true), 0);
    EXPECT_TRUE(state.imageCleared);
    EXPECT_EQ(state.nosave, 0);
    EXPECT_EQ(state.movie, 0);
}

TEST(ClearFontImage, EmptiesImageAndBlankCellsOnly) {
    ScriptedPlatform platform;
    EditorState state = startedEditor(Build::Tsl252, platform);
    state.font.scanMode = Horizontal1;
    state.font.cellWidth = 16;
    state.fontImage.fill(0x5A);
    state.grid.pixelState.fill(true);
    state.form1.text1[100].text = kBulletMark;
    state.form1.text1[33].bold = true;
    state.form1.text1[33].locked = false;
    state.imageCleared = false;
    clearFontImage(state);
    for (int i = 0; i <= kLargestFontBytes; ++i) ASSERT_EQ(state.fontImage[i], 0) << i;
    EXPECT_EQ(state.fontImage[kLargestFontBytes + 1], 0x5A);
    EXPECT_EQ(state.form1.text1[100].text, "");
    EXPECT_EQ(state.form1.text1[33].text, "A");
    EXPECT_TRUE(state.form1.text1[33].bold);
    EXPECT_FALSE(state.form1.text1[33].locked);
    EXPECT_EQ(state.font.scanMode, Horizontal1);
    EXPECT_EQ(state.font.cellWidth, 16);
    EXPECT_TRUE(state.imageCleared);
    EXPECT_EQ(std::count(state.grid.pixelState.begin(), state.grid.pixelState.end(), true), 0);
}

TEST(ClearFontImage, EarlierBuildKeepsBlankRangeTexts) {
    ScriptedPlatform platform;
    EditorState state = startedEditor(Build::Tsl250, platform);
    clearFontImage(state);
    EXPECT_EQ(state.form1.text1[0xC0 - 32 - 1].text, cellCharacterText(0xBF - 32));
    EXPECT_EQ(state.form1.text1[100].text, cellCharacterText(100));
}

TEST(CloseQuestion, AskedOnlyWithUnsavedChanges) {
    ScriptedPlatform platform;
    EditorState state = startedEditor(Build::Tsl252, platform);
    EXPECT_FALSE(confirmMainWindowClose(state, platform, CloseReason::User));
    EXPECT_TRUE(platform.asked.empty());

    state.nosave = 1;
    platform.answer(AnswerNo);
    EXPECT_TRUE(confirmMainWindowClose(state, platform, CloseReason::User));
    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].text, "Несохраненные данные будут потеряны. Продолжить?");
    EXPECT_EQ(platform.asked[0].title, "Внимание!");
    EXPECT_EQ(platform.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(platform.asked[0].icon, Icon::Exclamation);
    EXPECT_EQ(state.nosave, 1);

    platform.answer(AnswerYes);
    EXPECT_FALSE(confirmMainWindowClose(state, platform, CloseReason::User));
    EXPECT_FALSE(confirmMainWindowClose(state, platform, CloseReason::ProgramCode));
    EXPECT_EQ(platform.asked.size(), 2u);
}

TEST(FontLabel, CaptionKeepsTrailingBlanks) {
    EXPECT_EQ(fontLabelCaption(16, 24, Horizontal1), "Шрифт 16 x 24 горизонтальный 1");
    EXPECT_EQ(fontLabelCaption(8, 8, Vertical1), "Шрифт 8 x 8 вертикальный 1  ");
    EXPECT_EQ(fontLabelCaption(6, 8, Vertical2), "Шрифт 6 x 8 вертикальный 2 ");
}

}  // namespace
}  // namespace tsl
