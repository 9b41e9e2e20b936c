// FromHost, FromAnsi and ToAnsi.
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

std::string ToAnsi(const QString& text) {
  std::string ansi;
  const QByteArray utf8 = text.toUtf8();
  if (platform::Utf8ToAnsi(
          std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), ansi)) {
    return ansi;
  }
  ansi.clear();
  for (const char32_t c : text.toStdU32String()) {
    const QByteArray one = QString::fromUcs4(&c, 1).toUtf8();
    std::string byte;
    const bool ok = platform::Utf8ToAnsi(
        std::string_view(one.constData(), static_cast<std::size_t>(one.size())), byte);
    ansi += ok ? byte : std::string("?");
  }
  return ansi;
}

}  // namespace trovex::app
