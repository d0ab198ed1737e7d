/*
 * Derives what the main window and the editing grid show from the editor state alone. Every call
 * builds fresh controls and only reads the state, so a change becomes visible when the picture is
 * presented again. The window stage drives most of the visibility: some controls need parameters
 * to have been chosen, others an open font. The table, the command buttons and the output group
 * are each filled by their own helper, and the grid is presented separately.
 */
#include "editor/main_window_presenter.h"

#include "editor/cell_look.h"
#include "editor/edit_grid.h"

namespace tsl {

namespace {

constexpr int kTableFontSize = 10;
const char* const kHexDigits = "0123456789ABCDEF";

// Returns a whole new control, so assigning the result also resets whatever was set on the target
// before.
Control shown(std::string text, bool visible = true) {
    Control control;
    control.text = std::move(text);
    control.visible = visible;
    return control;
}

Control title(std::string text) {
    Control control = shown(std::move(text));
    control.bold = true;
    return control;
}

Control checkBox(std::string text, bool checked, bool visible) {
    Control control = shown(std::move(text), visible);
    control.checked = checked;
    return control;
}

void presentTable(const EditorState& state, MainWindowControls& w) {
    w.tableTitle = title("   Выбор символа");
    for (int column = 0; column < static_cast<int>(w.columnHeadings.size()); ++column)
        w.columnHeadings[column] = shown(std::string(1, kHexDigits[column]));
    // The table starts at code 20h, hence the offset of two: row 0 is headed "20h" and row 13
    // "F0h".
    for (int row = 0; row < static_cast<int>(w.rowHeadings.size()); ++row)
        w.rowHeadings[row] = shown(std::string(1, kHexDigits[row + 2]) + "0h");
    for (int cell = 0; cell < kCharacterCount; ++cell)
        w.characterTable[cell] = presentCell(state, cell);
}

void presentCommands(const EditorState& state, CommandButtons& c) {
    // These two differ in any stage between NoFont and FontOpen: there chosen is true while open
    // is still false.
    const bool chosen = state.stage != WindowStage::NoFont;
    const bool open = state.stage == WindowStage::FontOpen;
    c.createFont = shown("Создать знакогенератор");
    c.importFont = shown("Импортировать знакогенератор");
    // This pass covers erase, clear and save too; the loop at the end then overrides those three
    // with the wider condition, so it has to run after this one.
    for (Control* command : characterCommands(c)) command->visible = open;
    // Only the text is assigned from here on, because shown() would replace the control and lose
    // the visibility just set.
    c.erase.text = "Стереть";
    c.clearFont.text = "Очистить знакогенератор";
    c.saveFont.text = "Сохранить знакогенератор";
    c.convertScan.text = "Изменить вид развертки";
    c.rollback.text = "Откат";
    // Accepting the parameters of a font offers what works on the whole font.
    for (Control* command : {&c.erase, &c.clearFont, &c.saveFont}) command->visible = chosen;
}

void presentOutputGroup(const EditorState& state, MainWindowControls& w) {
    const OutputSettings& out = state.output;
    const bool chosen = state.stage != WindowStage::NoFont;
    const bool open = state.stage == WindowStage::FontOpen;
    w.outputTitle = shown("Выходной файл", chosen);
    w.lineFormatLabel = shown("Формат строки", chosen);
    w.lineFormat = shown(out.lineFormat, chosen);
    w.numberNotationLabel = shown("Формат числа", chosen);
    w.numberNotation = shown(out.numberNotation, chosen);
    // The box states the opposite of the stored flag: it is checked when positive is false.
    w.negativeFontBox = checkBox("Негативный шрифт", !state.font.positive, chosen);
    w.outputFrame = shown("", chosen);
    w.partialRangeBox = checkBox("Неполный ЗГ", out.partialRange, open);
    // The code range appears only with a font open and the partial box checked; closing the font
    // hides it even if partialRange stays set.
    const bool range = open && out.partialRange;
    w.rangeLabel = shown("Символы:", range);
    w.rangeFromLabel = shown("с", range);
    w.firstCodeField = shown(out.firstCode, range);
    w.rangeToLabel = shown("по", range);
    w.lastCodeField = shown(out.lastCode, range);
}

}  // namespace

Control presentCell(const EditorState& state, int cell) {
    const CharacterMarks& marks = state.marks[cell];
    Control look;
    // In the Tsl252 build a blank-range cell shows no character, only the bullet once it is
    // marked, and is otherwise empty.
    const bool blank = state.build == Build::Tsl252 && inBlankRange(cell);
    if (!blank) {
        look.text = cellCharacterText(cell);
    } else if (marks.bullet) {
        look.text = kBulletMark;
    }
    look.locked = tableLocked(state);
    // The copy source is tested first, so a cell that is both source and selected is blue; red
    // also requires an unlocked table.
    const bool source = state.copySource && *state.copySource == cell;
    if (source) {
        look.background = kBlue;
    } else if (!look.locked && cell == state.selected) {
        look.background = kRed;
    }
    // A changed character is drawn at size 12 instead of 10.
    look.fontSize = marks.changed ? kTableFontSize + 2 : kTableFontSize;
    look.bold = marks.changed;
    return look;
}

MainWindowControls presentMainWindow(const EditorState& state) {
    MainWindowControls w;
    presentTable(state, w);
    w.gridTitle = title("Редактирование знакоместа");
    const Font& font = state.font;
    if (state.stage == WindowStage::FontOpen) {
        w.fontLabel = shown(fontLabelCaption(font.format.width, font.format.height, font.scan));
    } else {
        // The caption is left unset here, as without an open font there is no format to describe.
        w.fontLabel.visible = false;
    }
    presentCommands(state, w.commands);
    presentOutputGroup(state, w);
    return w;
}

GridPicture presentGrid(const EditorState& state) {
    GridPicture picture{};
    const Font& font = state.font;
    for (int box = 0; box < kGridBoxes; ++box) {
        // Boxes outside the cell keep the GridBox defaults, hidden and white, so pictures of equal
        // content compare equal.
        if (!boxInCell(state, box)) continue;
        const Rgb paper = boxPaper(box, font.format.width, font.format.height);
        picture[box] = {true, gridBoxColor(state.grid.pixelState[box], paper)};
    }
    return picture;
}

std::string fontLabelCaption(int cellWidth, int cellHeight, ScanMode scan) {
    return "Шрифт " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) + " " +
           std::string(scanNames(scan).fontLabel);
}

}  // namespace tsl
