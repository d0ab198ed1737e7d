#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fontfile/format_failure.h"
#include "fontfile/text_pieces.h"

namespace tsl {

// The numbers a model file may hold, its 64 glyphs (4608 numbers for 24 x 24)
// and more: a 4682nd is refused, and the failure quotes this count.
inline constexpr int kModelBufferSize = 4681;
using ModelBuffer = std::array<std::uint8_t, kModelBufferSize>;

inline constexpr int kModelFormats = 6;
inline constexpr int kReferenceGlyphs = 16;
inline constexpr int kModelVariants = 4;
// A number has at most a few characters; a longer field is refused unread.
inline constexpr std::size_t kModelFieldLimit = 16;

// The reference drawings of the six cell formats, by model number.
using ModelSet = std::array<ModelBuffer, kModelFormats>;

// A model file field as a number: decimal (60, -1) or hexadecimal after "&H"
// (&H3C); nothing for any other field ("", "empty", words), which the loader
// skips. The value is not range-checked here.
std::optional<long long> modelFieldNumber(std::string_view field);

// The numbers of a model file from byte 0, the rest 0. Fields end at a comma,
// a CR, an LF or CR LF, blanks and tabs around them removed. A field longer than
// kModelFieldLimit, a 4682nd number, a number outside 0..255 and fewer numbers
// than the format's 64 glyphs need are failures naming `path`.
Outcome<ModelBuffer> parseModelFile(std::string_view text, int modelNumber, std::string_view path);

// The same reading of a text read in pieces, with the same result; it holds a
// piece at a time and reads no further than its first failure.
Outcome<ModelBuffer> parseModelFile(const ReadPiece& read, int modelNumber, std::string_view path);

// Reads and checks the six model files in order; the first failure ends it.
Outcome<ModelSet> loadModelSet(const std::array<std::string, kModelFormats>& paths,
                               const OpenText& open);

}  // namespace tsl
