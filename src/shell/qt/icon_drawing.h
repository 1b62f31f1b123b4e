// The program icon's drawing: a 4 x 4 map in the grid's blue-to-red gradient, with a curve
// rising across it. The build draws it once into the pixels the program shows
// (tools/icon_pixels_main.cpp), so no start pays for the antialiased drawing.
#pragma once

#include <QImage>

// The sizes the icon comes in.
inline constexpr int kIconSizes[] = {16, 32, 48, 64};

// The icon at `size` x `size` pixels, premultiplied ARGB on a transparent ground.
QImage drawIcon(int size);
