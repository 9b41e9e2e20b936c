// The two settings files: the pattern list in "textrove.ini", the language in "settings.ini".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trovex {

inline constexpr std::string_view kDefaultPatternList =
    "*.frm;*.txt;*.bas;*.bat;*.rem;*.rcf;*.reg;*.inf;*.ini;*.iss;*.vbp;*.cpp;*.h;*.c;*.dpt;*.dpi;"
    "*.htm;*.html;*.xml;*.def;*.dsp;*.dsw;*.rc;*.rtf;*.rtf_;*.rdt;*.vmi;*.vmu;*.inc";

// The value of key in section of file, blanks removed at both ends; with stripComment, cut at
// the first ";" with TABs and trailing blanks removed. A missing file (or a folder), section or
// key, or an empty value gives fallback. size is the reader's buffer: at most size - 1
// characters are read.
std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                         std::size_t size, std::string_view file, bool stripComment);

// PatternList: section "pattern", key "pattern" of appFolder + "textrove.ini", else the default.
std::string ReadPatternList(std::string_view appFolder);

// The user's language identifier, overridden by "settings.ini" in appFolder or, when there is
// none, in its parent folder; then 1031 (German) for the German locales, else 9999 (English).
int DetermineLanguage(std::string_view appFolder);

// The size all undo journals together may take: key "undosize" of section "settings" in MiB,
// read from settings.ini as the language is; else kDefaultUndoLimit (1 GiB, see undo.h).
std::uint64_t ReadUndoLimit(std::string_view appFolder);

// Whether each plain file's encoding is decided from its bytes: key "detectencoding" of section
// "settings" of settings.ini, read as the language is; "0" turns it off (every plain file is
// then Windows-1252), anything else or nothing leaves it on.
bool ReadDetectEncodings(std::string_view appFolder);

}  // namespace trovex
