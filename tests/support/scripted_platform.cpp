#include "support/scripted_platform.h"

#include <gtest/gtest.h>

namespace tsl {

ScriptedPlatform::ScriptedPlatform() = default;

int ScriptedPlatform::messageBox(const MessageBoxRequest& request) {
    asked.push_back(request);
    if (answers.empty()) {
        if (request.buttons == Buttons::Ok) return AnswerOk;
        ADD_FAILURE() << "unexpected question: " << request.text;
        return request.buttons == Buttons::YesNo ? AnswerNo : AnswerCancel;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPlatform::openFileDialog(const FileDialogRequest& request) {
    openRequests.push_back(request);
    if (openPaths.empty()) return std::nullopt;
    auto path = openPaths.front();
    openPaths.pop_front();
    return path;
}

std::optional<std::string> ScriptedPlatform::saveFileDialog(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    if (savePaths.empty()) return std::nullopt;
    auto path = savePaths.front();
    savePaths.pop_front();
    return path;
}

void ScriptedPlatform::showModal(FontParametersDialog& dialog) {
    ++form2Shown;
    if (form2Script.empty()) {
        ADD_FAILURE() << "the font parameters dialog was shown with no script";
        return;
    }
    auto step = form2Script.front();
    form2Script.pop_front();
    step(dialog);
}

void ScriptedPlatform::showModal(ScanDialog& dialog) {
    ++form3Shown;
    if (form3Script.empty()) {
        ADD_FAILURE() << "the scan dialog was shown with no script";
        return;
    }
    auto step = form3Script.front();
    form3Script.pop_front();
    step(dialog);
}

void ScriptedPlatform::setMainPointer(Pointer p) {
    pointer = p;
    pointers.push_back(p);
}

std::optional<Picture> ScriptedPlatform::loadBitmap(const std::string& path) {
    bitmapsAsked.push_back(path);
    if (bitmaps) return bitmaps(path);
    return std::nullopt;
}

}  // namespace tsl
