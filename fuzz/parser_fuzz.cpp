// libFuzzer target: any file content through the parser, whole and in pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fontfile/source_parser.h"
#include "fuzz/fuzz_input.h"
#include "support/text_pieces.h"

namespace tsl {
namespace {

bool sameParse(const ParseResult& a, const ParseResult& b) {
    if (a.index() != b.index()) return false;
    if (const auto* source = std::get_if<ParsedSource>(&a)) {
        const auto& other = std::get<ParsedSource>(b);
        return source->count == other.count && source->bytes == other.bytes;
    }
    if (const auto* failure = std::get_if<FormatFailure>(&a)) {
        return failure->description == std::get<FormatFailure>(b).description;
    }
    return true;
}

}  // namespace
}  // namespace tsl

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
    // Read in pieces, wherever their ends fall, the text parses as it does whole.
    const std::size_t pieceSize = 1 + (size == 0 ? 0 : data[0] % 8);
    require(sameParse(result, parseFontSource(piecesOf(text, pieceSize), "in.fnt")));
    require(sameParse(result, parseFontSource(piecesOf(text, 1 << 16), "in.fnt")));
    return 0;
}
