#include "editor/main_window.h"

#include "editor/cell_look.h"

namespace tsl {

void clearFontImage(EditorState& state) {
    for (int i = 0; i <= kLargestFontBytes; ++i) state.fontImage[i] = 0;
    state.grid.pixelState.fill(false);
    if (state.build == Build::Tsl252) {
        for (int cell = kBlankRangeFirst; cell <= kBlankRangeLast; ++cell) {
            state.window.characterTable[cell].text.clear();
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
    MainWindowControls& w = state.window;
    setCaption(w.tableTitle, "   Выбор символа");
    w.tableTitle.bold = true;
    setCaption(w.gridTitle, "Редактирование знакоместа");
    w.gridTitle.bold = true;
    for (int column = 0; column < 16; ++column)
        w.columnHeadings[column].text = std::string(1, kHexDigits[column]);
    for (int row = 0; row < static_cast<int>(w.rowHeadings.size()); ++row)
        w.rowHeadings[row].text = std::string(1, kHexDigits[row + 2]) + "0h";
    setCaption(w.commands.createFont, "Создать знакогенератор");
    setCaption(w.commands.importFont, "Импортировать знакогенератор");
    setCaption(w.commands.erase, "Стереть");
    setCaption(w.commands.clearFont, "Очистить знакогенератор");
    setCaption(w.commands.saveFont, "Сохранить знакогенератор");
    setCaption(w.commands.convertScan, "Изменить вид развертки");
    setCaption(w.commands.rollback, "Откат");
    setCaption(w.negativeFontBox, "Негативный шрифт");
    setCaption(w.partialRangeBox, "Неполный ЗГ");
    setCaption(w.outputTitle, "Выходной файл");
    setCaption(w.lineFormatLabel, "Формат строки");
    setCaption(w.lineFormat, "Data code");
    setCaption(w.numberNotationLabel, "Формат числа");
    setCaption(w.numberNotation, "&hNN");
    setCaption(w.rangeLabel, "Символы:");
    setCaption(w.rangeFromLabel, "с");
    setCaption(w.firstCodeField, "32");
    setCaption(w.rangeToLabel, "по");
    setCaption(w.lastCodeField, "255");
}

void initMainWindow(EditorState& state, Platform&) {
    MainWindowControls& w = state.window;
    state.tableFontSize = 10;
    state.font.scanMode = NoFont;
    // The caret of cell 0 is hidden: our cells never show a text caret.
    state.unsavedChanges = false;
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        const bool blank = state.build == Build::Tsl252 && inBlankRange(cell);
        w.characterTable[cell].text = blank ? std::string() : cellCharacterText(cell);
    }
    for (Control& cell : w.characterTable) {
        setNormalLook(state, cell);
        cell.locked = true;
    }
    state.grid.boxVisible.fill(false);
    state.grid.pixelState.fill(false);
    for (Control* command : characterCommands(w.commands)) command->visible = false;
    w.fontLabel.visible = false;
    w.negativeFontBox.checked = false;
    w.negativeFontBox.visible = false;
    w.partialRangeBox.checked = false;
    w.partialRangeBox.visible = false;
    for (Control* c : {&w.rangeFromLabel, &w.rangeToLabel, &w.outputTitle, &w.firstCodeField,
                       &w.lastCodeField, &w.lineFormat, &w.numberNotation, &w.numberNotationLabel,
                       &w.lineFormatLabel, &w.rangeLabel}) {
        c->visible = false;
    }
    w.outputFrame.visible = false;
    clearFontImage(state);
}

bool confirmMainWindowClose(EditorState& state, Platform& platform, CloseReason reason) {
    if (reason != CloseReason::ProgramCode && state.unsavedChanges) {
        const int answer = platform.ask("Несохраненные данные будут потеряны. Продолжить?",
                                        Buttons::YesNo, Icon::Exclamation, "Внимание!");
        if (answer == AnswerNo) return true;
    }
    return false;
}

void showCharacterCommands(MainWindowControls& w) {
    for (Control* command : characterCommands(w.commands)) command->visible = true;
}

void showOutputGroup(MainWindowControls& w) {
    for (Control* c : {&w.negativeFontBox, &w.lineFormat, &w.numberNotation, &w.outputTitle,
                       &w.numberNotationLabel, &w.lineFormatLabel}) {
        c->visible = true;
    }
    w.outputFrame.visible = true;
}

void togglePartialRange(EditorState& state) {
    MainWindowControls& w = state.window;
    for (Control* c :
         {&w.rangeFromLabel, &w.rangeToLabel, &w.rangeLabel, &w.firstCodeField, &w.lastCodeField}) {
        c->visible = w.partialRangeBox.checked;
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
