#pragma once

#include <exception>
#include <optional>
#include <string>

namespace tsl {

// "Не удалось <verb> файл «path»", or "Не удалось <verb> знакогенератор" while
// no file is chosen yet.
std::string failedAction(const std::string& verb, const std::optional<std::string>& path);

// What the user reads of a failure caught while doing what `action` says: a
// file failure's own description, which is ours; for any other exception,
// whose text is the library's English, the action and what went wrong in our
// words.
std::string failureMessage(const std::exception& failure, const std::string& action);

}  // namespace tsl
