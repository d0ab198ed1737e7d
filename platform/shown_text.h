#pragma once

#include <string>
#include <string_view>

namespace tsl {

// The text as a message box can show it: a file name is whatever bytes the
// file system holds, so every byte that is not part of valid UTF-8 is shown
// as \xHH and the rest stays as it is.
std::string shownText(std::string_view text);

}  // namespace tsl
