// Ui on Qt.
#include "platform/qt/qt_ui.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>
#include <cstring>

#include "platform/qt/qt_text.h"

namespace platform {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Closing the box by its frame or Escape answers like the desktop does: Cancel where there
// is one, No for a plain Yes/No question.
Answer answerOf(int button, Buttons buttons) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
  }
  if (buttons == Buttons::Ok) return Answer::Ok;
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

// Room the desktop's title bar takes beside the caption: the window's icon and its buttons.
constexpr int kTitleBarRoom = 150;

// A box as wide as its caption needs in the title bar and as its text needs: a short text
// must not squeeze the caption to its first letter.
void widenForCaption(QMessageBox& box, const QString& caption) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(captionWidth(box.font(), caption), 0, QSizePolicy::Minimum,
                                QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int captionWidth(const QFont& font, const QString& caption) {
  // The desktop shows the program's name where a caption is empty; titles are often bold.
  const QString shown = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
  QFont title = font;
  title.setBold(true);
  return QFontMetrics(title).horizontalAdvance(shown) * 5 / 4 + kTitleBarRoom;
}

Answer QtUi::messageBox(std::string_view text, std::string_view caption, Buttons buttons,
                        Icon icon) {
  QMessageBox box(qtIcon(icon), toQt(caption), toQt(text), qtButtons(buttons), nullptr);
  box.setObjectName("karveloMessageBox");
  widenForCaption(box, toQt(caption));
  return answerOf(box.exec(), buttons);
}

bool QtUi::chooseFile(const FileDialogRequest& request, char* path, std::size_t capacity) {
  if (capacity == 0) return false;
  QFileDialog dialog(nullptr, QString(), QDir::currentPath(),
                     toQt(request.filterText) + " (" + toQt(request.pattern) + ")");
  dialog.setObjectName("karveloFileDialog");
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save || !request.mustExist ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
  if (request.save && !request.confirmOverwrite)
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setSizeGripEnabled(true);
  if (!request.initialName.empty()) dialog.selectFile(toQt(request.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  QByteArray chosen = QDir::toNativeSeparators(dialog.selectedFiles().first()).toUtf8();
  // A name the buffer cannot hold is refused as the dialog failing: cut, it would name
  // another file.
  const std::size_t n = static_cast<std::size_t>(chosen.size());
  if (n >= capacity) {
    path[0] = '\0';
    return false;
  }
  std::memcpy(path, chosen.constData(), n);
  path[n] = '\0';
  return true;
}

void QtUi::setClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(toQt(text));
}

std::size_t QtUi::clipboardText(char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.size()), capacity - 1);
  std::memcpy(out, text.constData(), n);
  out[n] = '\0';
  return n;
}

void QtUi::openWithDefaultViewer(std::string_view path) {
  // A URL, never a command line: the desktop picks the viewer, the name is not interpreted.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(toQt(path)).absoluteFilePath()));
}

}  // namespace platform
