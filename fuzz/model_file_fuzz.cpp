// libFuzzer target: any content as each of the six model files, whole and in pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fontfile/model_file.h"
#include "fuzz/fuzz_input.h"
#include "support/text_pieces.h"

namespace tsl {
namespace {

// Takes the sequence length from each lead byte: 0xD0 >> 5 is 6, so two bytes. A stray
// continuation byte or a four-byte lead gives length 0 and fails the text, while an empty text
// passes.
bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 0;
        // A sequence cut off by the end of the text fails here, before the loop below would index
        // past it.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace
}  // namespace tsl

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = "Model/t0.mod";
    for (int model = 0; model < kModelFormats; ++model) {
        const Outcome<ModelBuffer> result = parseModelFile(text, model, path);
        if (const auto* failure = std::get_if<FormatFailure>(&result)) {
            // Whatever the file holds, the message names it and stays short.
            const std::string& message = failure->description;
            require(message.rfind("Файл модели «" + path + "»", 0) == 0);
            require(message.size() < path.size() + 160);
            require(validUtf8(message));
        }
        // Read in pieces, wherever their ends fall, the file reads as it does whole.
        const Outcome<ModelBuffer> pieces =
            parseModelFile(piecesOf(text, 1 + (size == 0 ? 0 : data[0] % 8)), model, path);
        require(pieces.index() == result.index());
        if (const auto* buffer = std::get_if<ModelBuffer>(&result)) {
            require(*buffer == std::get<ModelBuffer>(pieces));
        } else {
            require(std::get<FormatFailure>(result).description ==
                    std::get<FormatFailure>(pieces).description);
        }
    }
    return 0;
}
