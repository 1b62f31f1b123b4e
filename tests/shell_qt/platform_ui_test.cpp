// Platform layer tests.
#include "platform_ui_test.h"

#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/ui_font.h"
#include "platform/qt/virtual_keys.h"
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
