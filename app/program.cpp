#include "app/program.h"

#include "editor/character_table.h"
#include "editor/font_commands.h"
#include "editor/pixel_editing.h"

namespace tsl {

Program::Program(Build build, Platform& platform_) : platform(platform_) {
    editor.build = build;
    buildMainWindow(editor);
}

void Program::load() { initMainWindow(editor, platform); }

void Program::commandClicked(int command) {
    switch (command) {
        case 1: createFont(); break;
        case 4: clearFont(editor, platform); break;
        default: break;
    }
}

// The create sets the incomplete-font box unticked by code, which runs its click
// handler when the box was ticked.
void Program::createFont() {
    const bool wasTicked = editor.form1.check2.checked;
    createNewFont(editor, platform, form2);
    if (wasTicked && !editor.form1.check2.checked) check2Changed(false);
}

void Program::cellClicked(int cell) { selectCharacter(editor, cell); }
void Program::cellDoubleClicked(int cell) { markCopySource(editor, cell); }
void Program::cellMouseMove(int cell) { showTableArrow(editor, cell); }
void Program::boxClicked(int box) { togglePixel(editor, box); }
void Program::boxMouseMove(int box, int keyState) { strokePixel(editor, box, keyState); }

void Program::check1Changed(bool checked) {
    editor.form1.check1.checked = checked;
    toggleNegativeFont(editor);
}
void Program::check2Changed(bool checked) { editor.form1.check2.checked = checked; }
void Program::text2DoubleClicked() {}
void Program::text3DoubleClicked() {}
void Program::combo1TextChanged(const std::string& text) { editor.form1.combo1.text = text; }
void Program::combo2TextChanged(const std::string& text) { editor.form1.combo2.text = text; }
void Program::text2Changed(const std::string& text) { editor.form1.text2.text = text; }
void Program::text3Changed(const std::string& text) { editor.form1.text3.text = text; }

bool Program::closeRequested(CloseReason reason) {
    return confirmMainWindowClose(editor, platform, reason);
}

void Program::terminate() { form2.reset(); }

}  // namespace tsl
