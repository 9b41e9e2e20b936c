// FromHost, FromAnsi, Utf8 and ToAnsi.
#include "trovex/windows_common/qt_text.h"

#include <platform/codepage.h>

namespace trovex::app {

QString FromHost(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString ShownName(std::string_view windowsName) {
  QString shown = FromHost(windowsName);
  for (QChar& c : shown) {
    // U+F000 + a host byte: an ASCII character Windows names lack, or a byte of no character.
    if (c.unicode() > 0xF000 && c.unicode() <= 0xF0FF) {
      const char16_t byte = c.unicode() - 0xF000;
      c = byte < 0x80 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    }
  }
  return shown;
}

QString FromAnsi(std::string_view ansi) {
  return FromHost(platform::AnsiToUtf8(ansi));
}

std::string Utf8(const QString& text) {
  return text.toStdString();
}

std::string ToAnsi(const QString& text) {
  return platform::UnicodeToAnsiLossy(text.toStdU32String());
}

}  // namespace trovex::app
