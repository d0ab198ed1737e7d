/*
 * Connects the font parsers, which take failures as returned values, to file access that throws.
 * textOpener catches exceptions at both opening and reading and returns them as FormatFailure, and
 * loadProgramModels passes that opener to the model loader with the paths.
 */
#include "commands/model_set.h"

#include <exception>
#include <memory>

#include "commands/failure_message.h"
#include "platform/platform.h"

namespace tsl {

namespace {

FormatFailure unread(const std::exception& failure, const std::string& path) {
    return {failureMessage(failure, failedAction("прочитать", path))};
}

}  // namespace

OpenText textOpener(TextFiles& files) {
    // Holds `files` by reference, so it must outlive the opener.
    return [&files](const std::string& path) -> Outcome<ReadPiece> {
        try {
            const std::shared_ptr<InputFile> input = files.openInput(path);
            // The reader shares ownership of the input and copies the path, because it is called
            // after this function has returned.
            return ReadPiece([input, path](char* into, std::size_t room) -> Outcome<std::size_t> {
                // The outer try is already left when a read runs, so reads need their own.
                try {
                    return input->read(into, room);
                } catch (const std::exception& failure) {
                    return unread(failure, path);
                }
            });
        } catch (const std::exception& failure) {
            return unread(failure, path);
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
    return loadModelSet(paths, textOpener(files));
}

}  // namespace tsl
