/*
 * Turns square numbers into pixel rectangles, rounding each position from its own product so that
 * errors do not add up.
 */
#include "app/grid_geometry.h"

#include <cmath>

namespace tsl {

QRect GridGeometry::rect(int index) const {
    const int row = index / columns;
    const int column = index % columns;
    const int left = static_cast<int>(std::lround(column * pitchX));
    const int top = static_cast<int>(std::lround(row * pitchY));
    const int square = static_cast<int>(std::lround(side));
    return QRect(left, top, square, square);
}

QSize GridGeometry::size() const {
    // With 24 columns, pitch 12 and side 12.8: ceil(276 + 12.8) + 1 = 290.
    return QSize(static_cast<int>(std::ceil((columns - 1) * pitchX + side)) + 1,
                 static_cast<int>(std::ceil((rows - 1) * pitchY + side)) + 1);
}

}  // namespace tsl
