#include "app/program.h"

#include "commands/import_font.h"
#include "commands/output_range.h"
#include "commands/save_font.h"
#include "editor/character_table.h"
#include "editor/erase_and_rollback.h"
#include "editor/font_commands.h"
#include "editor/glyph_shift.h"
#include "editor/pixel_editing.h"
#include "editor/scan_conversion.h"

namespace tsl {

Program::Program(Build build, Platform& platform_) : platform(platform_) {
    editor.build = build;
    buildMainWindow(editor);
}

void Program::load() {
    initMainWindow(editor, platform);
}

void Program::commandClicked(int command) {
    switch (command) {
        case 1: createNewFont(editor, platform, form2); break;
        case 2: importFont(editor, files, form2, platform); break;
        case 3: eraseGlyph(editor, platform); break;
        case 4: clearFont(editor, platform); break;
        case 5: saveFont(editor, files, platform); break;
        case 6: shiftGlyphUp(editor); break;
        case 7: shiftGlyphDown(editor); break;
        case 8: shiftGlyphLeft(editor); break;
        case 9: shiftGlyphRight(editor); break;
        case 10: convertScanMode(editor, platform); break;
        case 11: rollBackGlyph(editor, platform); break;
        default: break;
    }
}

void Program::cellClicked(int cell) {
    selectCharacter(editor, cell);
}
void Program::cellDoubleClicked(int cell) {
    markCopySource(editor, cell);
}
void Program::cellMouseMove(int cell) {
    showTableArrow(editor, cell);
}
void Program::boxClicked(int box) {
    togglePixel(editor, box);
}
void Program::boxMouseMove(int box, int keyState) {
    strokePixel(editor, box, keyState);
}

void Program::check1Changed(bool checked) {
    editor.form1.check1.checked = checked;
    toggleNegativeFont(editor);
}
void Program::check2Changed(bool checked) {
    editor.form1.check2.checked = checked;
    togglePartialRange(editor);
}
void Program::text2DoubleClicked() {
    fillRangeFirst(editor);
}
void Program::text3DoubleClicked() {
    fillRangeLast(editor);
}
void Program::combo1TextChanged(const std::string& text) {
    editor.form1.combo1.text = text;
}
void Program::combo2TextChanged(const std::string& text) {
    editor.form1.combo2.text = text;
}
void Program::text2Changed(const std::string& text) {
    editor.form1.text2.text = text;
}
void Program::text3Changed(const std::string& text) {
    editor.form1.text3.text = text;
}

bool Program::closeRequested(CloseReason reason) {
    return confirmMainWindowClose(editor, platform, reason);
}

void Program::terminate() {
    form2.reset();
}

}  // namespace tsl
