#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "fontfile/text_pieces.h"

namespace tsl {

// A text read in pieces of at most `pieceSize` characters, however much room
// each read offers: the pieces' ends fall wherever that size puts them.
inline ReadPiece piecesOf(std::string_view text, std::size_t pieceSize) {
    auto position = std::make_shared<std::size_t>(0);
    return [text, pieceSize, position](char* into, std::size_t room) -> Outcome<std::size_t> {
        const std::size_t length = std::min({room, pieceSize, text.size() - *position});
        std::memcpy(into, text.data() + *position, length);
        *position += length;
        return length;
    };
}

}  // namespace tsl
