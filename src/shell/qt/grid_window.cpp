// Grid window.
#include "shell/qt/grid_window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "editor/cell_entry.h"
#include "editor/grid_cursor.h"
#include "editor/grid_paint.h"
#include "editor/map_selection.h"
#include "editor/plot_mouse.h"
#include "editor/plot_paint.h"
#include "editor/reference_rom.h"
#include "editor/surface_view.h"
#include "shell/app.h"
#include "shell/cell_status_bar.h"

GridWindow::GridWindow(App& app, MapView& view, BrushCache& brushes, const QFont& font,
                       QWidget* parent)
    : QWidget(parent), app_(app), view_(view), brushes_(brushes), font_(font),
      bar_(new QScrollBar(Qt::Horizontal, this)), rowsBar_(new QScrollBar(Qt::Vertical, this)) {
  setObjectName(QStringLiteral("grid%1").arg(view.table));
  setFont(font);
  // A click gives the grid the keyboard focus, so keys typed next are the grid's and not a
  // field's; they reach the view through the page registry, once.
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);  // the status bar follows the pointer, not only drags
  setAutoFillBackground(true);
  QPalette face = palette();
  face.setColor(QPalette::Window,
                QColor(platform::kButtonFace.r, platform::kButtonFace.g, platform::kButtonFace.b));
  setPalette(face);
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->setRange(0, 0);
  bar_->setSingleStep(1);
  // The bar reports what the user did; the view decides where it goes (the step rules).
  connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: scrollAction(kScrollLineLeft); break;
      case QAbstractSlider::SliderSingleStepAdd: scrollAction(kScrollLineRight); break;
      case QAbstractSlider::SliderPageStepSub: scrollAction(kScrollPageLeft); break;
      case QAbstractSlider::SliderPageStepAdd: scrollAction(kScrollPageRight); break;
      case QAbstractSlider::SliderMove: scrollAction(kScrollThumbTrack); break;
      case QAbstractSlider::SliderToMinimum: scrollAction(kScrollLeftEnd); break;
      default: scrollAction(-1); break;  // the right end and the rest leave the view where it is
    }
  });
  // Rows the window is too short for are reached with the vertical bar or the wheel.
  rowsBar_->setFocusPolicy(Qt::NoFocus);
  rowsBar_->setRange(0, 0);
  rowsBar_->setSingleStep(kCellHeight);
  rowsBar_->hide();
  connect(rowsBar_, &QScrollBar::valueChanged, this, [this](int position) {
    gridScrolledDownTo(view_, position);
    update();
    syncEntry();
  });
  hide();
}

QLineEdit* GridWindow::cellEntry() {
  // Made when a cell entry first opens (or when asked for): hidden until then, five of them
  // need not be built at start-up.
  if (entry_) return entry_;
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("cellEntry%1").arg(view_.table));
  entry_->setFont(font_);
  entry_->setFrame(false);
  entry_->setMaxLength(kCellEntryCapacity - 1);
  entry_->hide();
  entry_->installEventFilter(this);
  // Next after the grid in the focus order, as when it was made with the grid.
  QWidget::setTabOrder(this, entry_);
  // The entry is a text field: its keys stay its own, so Enter and Escape are handled here.
  connect(entry_, &QLineEdit::textEdited, this, [this](const QString& text) {
    setCellEntryText(app_.editor, view_, text.toUtf8().constData());
  });
  connect(entry_, &QLineEdit::returnPressed, this, [this] { commitCellEntry(app_.editor, view_); });
  return entry_;
}

void GridWindow::syncScroll() {
  if (bar_->value() != -view_.scrollX) bar_->setValue(-view_.scrollX);
  if (rowsBar_->isVisibleTo(this) && rowsBar_->value() != -view_.scrollY) rowsBar_->setValue(-view_.scrollY);
}

void GridWindow::syncEntry() {
  const CellEntry& model = view_.entry;
  if (model.open && !showsCells(view_)) {
    cancelCellEntry(app_.editor, view_);  // the view turned into a plot: the typing is abandoned
    return;                        // (the cancel's repaint request hid the entry)
  }
  if (!model.open) {
    if (entry_ && entry_->isVisible()) {
      if (entry_->hasFocus()) setFocus(Qt::OtherFocusReason);  // the keys walk the grid again
      entry_->hide();
    }
    return;
  }
  cellEntry();
  const platform::Rect area = currentCellArea(view_);
  entry_->setGeometry(area.left, area.top, area.right - area.left, area.bottom - area.top);
  const QString text = QString::fromUtf8(model.text);
  if (entry_->text() != text) entry_->setText(text);
  QPalette colours = entry_->palette();
  colours.setColor(QPalette::Base, model.invalid ? QColor(255, 200, 200) : QColor(255, 255, 255));
  colours.setColor(QPalette::Text, model.invalid ? QColor(192, 0, 0) : QColor(0, 0, 0));
  entry_->setPalette(colours);
  if (!entry_->isVisible()) {
    entry_->show();
    entry_->setFocus(Qt::OtherFocusReason);
    entry_->end(false);
  }
}

bool GridWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entry_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    cancelCellEntry(app_.editor, view_);
    return true;
  }
  // Leaving the entry for another control cancels it; switching windows does not.
  if (watched == entry_ && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && view_.entry.open &&
        entry_->isVisible())
      cancelCellEntry(app_.editor, view_);
  }
  return QWidget::eventFilter(watched, event);
}

int GridWindow::clientHeight() const { return height() - bar_->sizeHint().height(); }

int GridWindow::clientWidth() const {
  return width() - (rowsBar_->isVisibleTo(this) ? rowsBar_->sizeHint().width() : 0);
}

void GridWindow::layOutBars() {
  // The plot and the surface fill the window; the grid needs the vertical bar when it is taller than it.
  const bool rows = view_.viewMode != kMode2D && view_.viewMode != kMode3D && gridContentHeight(view_) > clientHeight();
  const int side = rows ? rowsBar_->sizeHint().width() : 0;
  const int barHeight = bar_->sizeHint().height();
  bar_->setGeometry(0, height() - barHeight, width() - side, barHeight);
  rowsBar_->setGeometry(width() - side, 0, side, clientHeight());
  rowsBar_->setVisible(rows);
  gridResized(view_, width() - side, clientHeight());
  updateScrollRange();
  const int page = clientHeight();
  rowsBar_->setPageStep(page > 0 ? page : 1);
  rowsBar_->setMaximum(rows ? gridContentHeight(view_) - page : 0);
  rowsBar_->setValue(-view_.scrollY);
  syncEntry();
}

void GridWindow::scrollAction(int action) {
  // Qt has already moved the slider; the view's rule starts from where it was.
  const int p = bar_->value();
  const int position = gridScrollPosition(action, p, bar_->sliderPosition(), bar_->maximum());
  bar_->setSliderPosition(position);
  gridScrolledTo(view_, position);
  update();
  syncEntry();
}

void GridWindow::updateScrollRange() {
  // Range 0 to the content width with a page of the client width: the last position the
  // desktop's bar can take is content - page + 1.
  const int content = gridContentWidth(view_);
  const int page = clientWidth();
  bar_->setPageStep(page > 0 ? page : 1);
  bar_->setMaximum(content - page + 1 > 0 ? content - page + 1 : 0);
  bar_->setValue(-view_.scrollX);
}

void GridWindow::resizeEvent(QResizeEvent*) { layOutBars(); }

void GridWindow::wheelEvent(QWheelEvent* event) {
  if (view_.viewMode == kMode3D) {  // the surface zooms
    surfaceWheel(app_.editor, view_, event->angleDelta().y());
    event->accept();
    return;
  }
  // Three rows a notch, as lists scroll.
  if (!rowsBar_->isVisibleTo(this) || event->angleDelta().y() == 0) {
    event->ignore();
    return;
  }
  const int notches = event->angleDelta().y() / 120;
  const int step = notches != 0 ? notches : (event->angleDelta().y() > 0 ? 1 : -1);
  rowsBar_->setValue(rowsBar_->value() - step * 3 * kCellHeight);
  event->accept();
}

void GridWindow::paintEvent(QPaintEvent* event) {
  // Rows may have changed with an Open, the plot with the view mode: the bars follow.
  const bool rows = view_.viewMode != kMode2D && view_.viewMode != kMode3D && gridContentHeight(view_) > clientHeight();
  if (rows != rowsBar_->isVisibleTo(this) || rowsBar_->maximum() != (rows ? gridContentHeight(view_) - clientHeight() : 0))
    layOutBars();
  const QRect area = event->rect() & QRect(0, 0, clientWidth(), clientHeight());
  if (area.isEmpty()) return;
  QPainter screen(this);
  screen.setClipRect(area);
  // The cells go straight into the window's backing store where the canvas can write it (one
  // device pixel a pixel); the plot, the surface and scaled screens take the window's image.
  if (showsCells(view_) && devicePixelRatioF() == 1.0) {
    canvas_.beginOnWidget(screen, font_);
    if (canvas_.drawsIntoImage()) {
      buffer_ = QImage();  // not needed while the cells go straight to the screen
      // The area has the window colour already (the widget fills its background).
      paintGrid(app_.editor, view_, brushes_, canvas_);
      canvas_.end();
      paintFocusFrame(screen);
      refreshCellStatus(app_);
      return;
    }
    canvas_.end();
  }
  // Drawn into the window's own image first, where the canvas writes pixels directly, then
  // copied to the screen in one go. The image changes only when the window is resized or
  // moves to a screen of another pixel ratio; it has the screen's pixels, so the text stays
  // crisp on a high-density screen.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (buffer_.size() != pixels || buffer_.devicePixelRatioF() != ratio) {
    buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
  }
  {
    QPainter painter(&buffer_);
    painter.setClipRect(area);
    painter.fillRect(area, palette().window());
    canvas_.begin(painter, font_);
    if (view_.viewMode == kMode2D)
      paintPlot(app_.editor, view_, canvas_);
    else if (view_.viewMode == kMode3D)
      paintSurface(app_.editor, view_, canvas_);
    else
      paintGrid(app_.editor, view_, brushes_, canvas_);
    canvas_.end();
    paintFocusFrame(painter);
  }
  // The status bar shows what the grid shows.
  refreshCellStatus(app_);
  const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
  screen.drawImage(QRectF(area), buffer_, source);
}

void GridWindow::paintFocusFrame(QPainter& painter) {
  // Black round a plain cell, white round a selected one, so the frame shows on both.
  platform::Rect bands[4];
  if (!focusFrameBands(view_, bands)) return;
  const QColor frame = showsSelected(view_, view_.currentX, view_.currentY) ? Qt::white : Qt::black;
  for (const platform::Rect& b : bands)
    painter.fillRect(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top), frame);
}

bool GridWindow::ctrlHeld(const QMouseEvent& event) const {
  return (event.modifiers() & Qt::ControlModifier) != 0;
}

void GridWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  cancelCellEntry(app_.editor, view_);  // a click outside the entry
  const QPoint at = event->position().toPoint();
  if (view_.viewMode == kModeGrid)
    gridMouseDown(app_.editor, view_, at.x() - view_.scrollX, at.y() - view_.scrollY, ctrlHeld(*event));
  else if (view_.viewMode == kMode2D)
    plotMouseDown(app_.editor, view_, at.x(), at.y(), ctrlHeld(*event));
  else if (view_.viewMode == kMode3D)
    surfaceMouseDown(app_.editor, view_, at.x(), at.y());
}

void GridWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (view_.viewMode != kMode2D && view_.viewMode != kMode3D)
    gridPointerAt(app_, view_, at.x() - view_.scrollX, at.y() - view_.scrollY);
  if (view_.viewMode == kModeGrid)
    gridMouseMove(app_.editor, view_, at.x() - view_.scrollX, at.y() - view_.scrollY);
  else if (view_.viewMode == kMode2D)
    plotMouseMove(app_.editor, view_, at.x(), at.y());
  else if (view_.viewMode == kMode3D) {
    surfaceMouseMove(app_.editor, view_, at.x(), at.y());
    // The status bar follows the pointer, but not while a drag turns the surface.
    if (!surfaceCameraOf(app_.editor, view_).pressed) surfacePointerAt(app_, view_, at.x(), at.y());
  }
}

void GridWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (view_.viewMode == kModeGrid)
    gridMouseUp(app_.editor, view_, at.x() - view_.scrollX, at.y() - view_.scrollY);
  else if (view_.viewMode == kMode2D)
    plotMouseUp(app_.editor, view_, at.x(), at.y(), ctrlHeld(*event));
  else if (view_.viewMode == kMode3D)
    surfaceMouseUp(app_.editor, view_, at.x(), at.y(), ctrlHeld(*event));
}

void GridWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // The surface goes back to its first camera; the other modes take it as a press.
  if (view_.viewMode == kMode3D && event->button() == Qt::LeftButton)
    surfaceReset(app_.editor, view_);
  else
    QWidget::mouseDoubleClickEvent(event);
}
void GridWindow::leaveEvent(QEvent*) { gridPointerAt(app_, view_, -1, -1); }
