// Karvelo style.
#include "shell/qt/karvelo_style.h"

#include <QEvent>
#include <QMenuBar>
#include <QToolButton>

namespace {

// What the menu bar asks for when it makes its overflow button.
bool isOverflowIcon(QStyle::StandardPixmap icon, const QStyleOption* option, const QWidget* widget) {
  return icon == QStyle::SP_ToolBarHorizontalExtensionButton && option == nullptr &&
         qobject_cast<const QMenuBar*>(widget) != nullptr;
}

// The icon the menu bar would have given the button, from the style beneath.
void giveIcon(QToolButton* button, QMenuBar* bar) {
  const QStyle* style = button->style();
  if (auto* karvelo = qobject_cast<const KarveloStyle*>(style)) style = karvelo->baseStyle();
  button->setIcon(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar));
}

// Gives the icon on the button's first show, before its first paint.
class IconOnShow final : public QObject {
 public:
  IconOnShow(QToolButton* button, QMenuBar* bar) : QObject(button), button_(button), bar_(bar) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::Show) {
      giveIcon(button_, bar_);
      button_->removeEventFilter(this);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QToolButton* button_;
  QMenuBar* bar_;  // the button's parent
};

}  // namespace

QIcon KarveloStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (isOverflowIcon(icon, option, widget)) return QIcon();
  return QProxyStyle::standardIcon(icon, option, widget);
}

void iconOverflowButtonWhenShown(QMenuBar* bar) {
  auto* button = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"),
                                              Qt::FindDirectChildrenOnly);
  if (!button || !button->icon().isNull()) return;
  if (button->isVisible()) {
    giveIcon(button, bar);
    return;
  }
  button->installEventFilter(new IconOnShow(button, bar));
}
