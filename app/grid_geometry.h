#pragma once

#include <QRect>
#include <QSize>

namespace tsl {

// Squares laid out in rows at a pitch, in pixels; a side larger than the pitch
// makes neighbours share their borders. The character table and the editing grid
// both are such grids.
struct GridGeometry {
    int columns;
    int rows;
    double pitchX;
    double pitchY;
    double side;

    // Square `index`, counted along the rows.
    QRect rect(int index) const;
    // The room the whole grid takes, its last border included.
    QSize size() const;
};

}  // namespace tsl
