#pragma once

#include <string>

#include "fontfile/model_file.h"
#include "platform/text_files.h"

namespace tsl {

// Reads a file whole through `files`; a failure to read it comes back as its
// description.
ReadText textReader(TextFiles& files);

// The model file of cell format `modelNumber` (0..5), under the program's folder.
std::string modelFilePath(const std::string& programFolder, int modelNumber);

// The six model files under the program's folder, read afresh.
Outcome<ModelSet> loadProgramModels(const std::string& programFolder, TextFiles& files);

}  // namespace tsl
