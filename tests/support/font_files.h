#pragma once

#include <string>

#include "font/font_image.h"

namespace tsl {

// Which characters a test file holds.
enum class FileRange { FullSet, LatinOnly, CyrillicOnly };

// An image of the given format and scan holding, at their codes, one variant of
// the model files' own reference drawings: a font the recogniser must know. The
// second variant by default: the first one's 8 x 8 signs tie with the 6 x 8 models,
// and a tie keeps the smaller format.
FontImage modelDrawnFont(const std::string& modelFolder, const CellFormat& format, ScanMode scan,
                         int variant = 1);

// Writes characters of an image as font source text, the save command's way.
void writeFontFile(const std::string& path, const FontImage& image, const CellFormat& format,
                   bool positive, FileRange range, const std::string& linePrefix = "Data ");

}  // namespace tsl
