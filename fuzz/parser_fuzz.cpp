// libFuzzer target: any file content through the parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fontfile/source_parser.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParseResult result = parseFontSource(text, "in.fnt");
    if (const auto* source = std::get_if<ParsedSource>(&result)) {
        require(source->count >= 0 && source->count <= kParseLimit);
        // Only the bytes read are set: a short file's missing characters read as 0.
        for (int n = source->count; n < kParseLimit; ++n) require(source->bytes[n] == 0);
    } else if (const auto* failure = std::get_if<FormatFailure>(&result)) {
        require(failure->description.find("«in.fnt»") != std::string::npos);
    }
    return 0;
}
