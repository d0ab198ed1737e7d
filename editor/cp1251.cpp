/*
 * Converts single Windows-1251 codes to UTF-8 through iconv, using a table of all 256 results that
 * is filled on first use and only read afterwards.
 */
#include "editor/cp1251.h"

#include <iconv.h>

#include <array>
#include <mutex>

namespace tsl {

namespace {

std::string decodeOne(unsigned char code) {
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    char in[1] = {static_cast<char>(code)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    std::string result;
    // When iconv rejects the code the result stays empty, and the table keeps that empty string.
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
        result.assign(out, static_cast<std::size_t>(outPtr - out));
    }
    iconv_close(converter);
    return result;
}

}  // namespace

std::string cp1251ToUtf8(unsigned char code) {
    static std::array<std::string, 256> table;
    static std::once_flag once;
    // Concurrent first callers wait here until the table is full, so the read below needs no lock.
    std::call_once(once, [] {
        for (int c = 0; c < 256; ++c) table[c] = decodeOne(static_cast<unsigned char>(c));
    });
    return table[code];
}

}  // namespace tsl
