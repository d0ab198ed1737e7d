#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/font_commands.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "support/scripted_platform.h"

namespace tsl {

// Picks a format text from the dialog's list, as a click on the item does.
inline void pickFormat(FontParametersDialog& dialog, const std::string& text) {
    const auto& list = dialog.controls().combo1List;
    const auto found = std::find(list.begin(), list.end(), text);
    ASSERT_NE(found, list.end()) << text;
    dialog.pickFormatItem(static_cast<int>(found - list.begin()));
}

// The editor after start-up, over the scripted platform.
struct EditorFixture {
    explicit EditorFixture(Build build = Build::Tsl252) {
        state.build = build;
        buildMainWindow(state);
        initMainWindow(state, platform);
    }

    // A create through the dialog: the format, the scan option and the negative box, then OK.
    void create(const std::string& format, int scan, bool negative = false) {
        platform.form2Script.push_back([=](FontParametersDialog& dialog) {
            pickFormat(dialog, format);
            dialog.chooseScanOption(scan);
            if (negative) dialog.toggleNegativeChoice(true);
            dialog.acceptFontParameters();
        });
        createNewFont(state, platform, form2);
    }

    Control& cell(int i) { return state.form1.text1[i]; }

    ScriptedPlatform platform;
    EditorState state;
    std::unique_ptr<FontParametersDialog> form2;
};

}  // namespace tsl
