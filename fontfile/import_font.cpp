/*
 * Carries one font import from the file dialog to the repainted editor. importFont first saves the
 * format and polarity the editor had, has the file recognised and confirmed, and reduces the
 * answer and the charset verdict to a LoadKind. Only after that does it rebuild the cell boxes and
 * grid and copy importBytes into the font image. Once a file is picked, an abandoned or failed
 * import leaves through giveUp, which relies on the values saved at the start.
 */
#include "fontfile/import_font.h"

#include <exception>

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/font_commands.h"
#include "editor/main_window.h"
#include "fontfile/recognition_report.h"

namespace tsl {

namespace {

// Index of the first of the 64 letters from C0h among the 224 characters: 224 - 64 = 160.
constexpr int kCyrillicStart = 160;

FileDialogRequest importDialogRequest(Platform& platform) {
    return {"Загрузить файл знакогенератора",
            {{"Файлы знакогенератора(*.fnt)", "*.fnt"}, {"Все файлы(*.*)", "*.*"}},
            platform.programFolder(),
            ""};
}

// Widths 6, 8 and 12 have one size whatever the height. For 16 and 24 any height but 16 counts as
// 24 rows: 16 x 24 gives 16 * 24 / 8 = 48.
int bytesPerCharOf(int cellWidth, int cellHeight) {
    switch (cellWidth) {
        case 6: return 6;
        case 8: return 8;
        case 12: return 24;
        case 16: return cellHeight == 16 ? 32 : 48;
        case 24: return cellHeight == 16 ? 48 : 72;
        default: return cellWidth * cellHeight / 8;
    }
}

// The editor gets back the format, polarity, selection and grid it had.
void giveUp(EditorState& editor, FontFileState& files) {
    files.importState = ImportCancel;
    restoreAfterImport(editor, files.prevWidth, files.prevHeight, files.prevPositive);
}

}  // namespace

// An overlay is possible only with IncompleteCyrillic; with any other verdict it comes out as None
// and no bytes are loaded.
LoadKind loadKindOf(int importState, int charsetVerdict) {
    if (importState == ImportOverlay && charsetVerdict == IncompleteCyrillic)
        return LoadKind::Overlay;
    if (importState == ImportReplace) {
        return charsetVerdict == IncompleteCyrillic ? LoadKind::CyrillicReplace
                                                    : LoadKind::FullReplace;
    }
    return LoadKind::None;
}

void loadImportedBytes(EditorState& editor, const FontFileState& files, LoadKind kind) {
    if (kind == LoadKind::None) return;
    // An overlay skips the clearing, so characters outside the range it writes keep their
    // pictures.
    if (kind != LoadKind::Overlay) clearFontImage(editor);
    // Letters that lie at the start of the file are moved to their own place: at 8 bytes per
    // character they begin at byte 160 * 8 = 1280.
    const int start = kind == LoadKind::FullReplace ? 0 : kCyrillicStart * editor.font.bytesPerChar;
    const bool negative = !editor.font.positiveFont;
    // lastDataIndex is the index of the last byte, not a count, hence the inclusive bound.
    for (int n = 0; n <= files.lastDataIndex; ++n) {
        const std::uint8_t value = files.importBytes[n];
        // Bytes of a negative font are complemented on the way in: F0h is stored as 0Fh.
        editor.font.image[start + n] = negative ? static_cast<std::uint8_t>(~value) : value;
    }
}

void importFont(EditorState& editor, FontFileState& files,
                std::unique_ptr<FontParametersDialog>& form2, Platform& platform) {
    files.importAbort = 0;
    // Left untouched, this state makes loadKindOf choose one of the replacing loads.
    files.importState = ImportReplace;
    files.prevPositive = editor.font.positiveFont;
    files.prevWidth = editor.font.cellWidth;
    files.prevHeight = editor.font.cellHeight;
    editor.selectionToRestore = editor.selected;

    LoadKind kind = LoadKind::None;
    try {
        const auto path = platform.openFileDialog(importDialogRequest(platform));
        if (!path) {
            platform.files().closeAll();
            return;
        }
        files.importPath = *path;
        files.importPathCopy = *path;
        recognizeAndConfirmImport(editor, files, platform);

        if (files.importAbort == 1) {
            platform.files().closeAll();
            giveUp(editor, files);
            return;
        }
        // Without known parameters the dialog supplies them, and a false result from it abandons
        // the import; the cancel state is looked at only when they are known.
        if (!editor.paramsKnown) {
            if (!showFontParameters(form2, editor, platform)) {
                platform.files().closeAll();
                giveUp(editor, files);
                return;
            }
        } else if (files.importState == ImportCancel) {
            giveUp(editor, files);
            return;
        }
        kind = loadKindOf(files.importState, files.charsetVerdict);
    } catch (const std::exception& failure) {
        platform.ask(failure.what(), Buttons::Ok, Icon::None);
        platform.files().closeAll();
        platform.setMainPointer(Pointer::Normal);
        giveUp(editor, files);
        return;
    }

    Font& font = editor.font;
    font.scanMode = font.chosenScan;
    // The dialog keeps the loaded font's scan and polarity for its next showing.
    FontParametersDialog& dialog = fontParametersDialog(form2, editor, platform);
    dialog.chooseScanOption(font.scanMode);
    dialog.toggleNegativeChoice(!font.positiveFont);
    setNegativeFontBox(editor, !font.positiveFont);
    // Has to come before loadImportedBytes, which multiplies by bytesPerChar to find where
    // Cyrillic starts.
    font.bytesPerChar = bytesPerCharOf(font.cellWidth, font.cellHeight);
    showCellBoxes(editor.grid, font.cellWidth, font.cellHeight);

    platform.files().closeAll();
    resetCellLooks(editor);
    editor.charOffset = 0;
    paintEmptyGrid(editor.grid, font.cellWidth, font.cellHeight);
    loadImportedBytes(editor, files, kind);

    showImportedFont(editor);
}

}  // namespace tsl
