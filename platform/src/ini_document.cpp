// Parsing and editing of INI text.
#include "ini_document.h"

#include "blanks.h"
#include "host_files.h"
#include "platform/codepage.h"

namespace platform {
namespace {

// Turns INI text into a list of classified lines and answers lookups and edits by scanning that
// list. A line keeps its raw text beside the parsed name and value: lookups compare the parsed
// parts, while Text writes back the raw text alone. Edits that write a header or an entry
// therefore go through ParseLine, which keeps both forms in step. A section is not stored as such:
// it is the run of lines from its header up to the next one, found through FindSection.
std::string_view Unquote(std::string_view value) {
  // The length check keeps a lone quote character from counting as both its own opening and
  // closing quote.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

bool SameNameAnsi(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameLetterAnsi(static_cast<unsigned char>(a[i]), static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Blank lines, comments, lines without "=" and lines with an empty key stay Other: lookups pass
// over them, yet their text is kept for writing back.
IniDocument::Line IniDocument::ParseLine(std::string_view text) {
  Line line;
  line.text = std::string(text);
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed.front() == ';') return line;
  if (trimmed.front() == '[') {
    std::string_view name = trimmed.substr(1);
    // Without a "]" the find gives npos and the rest of the line is kept, so "[Main" names the
    // same section as "[Main]".
    name = name.substr(0, name.find(']'));
    line.kind = Line::Kind::Section;
    line.name = std::string(TrimBlanks(name));
    return line;
  }
  // The first "=" divides the line, so a = "b=c" gives the key a and the value b=c.
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view key = TrimBlanks(trimmed.substr(0, equals));
  if (key.empty()) return line;
  line.kind = Line::Kind::Entry;
  line.name = std::string(key);
  line.value = std::string(Unquote(TrimBlanks(trimmed.substr(equals + 1))));
  return line;
}

IniDocument::IniDocument(std::string_view text) {
  // A line ends at CR or LF, as the profile reader has it.
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines_.push_back(ParseLine(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    std::size_t next = end + 1;
    // CR LF counts as one line end; otherwise the LF would add an empty line after each real one.
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
  }
}

std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Section && SameNameAnsi(lines_[i].name, section)) return i;
  }
  return lines_.size();
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  // For a missing section FindSection returns lines_.size(), so the scan starts past the end and
  // nothing is found.
  for (std::size_t i = FindSection(section) + 1; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Section) break;
    if (lines_[i].kind == Line::Kind::Entry && SameNameAnsi(lines_[i].name, key)) {
      return lines_[i].value;
    }
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Entries(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = FindSection(section) + 1; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Section) break;
    if (lines_[i].kind != Line::Kind::Entry) continue;
    bool seen = false;
    for (const auto& entry : entries) seen = seen || SameNameAnsi(entry.first, lines_[i].name);
    if (!seen) entries.emplace_back(lines_[i].name, lines_[i].value);
  }
  return entries;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view valueText) {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) {
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty()) lines_.push_back(Line{});
    lines_.push_back(ParseLine("[" + std::string(section) + "]"));
    lines_.push_back(ParseLine(std::string(key) + "=" + std::string(valueText)));
    return;
  }
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Section) break;
    if (lines_[i].kind != Line::Kind::Entry) continue;
    if (SameNameAnsi(lines_[i].name, key)) {
      // The key keeps the spelling it has in the file; only what follows "=" changes.
      lines_[i] = ParseLine(lines_[i].name + "=" + std::string(valueText));
      return;
    }
    // The new entry goes right after the section's last entry, ahead of trailing blanks and
    // comments: with the header at 0, an entry at 1 and a blank at 2, it is inserted at 2.
    insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                ParseLine(std::string(key) + "=" + std::string(valueText)));
}

bool IniDocument::RemoveSection(std::string_view section) {
  bool removed = false;
  // Erasing shifts the later lines, so the search starts over for each further section of that
  // name.
  for (std::size_t header = FindSection(section); header < lines_.size();
       header = FindSection(section)) {
    std::size_t end = header + 1;
    while (end < lines_.size() && lines_[end].kind != Line::Kind::Section) ++end;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    removed = true;
  }
  return removed;
}

std::string IniDocument::Text() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += '\n';
  }
  return text;
}

bool LoadIniFile(const std::string& hostPath, IniDocument& document) {
  std::string bytes;
  if (!ReadHostFile(hostPath, bytes)) {
    document = IniDocument();
    return false;
  }
  document = IniDocument(bytes);
  return true;
}

}  // namespace platform
