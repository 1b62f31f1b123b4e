// Group frame.
#include "shell/qt/group_frame.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kTitleLeft = 8;  // the title's indent, with a blank on either side
constexpr int kTitleGap = 2;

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
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  const int titleWidth = metrics.horizontalAdvance(title_);
  painter.fillRect(kTitleLeft, 0, titleWidth + 2 * kTitleGap, metrics.height(),
                   palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(kTitleLeft + kTitleGap, metrics.ascent(), title_);
}
