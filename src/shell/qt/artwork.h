// Our own drawings, painted in code: the program icon (a small coloured map grid under a
// rising curve) and the About box picture.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon karveloIcon();
QPixmap aboutPicture();
