// The toolkit's style for this platform (the one Qt would pick, overrides included), except
// that the menu bar's overflow button gets its icon when it first shows instead of when the
// menu bar is made: the button shows only when the menus do not fit, and its icon's images
// would otherwise be read and decoded at every start.
#pragma once

#include <QProxyStyle>

class QMenuBar;

class KarveloStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// Gives `bar`'s overflow button, made without its icon under a KarveloStyle, the icon of the
// style beneath when the button first shows (at once when it shows already).
void iconOverflowButtonWhenShown(QMenuBar* bar);
