#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "commands/import_questions.h"
#include "editor/cell_look.h"
#include "editor/edit_grid.h"
#include "editor/editor_state.h"
#include "editor/erase_and_rollback.h"
#include "editor/font_commands.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "editor/main_window_presenter.h"
#include "platform/platform.h"
#include "support/scripted_platform.h"

namespace tsl {

// The editor with a font of the given cell format and scan, as creating it
// leaves the state: table unlocked, the cell's boxes shown and painted empty,
// the commands and the font label shown, character 0 selected.
inline void makeFont(EditorState& state, Platform& platform, std::string_view format,
                     ScanMode scan) {
    initMainWindow(state, platform);
    Font& font = state.font;
    font.format = *cellFormatByText(format);
    font.scan = scan;
    font.positive = true;
    state.stage = WindowStage::FontOpen;
    state.selected = 0;
    state.rollbackGlyph.fill(0);
    state.rollbackScan = scan;
    state.selectedChanged = false;
    state.imageCleared = false;
}

// What a click on an unlocked cell leaves behind: the character selected and
// drawn, its rollback copy taken in the active scan, no rollback pending.
inline void selectCharacterAsTableDoes(EditorState& state, int character) {
    state.selected = character;
    const auto glyph = selectedBytes(state);
    std::copy(glyph.begin(), glyph.end(), state.rollbackGlyph.begin());
    state.rollbackScan = state.font.scan;
    drawSelectedGlyph(state);
    state.selectedChanged = false;
}

// Whether the rollback has a change of the selected character to put back: it
// asks first. Answered No, it changes nothing of `state`'s copy that matters.
inline bool rollbackAsks(const EditorState& state) {
    EditorState copy = state;
    ScriptedPlatform platform;
    platform.answer(Answer::No);
    rollBackGlyph(copy, platform);
    return !platform.asked.empty();
}

// Whether an import of a Cyrillic-only file of another cell format than the
// font's would offer to lay it over the image, as it does over a cleared one.
inline bool overlayOffered(const EditorState& state) {
    Recognition other;
    other.format = *cellFormatByText(state.font.format.width == 24 ? "8 x 8" : "24 x 24");
    other.verdict = IncompleteCyrillic;
    ScriptedPlatform platform;
    platform.answer(Answer::Cancel);
    confirmImport(state, other, platform);
    return !platform.asked.empty() && platform.asked.back().text.ends_with(kOverlayQuestion);
}

// Whether closing the window warns of unsaved data.
inline bool closeAsks(const EditorState& state) {
    EditorState copy = state;
    ScriptedPlatform platform;
    platform.answer(Answer::No);
    confirmMainWindowClose(copy, platform, CloseReason::User);
    return !platform.asked.empty();
}

// Picks a format text from the dialog's list, as a click on the item does.
inline void pickFormat(FontParametersDialog& dialog, const std::string& text) {
    const auto& list = dialog.controls().formatItems;
    const auto found = std::find(list.begin(), list.end(), text);
    ASSERT_NE(found, list.end()) << text;
    dialog.pickFormatItem(static_cast<int>(found - list.begin()));
}

// What the font parameters dialog shows when it next opens.
inline FontParametersControls nextParametersDialog(EditorState& state) {
    ScriptedPlatform platform;
    return FontParametersDialog(state, platform).controls();
}

// The editor after start-up, over the scripted platform.
struct EditorFixture {
    explicit EditorFixture(Build build = Build::Tsl252) {
        state.build = build;
        initMainWindow(state, platform);
    }

    // A create through the dialog: the format, the scan option and the negative box, then OK.
    void create(const std::string& format, ScanMode scan, bool negative = false) {
        platform.parametersScript.push_back([=](FontParametersDialog& dialog) {
            pickFormat(dialog, format);
            dialog.chooseScanOption(scan);
            if (negative) dialog.toggleNegativeChoice(true);
            dialog.acceptFontParameters();
        });
        createNewFont(state, platform);
    }

    Control cell(int i) const { return presentCell(state, i); }

    ScriptedPlatform platform;
    EditorState state;
};

}  // namespace tsl
