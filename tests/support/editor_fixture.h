#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "commands/import_questions.h"
#include "editor/editor_state.h"
#include "editor/erase_and_rollback.h"
#include "editor/font_commands.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "editor/main_window_presenter.h"
#include "platform/platform.h"
#include "support/scripted_platform.h"

namespace tsl {

// Picks a format text from the dialog's list, as a click on the item does.
inline void pickFormat(FontParametersDialog& dialog, const std::string& text) {
    const auto& list = dialog.controls().formatItems;
    const auto found = std::find(list.begin(), list.end(), text);
    ASSERT_NE(found, list.end()) << text;
    dialog.pickFormatItem(static_cast<int>(found - list.begin()));
}

// The user's part in the next font parameters dialog: the format, the scan
// option and the negative box, then OK.
inline void scriptFontParameters(ScriptedPlatform& platform, std::string_view format, ScanMode scan,
                                 bool negative = false) {
    platform.parametersScript.push_back(
        [=, format = std::string(format)](FontParametersDialog& dialog) {
            pickFormat(dialog, format);
            dialog.chooseScanOption(scan);
            if (negative) dialog.toggleNegativeChoice(true);
            dialog.acceptFontParameters();
        });
}

// The editor after start-up with a positive font of the given cell format and
// scan created through the dialog. The dialog does not list every format whose
// layout the editor handles (24 x 16): such a font is created in the listed
// format of its width, which takes the same scans, and then takes its own.
inline void makeFont(EditorState& state, ScriptedPlatform& platform, std::string_view format,
                     ScanMode scan) {
    const CellFormat wanted = *cellFormatByText(format);
    const auto listed =
        std::find_if(kCellFormats.begin(), kCellFormats.end(),
                     [&](const CellFormat& f) { return f.offered && f.width == wanted.width; });
    initMainWindow(state, platform);
    scriptFontParameters(platform, listed->text, scan);
    createNewFont(state, platform);
    state.font.format = wanted;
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
        scriptFontParameters(platform, format, scan, negative);
        createNewFont(state, platform);
    }

    Control cell(int i) const { return presentCell(state, i); }

    ScriptedPlatform platform;
    EditorState state;
};

}  // namespace tsl
