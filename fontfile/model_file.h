#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fontfile/fontfile_state.h"
#include "platform/platform.h"

namespace tsl {

using ModelBuffer = std::array<std::uint8_t, kModelBufferSize>;

inline constexpr int kModelFormats = 6;
inline constexpr int kReferenceGlyphs = 16;
inline constexpr int kModelVariants = 4;
// A number has at most a few characters; a longer field is refused unread.
inline constexpr std::size_t kModelFieldLimit = 16;

// The model file of cell format `modelNumber` (0..5), under the program's folder.
std::string modelFilePath(Platform& platform, int modelNumber);

// A model file field as a number: decimal (60, -1) or hexadecimal after "&H"
// (&H3C); nothing for any other field ("", "empty", words), which the loader
// skips. The value is not range-checked here.
std::optional<long long> modelFieldNumber(std::string_view field);

// Clears the buffer and fills it from byte 0 with the numbers of the model file,
// read under `file`, then closes every open file. A missing file or folder, one
// that is not a regular file, a read error, a field longer than kModelFieldLimit,
// a 4682nd number, a number outside 0..255 and fewer numbers than the format's
// 64 glyphs need throw FileFailure naming the file; the bytes stored before it
// stay and the file stays open, for the import's failure handling to close.
void loadModelFile(int modelNumber, int file, ModelBuffer& modelBuffer, Platform& platform);

}  // namespace tsl
