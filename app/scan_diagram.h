#pragma once

#include <QPixmap>

namespace tsl {

// A 213 x 214 drawing of how a byte scan packs pixels into bytes, shown while
// no illustration file could be read: four byte boxes in the corners of a frame
// (upright for the vertical scans, lying for the horizontal ones) with their
// first and last bit numbers in red, byte 0 top left and byte n bottom right,
// arrows for the order of the bytes and a dashed line back to the next band or row.
QPixmap scanDiagram(int scan);

}  // namespace tsl
