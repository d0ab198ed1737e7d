#include "editor/main_window.h"

#include "editor/cell_look.h"

namespace tsl {

void clearFontImage(EditorState& state) {
    for (int i = 0; i <= kLargestFontBytes; ++i) state.fontImage[i] = 0;
    state.grid.pixelState.fill(false);
    if (state.build == Build::Tsl252) {
        for (int cell = kBlankRangeFirst; cell <= kBlankRangeLast; ++cell) {
            state.form1.text1[cell].text.clear();
        }
    }
    state.imageCleared = true;
}

namespace {

const char* const kHexDigits = "0123456789ABCDEF";

void setCaption(Control& control, const std::string& text) {
    control.text = text;
}

}  // namespace

void buildMainWindow(EditorState& state) {
    MainWindowControls& w = state.form1;
    setCaption(w.label2, "   Выбор символа");
    w.label2.bold = true;
    setCaption(w.label3, "Редактирование знакоместа");
    w.label3.bold = true;
    for (int column = 0; column < 16; ++column)
        w.label25[column].text = std::string(1, kHexDigits[column]);
    for (int n = 4; n <= 17; ++n) w.rowLabel[n].text = std::string(1, kHexDigits[n - 2]) + "0h";
    setCaption(w.command[1], "Создать знакогенератор");
    setCaption(w.command[2], "Импортировать знакогенератор");
    setCaption(w.command[3], "Стереть");
    setCaption(w.command[4], "Очистить знакогенератор");
    setCaption(w.command[5], "Сохранить знакогенератор");
    setCaption(w.command[10], "Изменить вид развертки");
    setCaption(w.command[11], "Откат");
    setCaption(w.check1, "Негативный шрифт");
    setCaption(w.check2, "Неполный ЗГ");
    setCaption(w.label22, "Выходной файл");
    setCaption(w.label24, "Формат строки");
    setCaption(w.combo1, "Data code");
    setCaption(w.label23, "Формат числа");
    setCaption(w.combo2, "&hNN");
    setCaption(w.label1, "Символы:");
    setCaption(w.label20, "с");
    setCaption(w.text2, "32");
    setCaption(w.label21, "по");
    setCaption(w.text3, "255");
}

void initMainWindow(EditorState& state, Platform&) {
    MainWindowControls& w = state.form1;
    state.tableFontSize = 10;
    state.font.scanMode = NoFont;
    // The caret of cell 0 is hidden: our cells never show a text caret.
    state.nosave = 0;
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        const bool blank = state.build == Build::Tsl252 && inBlankRange(cell);
        w.text1[cell].text = blank ? std::string() : cellCharacterText(cell);
    }
    for (Control& cell : w.text1) {
        setNormalLook(state, cell);
        cell.locked = true;
    }
    state.grid.boxVisible.fill(false);
    state.grid.pixelState.fill(false);
    for (int n = 3; n <= 11; ++n) w.command[n].visible = false;
    w.label19.visible = false;
    w.check1.checked = false;
    w.check1.visible = false;
    w.check2.checked = false;
    w.check2.visible = false;
    for (Control* c : {&w.label20, &w.label21, &w.label22, &w.text2, &w.text3, &w.combo1, &w.combo2,
                       &w.label23, &w.label24, &w.label1}) {
        c->visible = false;
    }
    for (int n = 11; n <= 15; ++n) w.line[n].visible = false;
    state.movie = 0;
    clearFontImage(state);
}

bool confirmMainWindowClose(EditorState& state, Platform& platform, CloseReason reason) {
    if (reason != CloseReason::ProgramCode && state.nosave == 1) {
        const int answer = platform.ask("Несохраненные данные будут потеряны. Продолжить?",
                                        Buttons::YesNo, Icon::Exclamation, "Внимание!");
        if (answer == AnswerNo) return true;
    }
    return false;
}

void showCharacterCommands(MainWindowControls& w) {
    for (int n = 3; n <= 11; ++n) w.command[n].visible = true;
}

void showOutputGroup(MainWindowControls& w) {
    for (Control* c : {&w.check1, &w.combo1, &w.combo2, &w.label22, &w.label23, &w.label24}) {
        c->visible = true;
    }
    for (int n = 11; n <= 15; ++n) w.line[n].visible = true;
}

void togglePartialRange(EditorState& state) {
    MainWindowControls& w = state.form1;
    for (Control* c : {&w.label20, &w.label21, &w.label1, &w.text2, &w.text3}) {
        c->visible = w.check2.checked;
    }
}

std::string fontLabelCaption(int cellWidth, int cellHeight, int scan) {
    std::string scanText;
    switch (scan) {
        case Vertical1: scanText = "вертикальный 1  "; break;
        case Vertical2: scanText = "вертикальный 2 "; break;
        case Horizontal1: scanText = "горизонтальный 1"; break;
        case Horizontal2: scanText = "горизонтальный 2"; break;
        default: break;
    }
    return "Шрифт " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) + " " +
           scanText;
}

}  // namespace tsl
