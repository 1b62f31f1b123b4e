// Our own drawings: the program icon (a small coloured map grid under a rising curve, drawn by
// icon_drawing.cpp when the program is built) and the About box picture, painted in code.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon karveloIcon();
QPixmap aboutPicture();
