// Controls on Qt.
#include "platform/qt/qt_controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "platform/qt/qt_text.h"

namespace platform {

namespace {

constexpr char kKindProperty[] = "karveloKind";
constexpr char kCheckProperty[] = "karveloCheck";

// A page of script controls; the Datalogging page also paints the live graphs.
class ScriptPage final : public QWidget {
 public:
  ScriptPage(int page, QWidget* parent, std::function<void(int, QWidget&, QPainter&)>* painter)
      : QWidget(parent), page_(page), painter_(painter) {}

  // Showing pages 5, 6 and 8 initialises them afresh, which puts them back at (0, 25).
  bool reinitialisedWhenShown() const { return page_ == 5 || page_ == 6 || page_ == 8; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!painter_ || !*painter_) return;
    QPainter painter(this);
    (*painter_)(page_, *this, painter);
  }

 private:
  int page_;
  std::function<void(int, QWidget&, QPainter&)>* painter_;
};

// The desktop's automatic check box: a click toggles between checked and unchecked, even from
// the indeterminate state a script may set.
class AutoCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

// The desktop's automatic radio button: a click checks it (and unchecks the other radios of
// its page), also when it is the page's only one or was set indeterminate.
class AutoRadioButton final : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {
    setProperty(kCheckProperty, kChecked);
    setChecked(true);
  }
};

// A script's scroll bar reports the end of every gesture, as the desktop does: when the mouse
// button goes up, and when a key that scrolled it is let go, each after what the bar itself
// does then (a dragged thumb's final position comes first).
class ScriptScrollBar final : public QScrollBar {
 public:
  explicit ScriptScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}
  std::function<void()> onEnd;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QScrollBar::mouseReleaseEvent(event);
    if (onEnd) onEnd();
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    QScrollBar::keyReleaseEvent(event);
    if (onEnd && !event->isAutoRepeat() && scrolls(event->key())) onEnd();
  }

 private:
  static bool scrolls(int key) {
    switch (key) {
      case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
      case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

QWidget* QtControls::widget(Window window) const {
  QWidget* w = static_cast<QWidget*>(window);
  return w && live_.contains(w) ? w : nullptr;
}

void QtControls::track(QWidget* w) {
  live_.insert(w);
  QObject::connect(w, &QObject::destroyed, [this, w] { live_.remove(w); });
}

Window QtControls::createPage(int page) {
  if (!pageParent_) return nullptr;
  auto* w = new ScriptPage(page, pageParent_, &pagePainter_);
  w->setObjectName(QStringLiteral("page%1").arg(page));
  w->setFont(font_);
  w->setAutoFillBackground(true);
  w->move(0, 25);
  w->hide();
  track(w);
  return w;
}

void QtControls::showPage(Window page, bool visible) {
  QWidget* w = widget(page);
  if (!w) return;
  if (auto* script = dynamic_cast<ScriptPage*>(w); visible && script && script->reinitialisedWhenShown())
    w->move(0, 25);
  w->setVisible(visible);
}

Window QtControls::create(const ControlRequest& request) {
  // Only windows this form knows are alive: a page that is gone is never touched.
  QWidget* page = widget(request.parent);
  if (!page) return nullptr;
  const QString text = toQt(request.text);
  QWidget* w = nullptr;
  switch (request.kind) {
    case ControlKind::Edit: w = new QLineEdit(page); break;
    case ControlKind::Button: w = new QPushButton(text, page); break;
    case ControlKind::Radio: w = new AutoRadioButton(text, page); break;
    case ControlKind::Check: w = new AutoCheckBox(text, page); break;
    case ControlKind::Combo: {
      auto* combo = new QComboBox(page);
      combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      w = combo;
      break;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(text, page);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);  // a left-aligned label breaks its text at words
      // A label is no target: a click on it reaches the control beneath or the page.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = label;
      break;
    }
    case ControlKind::Border: {
      auto* frame = new QFrame(page);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
      QPalette black = frame->palette();
      black.setColor(QPalette::WindowText, Qt::black);
      frame->setPalette(black);
      // A frame only draws: made after the controls it surrounds, it still lies beneath them
      // and lets every click through.
      frame->setAttribute(Qt::WA_TransparentForMouseEvents);
      frame->setFocusPolicy(Qt::NoFocus);
      w = frame;
      break;
    }
    case ControlKind::HScroll: {
      auto* bar = new ScriptScrollBar(page);
      bar->setRange(0, 0);
      w = bar;
      break;
    }
  }
  if (!w) return nullptr;
  w->setProperty(kKindProperty, static_cast<int>(request.kind));
  w->setObjectName(QStringLiteral("item%1").arg(request.identifier));
  w->setFont(font_);
  w->setGeometry(request.x, request.y, request.width, request.height);
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A drop-down list's height is that of the box with its list open: the closed box keeps
    // its own height and the rest is room for the list.
    const int box = std::min(request.height, combo->sizeHint().height());
    combo->setGeometry(request.x, request.y, request.width, box);
    const int line = combo->fontMetrics().height() + 2;
    combo->setMaxVisibleItems(std::max(1, (request.height - box) / line));
  }
  track(w);
  connectEvents(w, request.kind, request.identifier, page);
  w->show();
  if (request.kind == ControlKind::Border) w->lower();
  return w;
}

void QtControls::connectEvents(QWidget* w, ControlKind kind, int identifier, QWidget* page) {
  ControlEvents* events = &events_;
  auto command = [events, identifier, page, w](int code) {
    events->controlCommand(page, identifier, code, w);
  };
  switch (kind) {
    case ControlKind::Edit:
      QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, w,
                       [command] { command(0x300); });
      break;
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
      QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, w,
                       [command] { command(0); });
      break;
    case ControlKind::Combo:
      QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, w,
                       [command] { command(9); });
      break;
    case ControlKind::HScroll: {
      auto* bar = static_cast<QScrollBar*>(w);
      // The bar tells what the user did and stays put: the page procedure moves the thumb.
      QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [events, page, bar](int a) {
        int action = -1;
        switch (a) {
          case QAbstractSlider::SliderSingleStepSub: action = kScrollLineLeft; break;
          case QAbstractSlider::SliderSingleStepAdd: action = kScrollLineRight; break;
          case QAbstractSlider::SliderPageStepSub: action = kScrollPageLeft; break;
          case QAbstractSlider::SliderPageStepAdd: action = kScrollPageRight; break;
          case QAbstractSlider::SliderMove: action = kScrollThumbTrack; break;
          case QAbstractSlider::SliderToMinimum: action = kScrollLeftEnd; break;
          case QAbstractSlider::SliderToMaximum: action = kScrollRightEnd; break;
          default: return;
        }
        const int position = bar->sliderPosition();
        bar->setSliderPosition(bar->value());
        events->controlScroll(page, action, position, bar);
      });
      QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [events, page, bar] {
        events->controlScroll(page, kScrollThumbPosition, bar->sliderPosition(), bar);
      });
      if (auto* script = dynamic_cast<ScriptScrollBar*>(bar))
        script->onEnd = [events, page, bar] {
          events->controlScroll(page, kScrollEnd, bar->value(), bar);
        };
      break;
    }
    case ControlKind::Static:
    case ControlKind::Border:
      break;
  }
}

void QtControls::destroy(Window control) {
  if (QWidget* w = widget(control)) {
    live_.remove(w);
    w->hide();
    w->deleteLater();
  }
}

void QtControls::setText(Window control, std::string_view text) {
  QWidget* w = widget(control);
  if (!w) return;
  const QString t = toQt(text);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(t);
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(t);
  else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(t);
  else w->setWindowTitle(t);
}

std::size_t QtControls::text(Window control, char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  out[0] = '\0';
  QWidget* w = widget(control);
  if (!w) return 0;
  QString t;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) t = edit->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) t = button->text();
  else if (auto* label = qobject_cast<QLabel*>(w)) t = label->text();
  else if (auto* combo = qobject_cast<QComboBox*>(w)) t = combo->currentText();
  else t = w->windowTitle();
  const QByteArray bytes = t.toUtf8();
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), capacity - 1);
  std::memcpy(out, bytes.constData(), n);
  out[n] = '\0';
  return n;
}

void QtControls::setCheck(Window control, int state) {
  QWidget* w = widget(control);
  if (!w) return;
  // Unknown states read as checked, as a button's check message does.
  if (state != kUnchecked && state != kIndeterminate) state = kChecked;
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    if (state == kIndeterminate) box->setTristate(true);
    box->setCheckState(state == kChecked ? Qt::Checked
                                         : state == kIndeterminate ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked);
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    // Setting a radio's state leaves its siblings alone, as the desktop does.
    radio->setAutoExclusive(false);
    radio->setChecked(state != kUnchecked);  // indeterminate shows as checked, reads back 2
    radio->setAutoExclusive(true);
    radio->setProperty(kCheckProperty, state);
  } else if (qobject_cast<QPushButton*>(w)) {
    w->setProperty(kCheckProperty, state);
  }
}

int QtControls::check(Window control) {
  QWidget* w = widget(control);
  if (!w) return kUnchecked;
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    switch (box->checkState()) {
      case Qt::Checked: return kChecked;
      case Qt::PartiallyChecked: return kIndeterminate;
      default: return kUnchecked;
    }
  }
  if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    if (!radio->isChecked()) return kUnchecked;
    return radio->property(kCheckProperty).toInt() == kIndeterminate ? kIndeterminate : kChecked;
  }
  return w->property(kCheckProperty).toInt();
}

int QtControls::addEntry(Window control, std::string_view text) {
  auto* combo = qobject_cast<QComboBox*>(widget(control));
  if (!combo) return -1;
  const int before = combo->currentIndex();
  combo->addItem(toQt(text));
  // Adding an entry selects nothing; Qt would select the first one.
  if (before < 0) combo->setCurrentIndex(-1);
  return combo->count() - 1;
}

int QtControls::entryCount(Window control) {
  auto* combo = qobject_cast<QComboBox*>(widget(control));
  return combo ? combo->count() : 0;
}

int QtControls::selection(Window control) {
  auto* combo = qobject_cast<QComboBox*>(widget(control));
  return combo ? combo->currentIndex() : -1;
}

void QtControls::setSelection(Window control, int index) {
  auto* combo = qobject_cast<QComboBox*>(widget(control));
  if (!combo) return;
  combo->setCurrentIndex(index >= -1 && index < combo->count() ? index : -1);
}

void QtControls::setRange(Window control, int minimum, int maximum) {
  if (auto* bar = qobject_cast<QScrollBar*>(widget(control)))
    bar->setRange(std::min(minimum, maximum), std::max(minimum, maximum));  // ends in either order
}

void QtControls::range(Window control, int& minimum, int& maximum) {
  minimum = maximum = 0;
  if (auto* bar = qobject_cast<QScrollBar*>(widget(control))) {
    minimum = bar->minimum();
    maximum = bar->maximum();
  }
}

int QtControls::setThumb(Window control, int position) {
  auto* bar = qobject_cast<QScrollBar*>(widget(control));
  if (!bar) return 0;
  const int previous = bar->value();
  bar->setValue(position);
  bar->setSliderPosition(bar->value());
  return previous;
}

int QtControls::thumb(Window control) {
  auto* bar = qobject_cast<QScrollBar*>(widget(control));
  return bar ? bar->value() : 0;
}

}  // namespace platform
