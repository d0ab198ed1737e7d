#pragma once

#include "editor/editor_state.h"

namespace tsl {

int runTessaline(int argc, char** argv, Build build);

// The program's fonts and the toolkit's Russian words, the same in the program and in
// its widget tests.
void applyProgramLook();

}  // namespace tsl
