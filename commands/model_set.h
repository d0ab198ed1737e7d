#pragma once

#include <string>

#include "fontfile/model_file.h"
#include "fontfile/text_pieces.h"
#include "platform/text_files.h"

namespace tsl {

// Opens files through `files` to be read in pieces; a failure to open or read
// one comes back as its description, in words for the user.
OpenText textOpener(TextFiles& files);

// The model file of cell format `modelNumber` (0..5), under the program's folder.
std::string modelFilePath(const std::string& programFolder, int modelNumber);

// The six model files under the program's folder, read afresh.
Outcome<ModelSet> loadProgramModels(const std::string& programFolder, TextFiles& files);

}  // namespace tsl
