// ShowFileDialog: a QFileDialog between Windows paths and the host's.
#include "show_file_dialog.h"

#include <platform/drives.h>

#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include <trovex/windows_common/qt_text.h>

namespace trovex::viewer {
namespace {

// "All Files", NUL, "*.*" becomes "All Files (*)": "*.*" means every name, as on Windows.
QStringList NameFilters(std::string_view filter) {
  QStringList parts = app::FromAnsi(filter).split(QChar(u'\0'));
  QStringList filters;
  for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
    QStringList patterns = parts[k + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    filters << parts[k] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return filters;
}

}  // namespace

std::string ShowFileDialog(QWidget* owner, int mode, std::string_view title,
                           std::string_view initialName, std::string_view filter,
                           std::string_view initialFolder, std::string_view defaultExtension) {
  // Host paths are the Windows path's bytes behind the drive map: Qt names files by their host
  // bytes.
  QFileDialog dialog(
      owner, app::FromAnsi(title),
      QFile::decodeName(QByteArray::fromStdString(platform::ToHostPath(initialFolder))));
  dialog.setNameFilters(NameFilters(filter));
  dialog.setDefaultSuffix(app::FromAnsi(defaultExtension));
  if (!initialName.empty()) dialog.selectFile(app::FromAnsi(initialName));
  if (mode == kOpenDialog) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return platform::ToWindowsPath(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

}  // namespace trovex::viewer
