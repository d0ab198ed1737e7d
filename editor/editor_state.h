#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/control.h"
#include "editor/font_image.h"

namespace tsl {

inline constexpr int kGridSide = 24;
inline constexpr int kGridBoxes = kGridSide * kGridSide;

// The 24 x 24 editing grid: one box per pixel of the selected character.
struct EditGrid {
    std::array<bool, kGridBoxes> pixelState{};
    std::array<Rgb, kGridBoxes> pixelBaseColor{};
    std::array<Rgb, kGridBoxes> boxColor{};
    std::array<bool, kGridBoxes> boxVisible{};
};

// Which of the two deliverables runs: the earlier build shows a character in
// every table cell and never marks cells with the bullet.
enum class Build { Tsl252, Tsl250 };

// The buttons of the main window, one per command.
struct CommandButtons {
    Control createFont, importFont;
    Control erase, clearFont, saveFont;
    Control shiftUp, shiftDown, shiftLeft, shiftRight;
    Control convertScan, rollback;
};

// The controls of the main window.
struct MainWindowControls {
    std::array<Control, kCharacterCount> characterTable{};
    Control tableTitle, gridTitle, fontLabel;
    std::array<Control, 16> columnHeadings{};
    std::array<Control, 14> rowHeadings{};  // 20h..F0h
    CommandButtons commands;
    Control negativeFontBox, partialRangeBox;
    Control rangeLabel, rangeFromLabel, rangeToLabel;
    Control outputTitle, numberNotationLabel, lineFormatLabel;
    Control lineFormat, numberNotation, firstCodeField, lastCodeField;
    // The frame of the output group.
    Control outputFrame;
    Control logo;
};

// Program-wide state of the editor and the main window.
struct EditorState {
    Build build = Build::Tsl252;

    FontImage fontImage{};
    FontParameters font;
    EditGrid grid;
    MainWindowControls window;

    int selected = 0;
    int previousSelected = 0;
    // The selection an import or a scan conversion puts back.
    int selectionToRestore = 0;
    // The cell a double-click marked; the next click elsewhere copies it there.
    std::optional<int> copySource;
    bool unsavedChanges = false;
    // The selected character changed since it was selected: a rollback has work to do.
    bool selectedChanged = false;

    int tableFontSize = 0;
    int charOffset = 0;
    bool imageCleared = false;
    std::array<std::uint8_t, 72> rollbackGlyph{};
    // The byte scan the rollback copy was taken in, so that a rollback after a
    // scan conversion brings back the picture rather than stale bytes.
    int rollbackScan = Vertical1;

    bool paramsKnown = false;
};

// Cells 95..159 (codes 7Fh..BFh) show no character of their own.
inline constexpr int kBlankRangeFirst = 95;
inline constexpr int kBlankRangeLast = 159;
inline bool inBlankRange(int cell) {
    return cell >= kBlankRangeFirst && cell <= kBlankRangeLast;
}

// The bullet that marks a drawn character in a blank cell: Windows-1251 character 149.
inline constexpr const char* kBulletMark = "\u2022";

}  // namespace tsl
