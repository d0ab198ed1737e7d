/*
 * Words failures for the user in Russian: a FileFailure's own text stands alone, while for other
 * exceptions the caller's action, usually from failedAction, becomes the start of a sentence that
 * the cause completes.
 */
#include "commands/failure_message.h"

#include <new>

#include "platform/text_files.h"

namespace tsl {

std::string failedAction(const std::string& verb, const std::optional<std::string>& path) {
    return "Не удалось " + verb + (path ? " файл «" + *path + "»" : " знакогенератор");
}

std::string failureMessage(const std::exception& failure, const std::string& action) {
    if (dynamic_cast<const FileFailure*>(&failure) != nullptr) return failure.what();
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return action + ": не хватает памяти.";
    }
    return action + ": непредвиденная ошибка программы.";
}

}  // namespace tsl
