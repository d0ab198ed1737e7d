#pragma once

#include "commands/import_questions.h"
#include "editor/editor_state.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_parser.h"
#include "platform/platform.h"

namespace tsl {

// How the parsed bytes of a file go into the font image.
enum class LoadKind { None, FullReplace, CyrillicReplace, Overlay };

LoadKind loadKindOf(ImportDecision decision, CharsetVerdict verdict);

// Writes the parsed bytes into the image, complemented for a negative font:
// from character 0, or from character 160 (code C0h) for the 64 Cyrillic
// letters, after clearing the image unless they are laid over it.
void loadImportedBytes(EditorState& editor, const ParsedSource& source, LoadKind kind);

// What an import did to the font in the editor.
enum class ImportOutcome { GivenUp, Replaced, Overlaid };

// The import command: choose a file, recognise it, decide, load. An import that
// is given up or fails leaves the editor with the font it had.
ImportOutcome importFont(EditorState& editor, Platform& platform);

}  // namespace tsl
