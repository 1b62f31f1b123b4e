// Platform layer tests.
#include "platform_ui_test.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFontDatabase>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_settings.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/ui_font.h"
#include "platform/qt/virtual_keys.h"
#include "editor/plot_paint.h"
#include "platform/memory/recording_canvas.h"
#include "shell/app.h"
#include "desktop_fixture.h"
#include "support/temp_dir.h"

void PlatformUiTest::messageBoxHasTheTextsButtonsAndIconAndTimersRunMeanwhile() {
  platform::QtUi ui;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(5);
  struct Case {
    platform::Buttons buttons;
    QMessageBox::StandardButton press;
    platform::Answer answer;
  } cases[] = {
      {platform::Buttons::YesNo, QMessageBox::Yes, platform::Answer::Yes},
      {platform::Buttons::YesNo, QMessageBox::No, platform::Answer::No},
      {platform::Buttons::YesNoCancel, QMessageBox::Cancel, platform::Answer::Cancel},
      {platform::Buttons::YesNoCancel, QMessageBox::No, platform::Answer::No},
      {platform::Buttons::Ok, QMessageBox::Ok, platform::Answer::Ok},
  };
  for (const Case& c : cases) {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = reinterpret_cast<QWidget*>(1);
    whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      owner = box->parentWidget();
      box->button(c.press)->click();
    });
    ticks = 0;
    QCOMPARE(ui.messageBox("Do you want to save before you close?", "Wait!", c.buttons,
                           platform::Icon::Error),
             c.answer);
    QCOMPARE(text, QString("Do you want to save before you close?"));
    QCOMPARE(caption, QString("Wait!"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(owner, nullptr);
    QVERIFY2(ticks > 0, "the timer ran while the box was open");
  }
}

void PlatformUiTest::messageBoxIsWideEnoughForItsCaptionAndText() {
  platform::QtUi ui;
  struct Case {
    const char* text;
    const char* caption;
  } cases[] = {
      {"Failed to open", ""},
      {"Failed to save", ""},
      {"You must have an open rom before you can import maps", "Error"},
      {"OK", "A caption far longer than the text of the box it stands above"},
  };
  for (const Case& c : cases) {
    QSize size;
    int textWidth = 0;
    whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      size = box->size();
      textWidth = box->fontMetrics().horizontalAdvance(box->text());
      box->button(QMessageBox::Ok)->click();
    });
    ui.messageBox(c.text, c.caption, platform::Buttons::Ok, platform::Icon::None);
    const QString caption = QString::fromUtf8(c.caption);
    const QString shown = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    QVERIFY2(size.width() >= QFontMetrics(QApplication::font()).horizontalAdvance(shown) + 120,
             qPrintable(QString("%1 wide for %2").arg(size.width()).arg(shown)));
    QVERIFY(size.width() >= textWidth + 40);
  }
}

void PlatformUiTest::fileDialogHasTheFilterDirectoryAndNameField() {
  TempDir dir;
  dir.write("a.bin", std::string(10, 'x'));
  platform::QtUi ui;
  QStringList filters;
  QString directory, name;
  whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    filters = dialog->nameFilters();
    directory = dialog->directory().absolutePath();
    name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    // Typed into the name field, as a user picks a file; not left to the directory listing,
    // which fills in the background.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QDir::current().absoluteFilePath("a.bin"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  platform::FileDialogRequest request;
  request.filterText = "Rom Files *.bin";
  request.pattern = "*.bin";
  request.initialName = "*.bin";
  request.mustExist = true;
  char path[512];
  QVERIFY(ui.chooseFile(request, path, sizeof path));
  QCOMPARE(filters, QStringList({"Rom Files *.bin (*.bin)"}));
  QCOMPARE(QDir(directory).canonicalPath(), QDir::current().canonicalPath());
  QCOMPARE(name, QString("*.bin"));
  QCOMPARE(QDir(QString::fromUtf8(path)).canonicalPath(),
           QDir(QDir::current().filePath("a.bin")).canonicalPath());
  // Cancelled: false.
  whenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
  QVERIFY(!ui.chooseFile(request, path, sizeof path));
  // A chosen name longer than the buffer is refused, never cut to the name of another file.
  whenModal([](QWidget* modal) {
    modal->findChild<QLineEdit*>("fileNameEdit")->setText(QDir::current().absoluteFilePath("new.bin"));
    QMetaObject::invokeMethod(modal, "accept");
  });
  request.save = true;
  request.mustExist = false;
  const std::size_t small = QDir::current().absoluteFilePath("new.bin").toUtf8().size();
  std::strcpy(path, "unchanged");
  QVERIFY(!ui.chooseFile(request, path, small));
  QCOMPARE(path[0], '\0');
}

void PlatformUiTest::messageBoxStillWorksAfterTheLoopHasEnded() {
  // The program's last Close asks its question after the main loop has returned.
  QTimer::singleShot(0, [] { QCoreApplication::quit(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  QCOMPARE(QApplication::exec(), 0);
  platform::QtUi ui;
  bool shown = false;
  whenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    shown = true;
    box->button(QMessageBox::Yes)->click();
  });
  QCOMPARE(ui.messageBox("Do you want to save before you close?", "Wait!", platform::Buttons::YesNo,
                         platform::Icon::None),
           platform::Answer::Yes);
  QVERIFY(shown);
}

void PlatformUiTest::clipboardRoundTrip() {
  platform::QtUi ui;
  ui.setClipboardText("1 2\r\n3 4\r\n");
  char out[8];
  QCOMPARE(ui.clipboardText(out, sizeof out), size_t(7));
  QCOMPARE(QByteArray(out), QByteArray("1 2\r\n3 "));
}

void PlatformUiTest::canvasPaintsFillsEdgesAndText() {
  // Into an image the canvas writes pixels itself; onto a pixmap it goes through the painter.
  // Both must give the same picture.
  QImage images[2];
  for (int device = 0; device < 2; ++device) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::white);
    {
      QPainter painter;
      if (device == 0)
        painter.begin(&image);
      else
        painter.begin(&pixmap);
      platform::QtCanvas canvas;
      canvas.begin(painter, platform::makeUiFont());
      canvas.fillRect(platform::Rect{10, 10, 70, 30}, platform::Rgb{0, 0, 192});
      canvas.raisedEdge(platform::Rect{10, 10, 70, 30}, platform::EdgeBottom | platform::EdgeRight);
      canvas.raisedEdge(platform::Rect{80, 10, 120, 30}, platform::EdgeAll);
      canvas.fillRect(platform::Rect{10, 40, 70, 60}, platform::Rgb{0, 0, 192});
      canvas.raisedEdge(platform::Rect{10, 40, 70, 60},
                        platform::EdgeBottom | platform::EdgeRight | platform::EdgeOuterOnly);
      canvas.text(100, 40, "14.70", platform::Rgb{});
      canvas.line({0, 90}, {199, 90}, platform::Pen{{255, 0, 0}, 1, platform::PenStyle::Solid});
      canvas.setClip(platform::Rect{150, 10, 160, 20});
      canvas.fillRect(platform::Rect{140, 0, 200, 30}, platform::Rgb{0, 255, 0});
      canvas.clearClip();
      canvas.fillRect(platform::Rect{-50, -50, 5, 5}, platform::Rgb{1, 2, 3});  // partly outside
      canvas.end();
    }
    if (device == 1) image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QColor(image.pixel(20, 15)), QColor(0, 0, 192));
    QCOMPARE(QColor(image.pixel(69, 15)), QColor(105, 105, 105));  // dark outer edge, right
    QCOMPARE(QColor(image.pixel(68, 15)), QColor(160, 160, 160));  // grey inner edge
    QCOMPARE(QColor(image.pixel(20, 29)), QColor(105, 105, 105));  // and bottom
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(0, 0, 192));      // no top or left edge
    QCOMPARE(QColor(image.pixel(69, 45)), QColor(105, 105, 105));  // the outer edge alone:
    QCOMPARE(QColor(image.pixel(68, 45)), QColor(0, 0, 192));      // one pixel wide
    QCOMPARE(QColor(image.pixel(20, 59)), QColor(105, 105, 105));
    QCOMPARE(QColor(image.pixel(20, 58)), QColor(0, 0, 192));
    QCOMPARE(QColor(image.pixel(80, 20)), QColor(227, 227, 227));  // all round: light left
    QCOMPARE(QColor(image.pixel(50, 90)), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(155, 15)), QColor(0, 255, 0));     // inside the clip
    QCOMPARE(QColor(image.pixel(145, 15)), QColor(Qt::white));     // outside it
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(1, 2, 3));
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::white));
    int dark = 0;  // the text's pixels lie below and right of its top-left corner
    for (int x = 100; x < 140; ++x)
      for (int y = 40; y < 58; ++y) dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 10);
    for (int x = 100; x < 140; ++x) QCOMPARE(QColor(image.pixel(x, 38)), QColor(Qt::white));
    images[device] = image;
  }
  // The two texts cover nearly the same pixels.
  int differing = 0;
  for (int x = 95; x < 145; ++x)
    for (int y = 38; y < 60; ++y)
      differing += qAbs(qGray(images[0].pixel(x, y)) - qGray(images[1].pixel(x, y))) > 64;
  QVERIFY2(differing < 12, qPrintable(QString::number(differing)));
}

namespace {

// A picture the canvas wrote into an image itself, and the one it should equal.
struct TwoPictures {
  QImage raster, reference;
};

// What `draw` paints through the canvas into an image and onto a pixmap (where the painter
// draws it), both as RGB32 images.
TwoPictures drawBothWays(QSize size, const std::function<void(platform::QtCanvas&)>& draw,
                         const QRect& clip = QRect()) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(250, 250, 250));
  QPixmap pixmap(size);
  pixmap.fill(QColor(250, 250, 250));
  for (QPaintDevice* device : {static_cast<QPaintDevice*>(&image), static_cast<QPaintDevice*>(&pixmap)}) {
    QPainter painter(device);
    if (!clip.isNull()) painter.setClipRect(clip);
    platform::QtCanvas canvas;
    canvas.begin(painter, platform::makeUiFont());
    draw(canvas);
    canvas.end();
  }
  return {image, pixmap.toImage().convertToFormat(QImage::Format_RGB32)};
}

// The first pixel where the two pictures differ, as text; empty when they are equal.
QString firstDifference(const TwoPictures& p) {
  if (p.raster.size() != p.reference.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < p.raster.height(); ++y)
    for (int x = 0; x < p.raster.width(); ++x)
      if (p.raster.pixel(x, y) != p.reference.pixel(x, y))
        return QStringLiteral("(%1, %2): raster %3, reference %4")
            .arg(x).arg(y).arg(p.raster.pixel(x, y), 8, 16).arg(p.reference.pixel(x, y), 8, 16);
  return QString();
}

struct Shape {
  std::vector<platform::Point> points;  // two points: a line; more: a polyline
  platform::Pen pen;
};

void drawShapes(platform::QtCanvas& canvas, const std::vector<Shape>& shapes) {
  for (const Shape& s : shapes) {
    if (s.points.size() == 2)
      canvas.line(s.points[0], s.points[1], s.pen);
    else
      canvas.polyline(s.points.data(), static_cast<int>(s.points.size()), s.pen);
  }
}

// Rows 0 to 15 at 400 to 7900 rpm, unevenly.
const char* plotRowLabel(EditorContext& editor, int index) {
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "%d", 400 + 500 * index - (index % 4) * 60);
  return editor.mapLabels.text;
}

}  // namespace

namespace {

struct TextAt {
  int x, y;
  const char* text;
  QRgb colour;
};

// The texts blended into `picture` by hand, character after character, inside `allowed`:
// (text a + pixel (255 - a) + 127) / 255 per channel, a the character's coverage.
QImage blendedByHand(QImage picture, const std::vector<TextAt>& texts, const QRect& allowed,
                     const platform::GlyphMasks& masks) {
  for (const TextAt& t : texts) {
    int x = t.x;
    for (const char* c = t.text; *c; ++c) {
      const platform::GlyphMasks::Mask& m = masks.mask(static_cast<unsigned char>(*c));
      for (int my = 0; my < masks.height(); ++my)
        for (int mx = 0; mx < platform::GlyphMasks::kMaxWidth; ++mx) {
          const QPoint at(x - platform::GlyphMasks::kPad + mx, t.y + my);
          if (!allowed.contains(at)) continue;
          const int a = m.coverage[my][mx];
          const QRgb d = picture.pixel(at);
          auto mix = [a](int s, int v) { return (s * a + v * (255 - a) + 127) / 255; };
          picture.setPixel(at, qRgb(mix(qRed(t.colour), qRed(d)), mix(qGreen(t.colour), qGreen(d)),
                                    mix(qBlue(t.colour), qBlue(d))));
        }
      x += m.advance;
    }
  }
  return picture;
}

}  // namespace

void PlatformUiTest::canvasTextIsItsGlyphMasksBlendedExactly() {
  // Into an image the canvas blends each character's coverage mask over what is there, in
  // order. Black, white and coloured text over a background where every pixel differs, cut by
  // a clip and by the image's right edge, into an image with and one without an alpha channel
  // of its own; eight pixels at a time (where the processor can) and four.
  const QFont font = platform::makeUiFont();
  platform::GlyphMasks* masks = platform::GlyphMasks::of(font);
  QVERIFY(masks);
  const std::vector<TextAt> texts = {
      {3, 2, "-1234.56", qRgb(0, 0, 0)},       {40, 9, "W@g|j_%", qRgb(255, 255, 255)},
      {11, 20, "14.70 AFR", qRgb(200, 30, 10)}, {100, 24, "edge 987", qRgb(0, 0, 0)},
      {-4, 30, "left out", qRgb(255, 255, 255)}, {60, 38, "~{}[]", qRgb(17, 140, 250)},
  };
  struct Case {
    bool wide;
    QImage::Format format;
    QRect clip;  // null: none
  } cases[] = {
      {true, QImage::Format_RGB32, {}},
      {true, QImage::Format_RGB32, QRect(8, 4, 90, 40)},
      {true, QImage::Format_ARGB32_Premultiplied, QRect(8, 4, 90, 40)},
      {false, QImage::Format_RGB32, {}},
      {false, QImage::Format_RGB32, QRect(8, 4, 90, 40)},
      {false, QImage::Format_ARGB32_Premultiplied, {}},
  };
  for (const Case& c : cases) {
    QImage background(128, 56, c.format);
    for (int y = 0; y < background.height(); ++y)
      for (int x = 0; x < background.width(); ++x)
        background.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * 2 + y * 11) % 256, (255 - x * 5) % 256));
    platform::ImageRaster::allowWideTexts(c.wide);
    QImage drawn = background.copy();
    {
      QPainter painter(&drawn);
      if (!c.clip.isNull()) painter.setClipRect(c.clip);
      platform::QtCanvas canvas;
      canvas.begin(painter, font);
      for (const TextAt& t : texts)
        canvas.text(t.x, t.y, t.text, platform::Rgb{std::uint8_t(qRed(t.colour)), std::uint8_t(qGreen(t.colour)),
                                                     std::uint8_t(qBlue(t.colour))});
      canvas.end();
    }
    platform::ImageRaster::allowWideTexts(true);
    QVERIFY(drawn != background);
    const QRect allowed = c.clip.isNull() ? background.rect() : c.clip & background.rect();
    const TwoPictures p{drawn, blendedByHand(background, texts, allowed, *masks)};
    QVERIFY2(firstDifference(p).isEmpty(), qPrintable(QString("format %1, %2, %3: %4")
                                                          .arg(int(c.format))
                                                          .arg(c.clip.isNull() ? "whole" : "clipped", c.wide ? "wide" : "narrow",
                                                               firstDifference(p))));
  }
}

void PlatformUiTest::canvasLinesAreThePaintersPixelForPixel() {
  using platform::Pen;
  using platform::PenStyle;
  const Pen black{{0, 0, 0}, 1, PenStyle::Solid}, red{{200, 30, 10}, 1, PenStyle::Solid};
  // Shapes a plot and the graph panels draw, and the corners of the rules: lines of no length,
  // a closed line, lines that end running left or up, turns back along the same axis, lines
  // that leave the picture or lie wholly outside it.
  struct Case {
    const char* what;
    std::vector<Shape> shapes;
    QRect clip;
  } cases[] = {
      {"grid lines", {{{{10, 2}, {10, 40}}, black}, {{{2, 30}, {60, 30}}, black}}, {}},
      {"a curve", {{{{5, 40}, {15, 35}, {25, 33}, {35, 20}, {45, 18}, {55, 5}}, red}}, {}},
      {"steep and flat steps", {{{{5, 5}, {6, 40}, {7, 6}, {50, 7}, {51, 30}}, black}}, {}},
      {"no length and one step", {{{{20, 20}, {20, 20}}, black}, {{{30, 10}, {31, 10}}, black}, {{{40, 10}, {40, 9}}, red}}, {}},
      {"a polyline of no length", {{{{30, 10}, {30, 10}, {30, 10}}, red}}, {}},
      {"closed", {{{{40, 40}, {10, 12}, {20, 20}, {40, 40}}, black}, {{{5, 5}, {30, 5}, {5, 6}, {5, 5}}, red}}, {}},
      {"ending left and up", {{{{10, 10}, {20, 10}, {20, 9}}, black}, {{{30, 30}, {40, 35}, {39, 35}}, red},
                              {{{0, 3}, {20, 20}, {19, 6}}, black}}, {}},
      {"turning back", {{{{5, 20}, {40, 20}, {10, 20}, {30, 21}}, black}, {{{50, 5}, {50, 40}, {50, 10}, {51, 40}}, red}}, {}},
      {"leaving the picture", {{{{-30, -20}, {30, 25}, {90, 70}}, black}, {{{-5, 47}, {70, -3}}, red},
                               {{{-1000, 10}, {1000, 11}}, black}}, {}},
      {"outside", {{{{-30, -20}, {-5, -1}}, black}, {{{70, 5}, {90, 40}, {100, 5}}, red}}, {}},
      {"clipped", {{{{0, 0}, {63, 47}}, black}, {{{63, 0}, {30, 30}, {0, 47}}, red}}, QRect(12, 9, 30, 20)},
      {"other pens", {{{{5, 5}, {60, 40}}, Pen{{0, 0, 255}, 1, PenStyle::Dash}},
                      {{{5, 40}, {30, 5}, {60, 30}}, Pen{{0, 128, 0}, 2, PenStyle::Solid}}}, {}},
  };
  for (const Case& c : cases) {
    const TwoPictures p = drawBothWays(QSize(64, 48), [&](platform::QtCanvas& canvas) { drawShapes(canvas, c.shapes); }, c.clip);
    QVERIFY2(firstDifference(p).isEmpty(), qPrintable(QString("%1: %2").arg(c.what, firstDifference(p))));
  }
  // Many more at random, small pictures with points around and beyond them and large ones
  // with long lines (longer than the 512 pixels where the step arithmetic widens).
  std::mt19937 random(17);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int batch = 0; batch < 300; ++batch) {
    const bool large = batch % 30 == 0;
    const QSize size = large ? QSize(1100, 800) : QSize(64, 48);
    const int reach = large ? 600 : 40;
    std::vector<Shape> shapes(large ? 30 : 8);
    for (Shape& s : shapes) {
      s.pen = Pen{{static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256)), 0}, 1, PenStyle::Solid};
      const int n = below(5) == 0 ? 2 : 3 + below(8);
      for (int i = 0; i < n; ++i) {
        platform::Point q{below(size.width() + 2 * reach) - reach, below(size.height() + 2 * reach) - reach};
        // Short steps and straight runs, where the joins matter most.
        if (i > 0 && below(3) == 0) q = {s.points.back().x + below(5) - 2, s.points.back().y + below(5) - 2};
        if (i > 0 && below(6) == 0) q.x = s.points.back().x;
        if (i > 0 && below(6) == 0) q.y = s.points.back().y;
        s.points.push_back(q);
      }
    }
    const QRect clip = below(3) == 0 ? QRect(below(20), below(15), 10 + below(size.width()), 10 + below(size.height())) : QRect();
    const TwoPictures p = drawBothWays(size, [&](platform::QtCanvas& canvas) { drawShapes(canvas, shapes); }, clip);
    QVERIFY2(firstDifference(p).isEmpty(), qPrintable(QString("batch %1: %2").arg(batch).arg(firstDifference(p))));
  }
}

namespace {

// A child widget that paints through a canvas on its own painter.
class CanvasWidget final : public QWidget {
 public:
  CanvasWidget(QWidget* parent, std::function<void(platform::QtCanvas&)> draw)
      : QWidget(parent), draw_(std::move(draw)) {}
  bool wroteItself = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setClipRect(rect().adjusted(2, 3, -4, -1));
    platform::QtCanvas canvas;
    canvas.beginOnWidget(painter, platform::makeUiFont());
    wroteItself = canvas.drawsIntoImage();
    draw_(canvas);
    canvas.end();
  }

 private:
  std::function<void(platform::QtCanvas&)> draw_;
};

}  // namespace

void PlatformUiTest::canvasOnAWidgetWritesItsPlaceInTheBackingStore() {
  // A widget away from its window's corner: what the canvas writes straight into the window's
  // backing store is the picture it draws into an image of the widget's size, with the same
  // clip.
  auto draw = [](platform::QtCanvas& canvas) {
    canvas.fillRect(platform::Rect{-5, -5, 40, 30}, platform::Rgb{0, 0, 192});
    canvas.raisedEdge(platform::Rect{10, 10, 70, 30}, platform::EdgeAll);
    canvas.text(12, 40, "14.70 -3.25", platform::Rgb{});
    canvas.text(5, 58, "white", platform::Rgb{255, 255, 255});
    // Lines stay inside the widget: a line the device's edge cuts is stepped from where it was
    // cut, so it comes out differently on devices of other sizes (the painter's too).
    const platform::Point curve[] = {{0, 90}, {30, 70}, {60, 75}, {125, 20}};
    canvas.polyline(curve, 4, platform::Pen{{200, 30, 10}, 1, platform::PenStyle::Solid});
    canvas.line({0, 99}, {130, 60}, platform::Pen{{0, 0, 0}, 1, platform::PenStyle::Solid});
    const platform::Point triangle[] = {{80, 5}, {120, 40}, {70, 45}};
    canvas.fillPolygon(triangle, 3, platform::Rgb{20, 160, 20});
    canvas.setClip(platform::Rect{90, 50, 110, 70});
    canvas.fillRect(platform::Rect{80, 40, 130, 90}, platform::Rgb{250, 250, 0});
    canvas.clearClip();
  };
  QWidget window;
  window.resize(200, 160);
  window.setAutoFillBackground(true);
  auto* widget = new CanvasWidget(&window, draw);
  widget->setGeometry(13, 25, 130, 100);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  widget->repaint();
  QVERIFY(widget->wroteItself);
  const QImage screen = static_cast<QImage*>(window.backingStore()->paintDevice())
                            ->copy(QRect(13, 25, 130, 100)).convertToFormat(QImage::Format_RGB32);
  QImage image(130, 100, QImage::Format_RGB32);
  image.fill(window.palette().window().color());
  {
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 130, 100).adjusted(2, 3, -4, -1));
    platform::QtCanvas canvas;
    canvas.begin(painter, platform::makeUiFont());
    QVERIFY(canvas.drawsIntoImage());
    draw(canvas);
    canvas.end();
  }
  const TwoPictures p{screen, image};
  QVERIFY2(firstDifference(p).isEmpty(), qPrintable(firstDifference(p)));
}

void PlatformUiTest::plotDrawnIntoAnImageIsThePaintersPicture() {
  // The plot's draw list without its texts (glyph edges may differ by a shade between the
  // raster's masks and the painter's glyphs): grid lines, markers and curves, also ones that
  // leave the picture.
  auto app = std::make_unique<App>();
  MapView& view = app->views[kIgnLo];
  view.functions.columnLabel = nullptr;
  view.functions.rowLabel = plotRowLabel;
  view.lowerLimit = -6;
  view.upperLimit = 55;
  view.columns = 12;
  view.rows = 16;
  view.clientWidth = 700;
  view.clientHeight = 450;
  view.viewMode = kMode2D;
  for (int c = 0; c < view.columns; ++c)
    for (int r = 0; r < view.rows; ++r) view.grid[c][r] = 4.0f * r - 3.5f * c + (r % 3 == 0 ? 9 : 0) - 10;
  view.selection[3][4] = 1;
  platform::RecordingCanvas recorded;
  paintPlot(app->editor, view, recorded);
  int lines = 0;
  for (const platform::DrawOp& op : recorded.ops) lines += op.kind == platform::DrawOp::Line || op.kind == platform::DrawOp::Polyline;
  QVERIFY(lines > 20);
  const TwoPictures p = drawBothWays(QSize(700, 450), [&](platform::QtCanvas& canvas) {
    for (const platform::DrawOp& op : recorded.ops) {
      switch (op.kind) {
        case platform::DrawOp::FillRect: canvas.fillRect(op.rect, op.colour); break;
        case platform::DrawOp::Line: canvas.line(op.at, op.to, op.pen); break;
        case platform::DrawOp::Polyline: canvas.polyline(op.points.data(), static_cast<int>(op.points.size()), op.pen); break;
        default: break;
      }
    }
  });
  QVERIFY2(firstDifference(p).isEmpty(), qPrintable(firstDifference(p)));
}

void PlatformUiTest::virtualKeysOfTheKeysTheGridKnows() {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int vk;
  } cases[] = {
      {Qt::Key_Plus, Qt::KeypadModifier, 0x6B}, {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
      {Qt::Key_PageUp, Qt::NoModifier, 0x21},   {Qt::Key_PageDown, Qt::NoModifier, 0x22},
      {Qt::Key_C, Qt::ControlModifier, 'C'},    {Qt::Key_V, Qt::ControlModifier, 'V'},
      {Qt::Key_Z, Qt::ControlModifier, 'Z'},    {Qt::Key_Y, Qt::NoModifier, 'Y'},
      {Qt::Key_Plus, Qt::NoModifier, 0xBB},     {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_F1, Qt::NoModifier, 0x70},       {Qt::Key_Left, Qt::NoModifier, 0x25},
  };
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
    QCOMPARE(platform::virtualKeyOf(event), c.vk);
  }
}

// A run that changes nothing leaves the file as it was (no rewrite as the program ends); a
// change is written and reads back.
void PlatformUiTest::settingsRewriteTheirFileOnlyForAChange() {
  QTemporaryDir store;
  const QString file = store.filePath("karvelo.ini");
  const auto inode = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  {
    platform::QtSettings settings(file);
    settings.writeText("MainWindow/geometry", "AAAA");
    settings.writeText("RecentFiles/1", "/a.bin");
  }
  const ino_t first = inode();
  QVERIFY(first != 0);
  {
    platform::QtSettings settings(file);
    settings.writeText("MainWindow/geometry", "AAAA");
    settings.remove("RecentFiles/2");  // not there
    settings.sync();
  }
  QCOMPARE(inode(), first);
  {
    platform::QtSettings settings(file);
    settings.writeText("MainWindow/geometry", "BBBB");
    settings.remove("RecentFiles/1");
  }
  QVERIFY(inode() != first);
  platform::QtSettings settings(file);
  char text[16];
  QVERIFY(settings.readText("MainWindow/geometry", text, sizeof text));
  QCOMPARE(QString(text), QString("BBBB"));
  QVERIFY(!settings.readText("RecentFiles/1", text, sizeof text));
}

// The sizes are measured on copies of one loaded face, the font's own or one of its family loaded
// at another size: each result is the font the full search with the toolkit's own metrics gives
// (every size tried loaded and measured).
void PlatformUiTest::sizedFontsTakeTheLargestSizeWhoseLineFits() {
  const bool arial = QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive);
  const QString family = arial ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans");
  const auto searched = [&family](int height, int width) {
    QFont font(family);
    for (int em = height; em > 1; --em) {
      font.setPixelSize(em);
      if (QFontMetrics(font).height() <= height) break;
    }
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    const int natural = QFontMetrics(font).averageCharWidth();
    if (width > 0 && natural > 0 && natural != width)
      font.setStretch(qBound(1, 100 * width / natural, 4000));
    return font;
  };
  const int heights[] = {-1, 0, 1, 2, 3, 7, 8, 11, 12, 13, 14, 16, 17, 20, 24, 31, 40, 64};
  const int widths[] = {0, 3, 6, 9, 20};
  QFont points(family), large(family);
  points.setPointSize(8);
  large.setPixelSize(40);
  const struct {
    const char* name;
    QRawFont face;
  } faces[] = {{"own face", QRawFont()},
               {"8 pt face", QRawFont::fromFont(points)},
               {"40 px face", QRawFont::fromFont(large)}};
  for (const auto& face : faces) {
    QVERIFY2(!face.face.isValid() || face.face.familyName() == family, face.name);
    for (int height : heights) {
      for (int width : widths) {
        const QFont made = face.face.isValid() ? platform::makeSizedFont(height, width, face.face)
                                               : platform::makeSizedFont(height, width);
        const QFont expected = searched(height, width);
        const QString which = QStringLiteral("%1, height %2 width %3").arg(face.name).arg(height).arg(width);
        QVERIFY2(made == expected, qPrintable(which + ": " + made.toString() + " / " + expected.toString()));
        QCOMPARE(made.pixelSize(), expected.pixelSize());
        QCOMPARE(made.stretch(), expected.stretch());
        if (height >= 2 && made.pixelSize() > 2) QVERIFY2(QFontMetrics(made).height() <= height, qPrintable(which));
      }
    }
  }
  QCOMPARE(platform::makeUiFont(), searched(16, 6));
}

// Made together, the UI font is the one made alone and the panel's base units are what the
// toolkit measures on the panel font itself (not on it as the panel's parent fills it in).
void PlatformUiTest::windowFontsAreTheToolkitsMeasures() {
  const platform::UiFonts fonts = platform::makeUiFonts();
  const QFont ui = platform::makeUiFont();
  QCOMPARE(fonts.ui, ui);
  QCOMPARE(fonts.ui.pixelSize(), ui.pixelSize());
  QCOMPARE(fonts.ui.stretch(), ui.stretch());
  QFont panel(QStringLiteral("Liberation Sans"));
  panel.setPointSize(8);
  QCOMPARE(fonts.panel.font, panel);
  QCOMPARE(fonts.panel.font.resolveMask(), panel.resolveMask());
  const QFontMetrics metrics(panel);
  QCOMPARE(fonts.panel.averageWidth, metrics.averageCharWidth());
  QCOMPARE(fonts.panel.height, metrics.height());
}

// A line edit built in the scope is the line edit built outside it, pixel for pixel; text laid
// out without a font takes the scope's, and the default font comes back as it was.
void PlatformUiTest::defaultFontScopeLeavesNoTrace() {
  const QFont before = QGuiApplication::font();
  QFont panel(QStringLiteral("Liberation Sans"));
  panel.setPointSize(8);
  QWidget parent;
  parent.setFont(platform::makeUiFont());
  auto* inside = new QLineEdit;  // replaced in the scope
  {
    const platform::DefaultFontScope scope(parent.font());
    QCOMPARE(QFont(), parent.font());
    delete inside;
    inside = new QLineEdit(&parent);
    inside->setFont(panel);
  }
  QCOMPARE(QGuiApplication::font(), before);
  QCOMPARE(QFont(), before);
  QWidget window;
  QCOMPARE(window.font(), QApplication::font(&window));
  auto* outside = new QLineEdit(&parent);
  outside->setFont(panel);
  QCOMPARE(inside->font(), outside->font());
  QCOMPARE(inside->sizeHint(), outside->sizeHint());
  for (QLineEdit* edit : {inside, outside}) {
    edit->setText(QStringLiteral("14.7"));
    edit->setGeometry(0, 0, 80, 20);
  }
  QCOMPARE(inside->grab().toImage(), outside->grab().toImage());
}
