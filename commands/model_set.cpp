/*
 * Builds one numbered path per model under the program folder and hands them to loadModelSet, with
 * a reader that turns an exception thrown while reading into a returned FormatFailure.
 */
#include "commands/model_set.h"

#include <exception>

#include "platform/platform.h"

namespace tsl {

ReadText textReader(TextFiles& files) {
    // The lambda keeps a reference to `files`, so it must not be called after that object is gone.
    return [&files](const std::string& path) -> Outcome<std::string> {
        try {
            return files.readAll(path);
        } catch (const std::exception& failure) {
            return FormatFailure{failure.what()};
        }
    };
}

std::string modelFilePath(const std::string& programFolder, int modelNumber) {
    return joinPath(programFolder, "Model/t" + std::to_string(modelNumber) + ".mod");
}

Outcome<ModelSet> loadProgramModels(const std::string& programFolder, TextFiles& files) {
    std::array<std::string, kModelFormats> paths;
    for (int model = 0; model < kModelFormats; ++model) {
        paths[model] = modelFilePath(programFolder, model);
    }
    return loadModelSet(paths, textReader(files));
}

}  // namespace tsl
