#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "editor/control.h"
#include "font/font_image.h"

namespace tsl {

inline constexpr int kGridSide = 24;
inline constexpr int kGridBoxes = kGridSide * kGridSide;

// The 24 x 24 editing grid: one box per pixel of the selected character, ink
// or paper. Which boxes show and in what colour follows from the font's cell
// format (main_window_presenter.h).
struct EditGrid {
    std::array<bool, kGridBoxes> pixelState{};
};

// Which of the two deliverables runs: the earlier build shows a character in
// every table cell and never marks cells with the bullet.
enum class Build { Tsl252, Tsl250 };

// How far the main window has come: before any font, the parameters of one
// accepted, a font open for editing.
enum class WindowStage { NoFont, ParametersChosen, FontOpen };

// What the table shows of a character besides the selection.
struct CharacterMarks {
    // Changed since the font was last created, cleared, saved or imported.
    bool changed = false;
    // A blank-range character that holds a drawing.
    bool bullet = false;
};

// What the user set in the output group; the save reads it.
struct OutputSettings {
    bool partialRange = false;
    std::string lineFormat = "Data code";
    std::string numberNotation = "&hNN";
    std::string firstCode = "32";
    std::string lastCode = "255";
};

// What the font parameters dialog shows chosen when it next opens. An import
// leaves the loaded font's scan and polarity here; the dialog's OK or Cancel
// ends them, and the opening after that starts afresh.
struct FontParametersPreset {
    // The option selected, its illustration loaded; nothing: the first option,
    // with the built-in picture.
    std::optional<ScanMode> scan;
    bool negative = false;
};

// Program-wide state of the editor: the font and the editing session.
struct EditorState {
    Build build = Build::Tsl252;

    Font font;
    EditGrid grid;
    WindowStage stage = WindowStage::NoFont;
    std::array<CharacterMarks, kCharacterCount> marks{};
    OutputSettings output;
    FontParametersPreset parametersPreset;

    int selected = 0;
    // The cell a double-click marked, shown blue; the next click elsewhere
    // copies it there. A command that repaints the table ends the copy.
    std::optional<int> copySource;
    bool unsavedChanges = false;
    // The selected character changed since it was selected: a rollback has work to do.
    bool selectedChanged = false;

    // The image was cleared and nothing was drawn, copied or loaded into it since.
    bool imageCleared = false;
    GlyphBytes rollbackGlyph{};
    // The byte scan the rollback copy was taken in, so that a rollback after a
    // scan conversion brings back the picture rather than stale bytes.
    ScanMode rollbackScan = Vertical1;
};

// The bytes of one character in the image.
inline std::span<std::uint8_t> characterBytes(EditorState& state, int character) {
    const auto count = static_cast<std::size_t>(state.font.format.bytesPerChar);
    return std::span(state.font.image).subspan(static_cast<std::size_t>(character) * count, count);
}

// The bytes of the selected character, which the commands work on.
inline std::span<std::uint8_t> selectedBytes(EditorState& state) {
    return characterBytes(state, state.selected);
}

// Clicks on the table do nothing until a font is open.
inline bool tableLocked(const EditorState& state) {
    return state.stage != WindowStage::FontOpen;
}

// Cells 95..159 (codes 7Fh..BFh) show no character of their own.
inline constexpr int kBlankRangeFirst = 95;
inline constexpr int kBlankRangeLast = 159;
inline bool inBlankRange(int cell) {
    return cell >= kBlankRangeFirst && cell <= kBlankRangeLast;
}

// The bullet that marks a drawn character in a blank cell: Windows-1251 character 149.
inline constexpr const char* kBulletMark = "\u2022";

}  // namespace tsl
