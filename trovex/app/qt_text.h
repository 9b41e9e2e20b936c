// Texts between the program's bytes and Qt: host names (UTF-8) and Windows-1252 texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace trovex::app {

// A name as the host spells it; bytes that are not UTF-8 show as the replacement character.
QString FromHost(std::string_view bytes);
// A Windows-1252 text.
QString FromAnsi(std::string_view ansi);
// A typed text as Windows-1252; a character the code page lacks becomes "?".
std::string ToAnsi(const QString& text);

}  // namespace trovex::app
