/*
 * Plays the user's side of message boxes, file dialogs and modal dialogs from queues filled by the
 * test. Each request is recorded first, then the modal hook runs, and only then is the next queued
 * reply taken, so the hook can inspect the request and even queue its reply.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <new>

namespace tsl {

ScriptedPlatform::ScriptedPlatform() = default;

void ScriptedPlatform::modalShows() {
    beforeModal();
    if (whileModalShows) whileModalShows();
}

Answer ScriptedPlatform::messageBox(const MessageBoxRequest& request) {
    // The flag is cleared before the throw, so only one box fails, and that box is not recorded in
    // `asked`.
    if (failNextBox) {
        failNextBox = false;
        throw std::bad_alloc();
    }
    asked.push_back(request);
    modalShows();
    if (answers.empty()) {
        // A box with only an OK button needs no queued answer; any other fails the test and gets
        // the declining reply, so the code under test can go on.
        if (request.buttons == Buttons::Ok) return Answer::Ok;
        ADD_FAILURE() << "unexpected question: " << request.text;
        return request.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPlatform::openFileDialog(const FileDialogRequest& request) {
    openRequests.push_back(request);
    modalShows();
    // An empty queue acts as a cancelled dialog and is no test failure.
    if (openPaths.empty()) return std::nullopt;
    auto path = openPaths.front();
    openPaths.pop_front();
    return path;
}

std::optional<std::string> ScriptedPlatform::saveFileDialog(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    modalShows();
    if (savePaths.empty()) return std::nullopt;
    auto path = savePaths.front();
    savePaths.pop_front();
    return path;
}

namespace {

template <typename Dialog>
void playScript(std::deque<std::function<void(Dialog&)>>& script, int& shown, Dialog& dialog,
                const char* name) {
    ++shown;
    if (script.empty()) {
        ADD_FAILURE() << name << " was shown with no script";
        return;
    }
    // The step is copied and removed before it runs, so it may itself queue steps or open another
    // dialog.
    auto step = script.front();
    script.pop_front();
    step(dialog);
}

}  // namespace

void ScriptedPlatform::showModal(ModalDialog& dialog) {
    modalShows();
    if (auto* parameters = dynamic_cast<FontParametersDialog*>(&dialog)) {
        playScript(parametersScript, parametersShown, *parameters, "the font parameters dialog");
    } else if (auto* scan = dynamic_cast<ScanDialog*>(&dialog)) {
        playScript(scanScript, scanShown, *scan, "the scan dialog");
    } else {
        ADD_FAILURE() << "a dialog of no known kind was shown";
    }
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
