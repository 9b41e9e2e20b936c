// Texts between the program's bytes and Qt: host names (UTF-8) and Windows-1252 texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace trovex::app {

// A UTF-8 text.
QString FromHost(std::string_view bytes);
// A file or folder name (or a path) in Windows form as the host spells it: the characters a
// Windows name cannot hold are shown as themselves, host bytes that are no part of valid UTF-8
// as the replacement character.
QString ShownName(std::string_view windowsName);
// A Windows-1252 text.
QString FromAnsi(std::string_view ansi);
// A typed text as UTF-8.
std::string Utf8(const QString& text);
// A typed text as Windows-1252; a character the code page lacks becomes "?".
std::string ToAnsi(const QString& text);

}  // namespace trovex::app
