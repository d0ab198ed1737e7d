#pragma once

#include <string>

#include "platform/platform.h"

namespace tsl {

// The editor's warning before it drops data: Yes goes on, No leaves everything.
inline bool confirmed(Platform& platform, const std::string& question) {
    return platform.ask(question, Buttons::YesNo, Icon::Exclamation, "Внимание!") == Answer::Yes;
}

}  // namespace tsl
