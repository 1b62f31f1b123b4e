// About box.
#include "shell/qt/about_box.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/qt/artwork.h"

namespace {

// Builds the About box: a picture, the program's name and version, the disclaimer and two buttons.
// The widgets are created first and then placed in a grid whose layout belongs to the dialog. One
// button only closes the box, while the other ends the application's event loop with code 0.
constexpr char kVersion[] = "1.7";
constexpr char kDisclaimer[] =
    "Karvelo changes the calibration of an engine-control unit. A wrong value can damage an "
    "engine, its exhaust or its gearbox, and can make a vehicle unsafe or unlawful to drive on "
    "public roads.\r\n\r\n"
    "Keep a copy of the original ROM image, check every change before you write it to a unit, "
    "and tune on a dynamometer or a closed course, watching the engine's live values.\r\n\r\n"
    "This program comes without any warranty. You use it, and anything you do with the images "
    "it writes, at your own risk.";

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About");
  setObjectName("aboutBox");
  // Every widget gets the dialog as parent, which owns and deletes it, so nothing here is freed by
  // hand.
  auto* picture = new QLabel(this);
  picture->setObjectName("control134");
  picture->setPixmap(aboutPicture());

  auto* name = new QLabel("Karvelo", this);
  QFont big = name->font();
  big.setPixelSize(20);
  big.setBold(true);
  name->setFont(big);
  auto* versionLabel = new QLabel("Version:", this);
  auto* version = new QLabel(this);
  version->setObjectName("control1029");
  version->setText(kVersion);

  auto* disclaimer = new QPlainTextEdit(this);
  disclaimer->setObjectName("control1027");
  disclaimer->setReadOnly(true);
  // Each "\r\n" pair becomes one "\n", so a paragraph gap stays a single empty line.
  disclaimer->setPlainText(QString::fromLatin1(kDisclaimer).replace("\r\n", "\n"));
  disclaimer->setMinimumSize(360, 140);

  auto* agree = new QPushButton("I agree", this);
  agree->setObjectName("control1");
  // Enter therefore closes the box and does not quit the program.
  agree->setDefault(true);
  auto* quit = new QPushButton("Quit Karvelo", this);
  quit->setObjectName("control3");
  connect(agree, &QPushButton::clicked, this, &QDialog::accept);
  // Ends the program's loop at once; the box and the document stay as they are until then.
  connect(quit, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });

  auto* grid = new QGridLayout(this);
  // The picture spans rows 0 to 2 beside the texts; column 2 takes any extra width.
  grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(name, 0, 1, 1, 2);
  grid->addWidget(versionLabel, 1, 1);
  grid->addWidget(version, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->addWidget(disclaimer, 2, 1, 1, 2);
  // Made without a parent; addLayout below hands it to the grid.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(agree);
  buttons->addWidget(quit);
  grid->addLayout(buttons, 3, 0, 1, 3);
}
