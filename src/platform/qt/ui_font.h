// The UI font: Arial, 16 pixels high and 6 wide, normal weight, or the metric-compatible
// Liberation Sans where Arial is not installed. Made once, before any window.
#pragma once

#include <QFont>

namespace platform {

QFont makeUiFont();
// A sans-serif face whose character cell is `height` pixels high with an average character
// width of `width` (0: the face's own width).
QFont makeSizedFont(int height, int width);

}  // namespace platform
