#pragma once

#include <string>
#include <string_view>

namespace tsl {

// A name as the program's messages quote it: «name».
inline std::string inQuotes(std::string_view name) {
    return "«" + std::string(name) + "»";
}

}  // namespace tsl
