// The UI font: Arial, 16 pixels high and 6 wide, normal weight, or the metric-compatible
// Liberation Sans where Arial is not installed. Made once, before any window.
#pragma once

#include <QFont>

namespace platform {

QFont makeUiFont();

}  // namespace platform
