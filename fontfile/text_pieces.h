#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "fontfile/format_failure.h"

namespace tsl {

// Reads on in a text: puts its next characters at `into`, at most `room` of
// them, and gives their number, 0 at the text's end; or why it could not read on.
using ReadPiece = std::function<Outcome<std::size_t>(char* into, std::size_t room)>;

// Opens the text of the file at `path` to be read in pieces, or tells why it
// could not; the file stays open while the reader lives.
using OpenText = std::function<Outcome<ReadPiece>(const std::string& path)>;

}  // namespace tsl
