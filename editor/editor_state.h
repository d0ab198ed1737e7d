#pragma once

#include <array>
#include <cstdint>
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
    std::array<Pointer, kGridBoxes> boxPointer{};
};

// Which of the two deliverables runs: the earlier build shows a character in
// every table cell and never marks cells with the bullet.
enum class Build { Tsl252, Tsl250 };

// The controls of the main window, by their names.
struct MainWindowControls {
    std::array<Control, kCharacterCount> text1{};  // the character table
    Control label2, label3, label19;
    std::array<Control, 16> label25{};   // column headings
    std::array<Control, 18> rowLabel{};  // Label4..Label17 at indices 4..17
    std::array<Control, 12> command{};   // Command1..Command11 at indices 1..11
    Control check1, check2;
    Control label1, label20, label21, label22, label23, label24;
    Control combo1, combo2, text2, text3;
    std::array<Control, 16> line{};  // Line1..Line15 at indices 1..15
    Control image1;
};

// Program-wide state of the editor and the main window's variables.
struct EditorState {
    Build build = Build::Tsl252;

    FontImage fontImage{};
    FontParameters font;
    EditGrid grid;
    MainWindowControls form1;
    Pointer mainPointer = Pointer::Normal;

    // Main window variables.
    int simb = 0;
    int oldsimb = 0;
    int memsimb = 0;
    int nosave = 0;
    int nosavesimb = 0;
    int movie = 0;
    int simb1 = 0;

    int tableFontSize = 0;
    int charOffset = 0;
    int sourceOffset = 0;
    bool imageCleared = false;
    std::array<std::uint8_t, 72> rollbackGlyph{};
    // The byte scan the rollback copy was taken in, so that a rollback after a
    // scan conversion brings back the picture rather than stale bytes.
    int rollbackScan = Vertical1;

    std::string dialogState;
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
