// ViewerTitle: one path, lowered in the encoding it is written in.
#include "viewer_title.h"

#include <platform/codepage.h>
#include <unicode/uchar.h>

#include <trovex/text_encoding.h>

#include "utf8_chars.h"

namespace trovex::viewer {

std::string ViewerTitle(std::string_view path) {
  std::string lower;
  if (DetectTextEncoding(path) == TextEncoding::Utf8) {
    std::u32string chars = DecodeChars(path);
    for (char32_t& c : chars) c = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    lower = EncodeChars(chars);
  } else {
    lower = platform::AnsiToUtf8(platform::ToLowerAnsi(path));
  }
  // Quoted in place: '"' + a temporary string trips a false -Wrestrict of g++ 12 at -O3.
  lower.insert(lower.begin(), '"');
  lower.push_back('"');
  return lower;
}

}  // namespace trovex::viewer
