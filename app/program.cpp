/*
 * Turns each main window event into a call on the editor state or a plain assignment to
 * `editor.output`. Handlers change `editor` and `files` in place and, except for `closeRequested`,
 * return nothing, so a caller finds the outcome by reading that state again. The constructor does
 * not set up the window state; `load` is a separate step.
 */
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

// Keeps a reference to the platform, so the platform must outlive the program.
Program::Program(Build build, Platform& platform_) : platform(platform_) {
    editor.build = build;
}

void Program::load() {
    initMainWindow(editor, platform);
}

void Program::commandClicked(Command command) {
    // Without a default case, a value outside the enumeration changes nothing. Commands that are
    // handed only `editor` cannot open a message box through the platform.
    switch (command) {
        case Command::CreateFont: createNewFont(editor, platform); break;
        case Command::ImportFont: importFont(editor, platform); break;
        case Command::Erase: eraseGlyph(editor, platform); break;
        case Command::ClearFont: clearFont(editor, platform); break;
        case Command::SaveFont: saveFont(editor, files, platform); break;
        case Command::ShiftUp: shiftGlyphUp(editor); break;
        case Command::ShiftDown: shiftGlyphDown(editor); break;
        case Command::ShiftLeft: shiftGlyphLeft(editor); break;
        case Command::ShiftRight: shiftGlyphRight(editor); break;
        case Command::ConvertScan: convertScanMode(editor, platform); break;
        case Command::Rollback: rollBackGlyph(editor, platform); break;
    }
}

void Program::cellClicked(int cell) {
    selectCharacter(editor, cell);
}
void Program::cellDoubleClicked(int cell) {
    markCopySource(editor, cell);
}
void Program::boxClicked(int box) {
    togglePixel(editor, box);
}
void Program::boxMouseMove(int box, Stroke stroke) {
    strokePixel(editor, box, stroke);
}

void Program::negativeFontBoxChanged(bool checked) {
    setNegativeFont(editor, checked);
}
void Program::partialRangeBoxChanged(bool checked) {
    // Stored as it is, whereas the negative font box goes through an editor function.
    editor.output.partialRange = checked;
}
void Program::firstCodeFieldDoubleClicked() {
    fillRangeFirst(editor);
}
void Program::lastCodeFieldDoubleClicked() {
    fillRangeLast(editor);
}
void Program::lineFormatChanged(const std::string& text) {
    editor.output.lineFormat = text;
}
void Program::numberNotationChanged(const std::string& text) {
    editor.output.numberNotation = text;
}
void Program::firstCodeChanged(const std::string& text) {
    // The raw text is kept, even when empty or not a number; nothing is parsed at this point.
    editor.output.firstCode = text;
}
void Program::lastCodeChanged(const std::string& text) {
    editor.output.lastCode = text;
}

bool Program::closeRequested(CloseReason reason) {
    // The result is inverted from what a close handler might expect: true means stay open.
    return confirmMainWindowClose(editor, platform, reason);
}

}  // namespace tsl
