// The line reader and writer: CR ends a line, an LF after it belongs to it, byte 26 ends the text.
#include "platform/lines.h"

#include "platform/files.h"

namespace platform {

// Splits text into lines at each CR and joins them again with CR LF, in memory or for a whole file
// at once. Splitting stops at the first byte 26, and an LF without a CR before it stays inside its
// line. "a\r\nb" and "a\r\nb\r\n" both split into a and b, so a split followed by a join always
// ends the last line.
std::vector<std::string> SplitTextLines(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t cr = text.find('\r');
    lines.emplace_back(text.substr(0, cr));
    if (cr == std::string_view::npos) break;
    std::size_t next = cr + 1;
    if (next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
  }
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Each replaced line keeps its own ending, and text beyond the list is copied unchanged. Surplus
// lines are dropped: x, y, z put into "a\r\nb" gives "x\r\ny".
std::string ReplaceTextLines(std::string_view text, const std::vector<std::string>& lines) {
  std::string out;
  out.reserve(text.size());
  std::string_view body = text.substr(0, text.find('\x1a'));
  const std::string_view tail = text.substr(body.size());
  for (const std::string& line : lines) {
    if (body.empty()) break;
    const std::size_t cr = body.find('\r');
    out += line;
    if (cr == std::string_view::npos) {
      body = {};
      break;
    }
    std::size_t next = cr + 1;
    if (next < body.size() && body[next] == '\n') ++next;
    out += body.substr(cr, next - cr);
    body.remove_prefix(next);
  }
  out += body;
  out += tail;
  return out;
}

bool ReadTextLines(std::string_view path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  lines = SplitTextLines(bytes);
  return true;
}

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines) {
  return WriteWholeFile(path, JoinTextLines(lines));
}

}  // namespace platform
