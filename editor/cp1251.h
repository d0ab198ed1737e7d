#pragma once

#include <string>

namespace tsl {

// One Windows-1251 character as UTF-8, decoded by the C library's iconv.
std::string cp1251ToUtf8(unsigned char code);

}  // namespace tsl
