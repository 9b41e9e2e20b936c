// The RTF writer: header and tables, the kept preamble, then text, formats and anchors in order.
#include "trovex/richtext/rtf_writer.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/utf8.h"
#include "rtf_words.h"

namespace trovex::richtext {
namespace {

void AppendNumber(std::string& out, long value) {
  char buffer[24];
  const int length = std::snprintf(buffer, sizeof buffer, "%ld", value);
  out.append(buffer, static_cast<std::size_t>(length));
}

void AppendWord(std::string& out, std::string_view word, long value) {
  out += '\\';
  out += word;
  AppendNumber(out, value);
}

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\'";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

// \uN with N as a signed 16-bit number, and "?" for readers that cannot show it.
void AppendUnicode(std::string& out, char32_t code) {
  auto unit = [&out](char32_t u) {
    AppendWord(out, "u", u >= 0x8000 ? static_cast<long>(u) - 65536 : static_cast<long>(u));
    out += '?';
  };
  if (code > 0xFFFF) {
    code -= 0x10000;
    unit(0xD800 + (code >> 10));
    unit(0xDC00 + (code & 0x3FF));
  } else {
    unit(code);
  }
}

// Whether text in this charset is read in a code page other than the document's.
bool OtherCodePage(int charset) {
  return charset != 0 && charset != 1 && charset != 2;
}

// A font name: ASCII as it is, the rest as \'hh or, when the font's charset would read bytes in
// another code page, as \uN.
void AppendFontName(std::string& out, std::string_view utf8, int charset) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t code = 0;
    if (!platform::DecodeUtf8(utf8, at, code)) {
      ++at;
      continue;
    }
    unsigned char byte = 0;
    if (code == '\\' || code == '{' || code == '}' || code == ';') {
      AppendHex(out, static_cast<unsigned char>(code));
    } else if (code >= 0x20 && code < 0x80) {
      out += static_cast<char>(code);
    } else if (!OtherCodePage(charset) && platform::UnicodeToAnsi(code, byte) && byte >= 0x80) {
      AppendHex(out, byte);
    } else if (code >= 0x80) {
      AppendUnicode(out, code);
    }
  }
}

// The first control word of source, without its backslash and parameter.
std::string_view FirstWord(std::string_view source) {
  if (source.size() < 2 || source[0] != '\\') return {};
  std::size_t end = 1;
  while (end < source.size() && ((source[end] >= 'a' && source[end] <= 'z') ||
                                 (source[end] >= 'A' && source[end] <= 'Z'))) {
    ++end;
  }
  return source.substr(1, end - 1);
}

class Writer {
 public:
  explicit Writer(const Document& document) : doc_(document) {}
  std::string Write();

 private:
  void Header();
  void Body();
  // The control words of a format, from \plain on.
  std::string Format(const CharFormat& format);
  void Char(char32_t c, bool unicodeOnly);
  int ColorIndex(const std::optional<Rgb>& color);
  const Font& FontOf(int index) const;

  const Document& doc_;
  std::string out_;
  std::vector<std::optional<Rgb>> colors_;
  const Font fallback_ = FallbackFont();
};

const Font& Writer::FontOf(int index) const {
  const std::vector<Font>& fonts = doc_.Fonts();
  if (index >= 0 && static_cast<std::size_t>(index) < fonts.size()) {
    return fonts[static_cast<std::size_t>(index)];
  }
  if (!fonts.empty()) return fonts[static_cast<std::size_t>(std::max(doc_.DefaultFont(), 0))];
  return fallback_;
}

int Writer::ColorIndex(const std::optional<Rgb>& color) {
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    if (colors_[i] == color) return static_cast<int>(i);
  }
  colors_.push_back(color);
  return static_cast<int>(colors_.size() - 1);
}

std::string Writer::Write() {
  // The colour table holds the colours read, so kept source still finds its colours, and then
  // the ones the formats add; index 0 is the automatic colour when the table starts anew.
  colors_ = doc_.Colors();
  if (colors_.empty()) colors_.push_back(std::nullopt);
  doc_.ForEachRun([this](const FormatRun& run) {
    if (run.format->color) ColorIndex(run.format->color);
  });
  out_.reserve(doc_.Length() + doc_.Length() / 4 + 1024);
  Header();
  Body();
  out_ += "}\r\n";
  return std::move(out_);
}

void Writer::Header() {
  out_ += "{\\rtf1\\ansi\\ansicpg1252";
  AppendWord(out_, "deff", FontOf(doc_.DefaultFont()).number);
  out_ += "\\uc1\r\n{\\fonttbl";
  std::vector<Font> fonts = doc_.Fonts();
  if (fonts.empty()) fonts.push_back(fallback_);
  for (const Font& font : fonts) {
    out_ += "{";
    AppendWord(out_, "f", font.number);
    out_ += '\\';
    out_ += font.family;
    AppendWord(out_, "fcharset", font.charset);
    if (font.pitch != 0) AppendWord(out_, "fprq", font.pitch);
    out_ += ' ';
    AppendFontName(out_, font.name, font.charset);
    out_ += ";}";
  }
  out_ += "}\r\n{\\colortbl";
  for (const std::optional<Rgb>& color : colors_) {
    if (color) {
      AppendWord(out_, "red", color->red);
      AppendWord(out_, "green", color->green);
      AppendWord(out_, "blue", color->blue);
    }
    out_ += ';';
  }
  out_ += "}\r\n";
  if (!doc_.Preamble().empty()) {
    out_ += doc_.Preamble();
    out_ += "\r\n";
  }
}

std::string Writer::Format(const CharFormat& format) {
  std::string words = "\\plain";
  AppendWord(words, "f", FontOf(format.font).number);
  AppendWord(words, "fs", format.halfPoints);
  if (format.bold) words += "\\b";
  if (format.italic) words += "\\i";
  if (format.underline) words += "\\ul";
  if (format.strike) words += "\\strike";
  words += format.other;
  if (format.color) AppendWord(words, "cf", ColorIndex(format.color));
  words += ' ';
  return words;
}

void Writer::Char(char32_t c, bool unicodeOnly) {
  switch (c) {
    case U'\\':
      out_ += "\\\\";
      return;
    case U'{':
      out_ += "\\{";
      return;
    case U'}':
      out_ += "\\}";
      return;
    case U'\t':
      out_ += "\\tab ";
      return;
    case U'\n':
      out_ += "\\line ";
      return;
    case U'\r':
      out_ += "\\par\r\n";  // with the LF after it, if any: one paragraph end
      return;
    default:
      break;
  }
  if (c < 0x20) return AppendUnicode(out_, c);  // readers drop control bytes
  if (c < 0x80) {
    out_ += static_cast<char>(c);
    return;
  }
  unsigned char byte = 0;
  if (!unicodeOnly && platform::UnicodeToAnsi(c, byte)) return AppendHex(out_, byte);
  AppendUnicode(out_, c);
}

void Writer::Body() {
  const std::u32string& text = doc_.Text();
  const std::vector<Anchor>& anchors = doc_.Anchors();
  // The body starts with a paragraph's settings, so that a reader tells the kept groups at its
  // start from the document-level ones before it. Section settings would be read as such.
  if (anchors.empty() || anchors.front().pos != 0 ||
      anchors.front().kind != AnchorKind::Paragraph ||
      IsSectionSetting(FirstWord(anchors.front().source))) {
    out_ += "\\pard ";
  }
  std::size_t nextAnchor = 0;
  bool paragraphEndWritten = false;
  // A field's opening part may change the fallback count for the result written after it.
  bool fieldOpened = false;  // an anchor stood for the paragraph end at this position
  auto writeAnchors = [&](std::size_t pos) {
    bool wrote = false;
    paragraphEndWritten = false;
    while (nextAnchor < anchors.size() && anchors[nextAnchor].pos <= pos) {
      out_ += anchors[nextAnchor].source;
      if (anchors[nextAnchor].kind == AnchorKind::ParagraphEnd) paragraphEndWritten = true;
      if (anchors[nextAnchor].pair > 0) fieldOpened = true;
      ++nextAnchor;
      wrote = true;
    }
    return wrote;
  };
  // Formats that write alike (a font the table lacks is the default font) write once.
  std::string current;
  bool afterCarriageReturn = false;
  doc_.ForEachRun([&](const FormatRun& run) {
    const std::string words = Format(*run.format);
    const Font& font = FontOf(run.format->font);
    // Bytes of a font of another code page would be read in that code page: such runs write
    // everything beyond ASCII as Unicode.
    const bool unicodeOnly = OtherCodePage(font.charset);
    for (std::size_t i = run.start; i < run.start + run.length; ++i) {
      if (writeAnchors(i)) current.clear();  // kept source may have left any format behind
      const char32_t c = text[i];
      if (c == U'\n' && afterCarriageReturn) {
        afterCarriageReturn = false;  // the LF of a paragraph end, written with its CR
        continue;
      }
      afterCarriageReturn = c == U'\r';
      // A paragraph end written by an anchor (a cell end) takes the format in force there.
      if (afterCarriageReturn && paragraphEndWritten) continue;
      if (current != words) {
        if (fieldOpened) out_ += "\\uc1";
        fieldOpened = false;
        out_ += words;
        current = words;
      }
      Char(c, unicodeOnly);
    }
  });
  writeAnchors(text.size());
}

}  // namespace

std::string WriteRtf(const Document& document) {
  Writer writer(document);
  return writer.Write();
}

}  // namespace trovex::richtext
