// Group frame.
#include "shell/qt/group_frame.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kTitleLeft = 8;  // the title's indent, with a blank on either side
constexpr int kTitleGap = 2;

// The one-pixel outline of `r` (its outermost rows and columns) as four solid fills: the same
// pixels as an aliased one-pixel pen, without running the line stroker for every frame.
void outline(QPainter& painter, const QRect& r, const QColor& colour) {
  if (r.isEmpty()) return;
  painter.fillRect(r.left(), r.top(), r.width(), 1, colour);
  painter.fillRect(r.left(), r.bottom(), r.width(), 1, colour);
  painter.fillRect(r.left(), r.top(), 1, r.height(), colour);
  painter.fillRect(r.right(), r.top(), 1, r.height(), colour);
}

}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

int GroupFrame::topLine() const { return fontMetrics().height() / 2; }

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int top = topLine();
  const QRect frame(0, top, width() - 1, height() - top - 1);
  // Etched: a shadow line with a light line one pixel right and below.
  outline(painter, frame.translated(1, 1), palette().color(QPalette::Light));
  outline(painter, frame, palette().color(QPalette::Mid));
  const int titleWidth = metrics.horizontalAdvance(title_);
  painter.fillRect(kTitleLeft, 0, titleWidth + 2 * kTitleGap, metrics.height(),
                   palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(kTitleLeft + kTitleGap, metrics.ascent(), title_);
}
