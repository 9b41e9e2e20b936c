// UTF-8 of single characters.
#include "platform/utf8.h"

namespace platform {

// Encodes and decodes one character at a time, with the length chosen from the value's range or
// from the lead byte. U+20AC takes three bytes here: E2, 82, AC.
void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The caller must pass at below text.size(). On failure at stays put, though code may already be
// overwritten.
bool DecodeUtf8(std::string_view text, std::size_t& at, char32_t& code) {
  struct Form {
    unsigned char mask, lead, payload;
    std::size_t extra;
    char32_t minimum;
  };
  static constexpr Form kForms[] = {
      {0x80, 0x00, 0x7F, 0, 0},
      {0xE0, 0xC0, 0x1F, 1, 0x80},
      {0xF0, 0xE0, 0x0F, 2, 0x800},
      {0xF8, 0xF0, 0x07, 3, 0x10000},
  };
  const auto lead = static_cast<unsigned char>(text[at]);
  for (const Form& form : kForms) {
    if ((lead & form.mask) != form.lead) continue;
    // The last continuation byte sits at at + extra, so that index must lie inside text.
    if (at + form.extra >= text.size()) return false;
    code = lead & form.payload;
    for (std::size_t k = 1; k <= form.extra; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (code < form.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    at += form.extra + 1;
    return true;
  }
  // Reached for a stray continuation byte (80 to BF) or a lead from F8 up.
  return false;
}

}  // namespace platform
