// Table-tools panel.
#include "shell/qt/table_tools_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QTabBar>

#include "editor/fuel_correction.h"
#include "editor/table_tools.h"
#include "shell/app.h"
#include "shell/qt/group_frame.h"
#include "shell/qt/tab_strip.h"
#include "shell/table_tools_commands.h"
#include "shell/view_modes.h"

namespace {

// Control numbers tie the panel together. The constructor names its fields, check boxes and
// buttons by number, field() and checkBox() find them again by that name, and a button's click
// hands its number to command(), which reads the fields as text and calls the model. The strip
// goes another way: its selection change sets the view mode directly. Construction leaves the
// strip without tabs and the fields empty; initialise() fills both.
constexpr int kStrip = 1040;
constexpr int kMultiplication = 1001, kAddition = 1002, kTaperX = 1005, kTaperY = 1006;
constexpr int kAmount = 1015;
constexpr int kCorrectTarget = 1060, kCorrectMaxPercent = 1061, kCorrectMinWeight = 1062;
constexpr int kCorrect = 1063, kClearLog = 1064;
constexpr int kLeftToRight = 1049, kTopToBottom = 1050;
constexpr int kPanelWidth = 688, kPanelHeight = 52;  // dialog units

// The number becomes the object name, as in "control1001"; creation and lookup must both use this
// function or the lookup finds nothing.
QString nameOf(int number) { return QStringLiteral("control%1").arg(number); }

// What the expression [0-9]* accepts: ASCII digits only, the empty text too. Without the
// regular-expression engine, which would be loaded and compiled at start-up for this alone.
class DigitsValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  // Never answers Intermediate: one foreign character makes the whole text Invalid, and the line
  // edit then refuses that input. A minus sign or decimal point is refused too.
  State validate(QString& input, int& pos) const override {
    for (QChar c : input) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
        pos = static_cast<int>(input.size());
        return Invalid;
      }
    }
    return Acceptable;
  }
};

}  // namespace

TableToolsPanel::TableToolsPanel(App& app, const platform::DialogFont& font, QWidget* parent)
    : QWidget(parent), app_(app), strip_(new TabStrip(this)) {
  setObjectName("tableTools");
  setFont(font.font);
  // Both base units must be set before the first dialogRect() call below, which scales by them;
  // the fallbacks avoid a panel of zero size.
  baseX_ = font.averageWidth > 0 ? font.averageWidth : 6;
  baseY_ = font.height > 0 ? font.height : 13;
  const QRect whole = dialogRect(0, 0, kPanelWidth, kPanelHeight);
  resize(whole.size());

  strip_->setObjectName(nameOf(kStrip));
  strip_->setGeometry(dialogRect(0, 0, 265, 15));
  strip_->setDrawBase(false);
  strip_->setExpanding(false);

  addGroup("Math", 0, 19, 130, 32);
  addLabel("Multiplication", 10, 29, 45, 10);
  addField(kMultiplication, 55, 25, 25, 12, true);
  addLabel("%", 80, 26, 8, 10);
  addButton(1003, "Apply", 90, 26, 35, 10);
  addLabel("Addition", 10, 39, 29, 10);
  addField(kAddition, 55, 37, 25, 12, false);
  addButton(1004, "Apply", 90, 38, 35, 10);

  addGroup("Basic", 130, 19, 130, 32);
  addButton(1007, "Interpolate Y", 133, 27, 50, 10);
  addButton(1016, "Interpolate X", 133, 38, 50, 10);
  addButton(1008, "+1%", 190, 26, 20, 10);
  addButton(1009, "-1%", 190, 38, 20, 10);
  addButton(1010, "+5%", 212, 26, 20, 10);
  addButton(1011, "-5%", 212, 38, 20, 10);
  addButton(1012, "+10%", 234, 26, 20, 10);
  addButton(1013, "-10%", 234, 38, 20, 10);

  addGroup("Mult Taper", 260, 19, 175, 32);
  addLabel("X Axis", 271, 28, 45, 10);
  addField(kTaperX, 316, 25, 25, 12, true);
  addLabel("%", 342, 26, 8, 10);
  addLabel("Y Axis", 271, 39, 29, 10);
  addField(kTaperY, 316, 37, 25, 12, false);
  addLabel("%", 342, 38, 8, 10);
  for (auto [number, text, y] : {std::tuple{kLeftToRight, "L->R", 26}, {kTopToBottom, "T->B", 38}}) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setObjectName(nameOf(number));
    box->setGeometry(dialogRect(350, y, 30, 10));
  }
  addButton(1014, "Apply", 396, 26, 35, 10);

  addGroup("Smoothing", 435, 19, 130, 32);
  addLabel("Amount", 447, 27, 39, 10);
  addField(kAmount, 491, 25, 25, 12, true);
  addLabel("%", 517, 27, 8, 10);
  addButton(1017, "Apply", 527, 26, 35, 10);

  // Within the window's first 1000 pixels.
  addGroup("Correct", 565, 19, 100, 32);
  addLabel("AFR", 569, 27, 19, 10);
  addField(kCorrectTarget, 588, 25, 17, 12, false);
  addLabel("Max %", 607, 27, 18, 10);
  addField(kCorrectMaxPercent, 624, 25, 14, 12, false);
  addLabel("Min wt", 569, 39, 19, 10);
  addField(kCorrectMinWeight, 588, 37, 17, 12, false);
  addButton(kCorrect, "Correct", 607, 38, 26, 10);
  addButton(kClearLog, "Clear log", 634, 38, 30, 10);

  // The strip's selection sets the view mode; the map tab stays as it is.
  connect(strip_, &QTabBar::currentChanged, this, [this](int index) {
    // The index is -1 when the strip has no current tab.
    if (index >= 0) selectViewModeTab(app_, index);
  });
  hide();
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. With
// a 6 x 13 base the Multiplication field at 55, 25, 25, 12 lands at 82, 40 and is 37 x 19 pixels.
// Multiplying before dividing keeps the fraction until the end; position and size are each cut
// down separately, so touching edges may differ by a pixel.
QRect TableToolsPanel::dialogRect(int x, int y, int w, int h) const {
  return QRect(x * baseX_ / 4, y * baseY_ / 8, w * baseX_ / 4, h * baseY_ / 8);
}

// The validator is a child of the edit and is deleted with it. A field made without digitsOnly
// takes any text, which Addition, Y Axis and the Correct fields do; the AFR default 14.7 needs its
// decimal point.
QLineEdit* TableToolsPanel::addField(int number, int x, int y, int w, int h, bool digitsOnly) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(nameOf(number));
  edit->setGeometry(dialogRect(x, y, w, h));
  if (digitsOnly)
    edit->setValidator(new DigitsValidator(edit));
  return edit;
}

void TableToolsPanel::addButton(int number, const char* text, int x, int y, int w, int h) {
  auto* button = new QPushButton(QString::fromLatin1(text), this);
  button->setObjectName(nameOf(number));
  button->setGeometry(dialogRect(x, y, w, h));
  // A click leaves the keyboard focus where it was, so keys keep going to the grid or field in
  // use.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QPushButton::clicked, this, [this, number] { command(number); });
}

void TableToolsPanel::addLabel(const char* text, int x, int y, int w, int h) {
  auto* label = new QLabel(QString::fromLatin1(text), this);
  label->setGeometry(dialogRect(x, y, w, h));
}

void TableToolsPanel::addGroup(const char* text, int x, int y, int w, int h) {
  auto* group = new GroupFrame(QString::fromLatin1(text), this);
  group->setGeometry(dialogRect(x, y, w, h));
  // Puts the frame beneath its siblings, so it covers no control whether that was created before
  // or after it.
  group->lower();
}

// Null when no direct child line edit carries the number, a button's number included.
QLineEdit* TableToolsPanel::field(int number) const {
  return findChild<QLineEdit*>(nameOf(number), Qt::FindDirectChildrenOnly);
}

QCheckBox* TableToolsPanel::checkBox(int number) const {
  return findChild<QCheckBox*>(nameOf(number), Qt::FindDirectChildrenOnly);
}

// The array is returned by value: a pointer from constData() on the result holds only until the
// end of the calling expression. An unknown number gives an empty text, not a null pointer.
QByteArray TableToolsPanel::fieldText(int number) const {
  QLineEdit* edit = field(number);
  return edit ? edit->text().toUtf8() : QByteArray();
}

void TableToolsPanel::initialise() {
  // The entries must be registered before the tabs are added: the first addTab() makes tab 0
  // current, and that signal already calls selectViewModeTab(). A second call of initialise()
  // would append the tabs again.
  registerViewModeEntries(app_);
  for (const char* text : kViewModeTabTexts) strip_->addTab(QString::fromLatin1(text));
  field(kMultiplication)->setText("100");
  field(kAddition)->setText("0");
  field(kTaperX)->setText("100");
  field(kTaperY)->setText("100");
  field(kAmount)->setText("0");
  field(kCorrectTarget)->setText("14.7");
  field(kCorrectMaxPercent)->setText("10");
  field(kCorrectMinWeight)->setText("2");
  checkBox(kLeftToRight)->setChecked(true);
  checkBox(kTopToBottom)->setChecked(true);
  show();
}

// Reads the fields afresh on each call, so the model gets what is typed at that moment. Both check
// boxes are read before the switch and must exist, even for commands that ignore them.
void TableToolsPanel::command(int number) {
  const bool leftToRight = checkBox(kLeftToRight)->isChecked();
  const bool topToBottom = checkBox(kTopToBottom)->isChecked();
  switch (number) {
    case 1003: {
      int percent = 0;
      const bool valid = readIntegerField(fieldText(kMultiplication).constData(), percent);
      // The command runs even when the text could not be read; the flag tells the model so.
      panelMultiply(app_, valid, percent);
      break;
    }
    // At most the first 63 bytes of the text reach the reader.
    case 1004: panelAdd(app_, readAdditionField(fieldText(kAddition).left(63).constData())); break;
    case 1007: panelInterpolate(app_, true); break;
    case 1016: panelInterpolate(app_, false); break;
    case 1014:
      panelTaper(app_, integerFieldOr0(fieldText(kTaperX).constData()), leftToRight,
                 integerFieldOr0(fieldText(kTaperY).constData()), topToBottom);
      break;
    case 1017: panelSmooth(app_, integerFieldOr0(fieldText(kAmount).constData())); break;
    case kCorrect: {
      Correction correction;
      // The reads stop at the first field that fails, and the correction runs only when all three
      // succeed; otherwise the click does nothing.
      if (readCorrectionField(fieldText(kCorrectTarget).constData(), correction.target) &&
          readCorrectionField(fieldText(kCorrectMaxPercent).constData(), correction.maxPercent) &&
          readCorrectionField(fieldText(kCorrectMinWeight).constData(), correction.minWeight))
        panelCorrect(app_, correction);
      break;
    }
    case kClearLog: panelClearLog(app_); break;
    default:
      // The step buttons map to consecutive codes: 1008 (+1%) gives the first, 1013 (-10%) the
      // first plus 5. The numbers and the model's codes must keep the same order. Any other number
      // is ignored.
      if (number >= 1008 && number <= 1013) panelStep(app_, kFirstPercentStepCode + (number - 1008));
      break;
  }
}

// Replaces the 265 x 15 units the constructor gave the strip; the fields and groups keep their
// places at any width.
void TableToolsPanel::resizeEvent(QResizeEvent*) {
  // The strip takes the panel's width and a height of 25 without moving.
  strip_->resize(width(), 25);
}
