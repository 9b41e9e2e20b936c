// The one INI parser: the text of an INI file as lines, read the way the Windows profile reader
// reads them, and edited line by line so that whatever else the file holds stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view text);

  // The value of key in the first section named section; names compare without regard to case.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // Every key and value of the first section named section, the first of duplicate keys only.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

  // Sets key in the first section named section (created at the end when missing) to the line
  // "key=valueText"; valueText is written as given.
  void Set(std::string_view section, std::string_view key, std::string_view valueText);
  // Removes every section named section with its lines; false when there was none.
  bool RemoveSection(std::string_view section);

  // The document as text, one LF after every line.
  std::string Text() const;

 private:
  struct Line {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    std::string name;   // section or key name
    std::string value;  // entry value, blanks and matching quotes removed
    std::string text;   // the line as it stands in the file
  };
  static Line ParseLine(std::string_view text);
  // Index of the first header of section, or lines_.size().
  std::size_t FindSection(std::string_view section) const;

  std::vector<Line> lines_;
};

// Reads and parses a file; false (and an empty document) when it cannot be read.
bool LoadIniFile(const std::string& hostPath, IniDocument& document);

// Names compare byte by byte through the code page's case table.
bool SameNameAnsi(std::string_view a, std::string_view b);

}  // namespace platform
