// The RTF reader: a single pass over the bytes with a stack of group states.
#include "trovex/richtext/rtf_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <vector>

#include "code_page_decoder.h"
#include "platform/utf8.h"
#include "rtf_words.h"

namespace trovex::richtext {
namespace {

// Hostile input may nest without end; deeper groups are read past without being interpreted.
constexpr std::size_t kMaxDepth = 256;
// \ucN skips N fallback characters; real writers use 1 or 2.
constexpr int kMaxFallback = 8;
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxDigits = 10;
constexpr std::size_t kMaxOtherSettings = 128;

enum class Dest {
  Text,  // shown text
  Skip,  // read past and dropped (or part of a kept group)
  FontTable,
  ColorTable,
  Field,  // a field or an object group itself; its result is shown, the rest kept
  Upr,    // the two-form text: only its {\*\ud ...} part is read
  Part,   // a group inside a field, an object or a two-form text, until its first word says which
};

struct Group {
  CharFormat format;
  int fallback = 1;        // \ucN
  int fallbackAtOpen = 1;  // the \ucN in force where the group began
  Dest dest = Dest::Text;
  std::size_t openAt = 0;  // offset of the group's "{"
  bool first = true;       // no control word read yet in this group
  bool starred = false;    // the group began with \*
  bool kept = false;       // the group is kept verbatim when it closes
  // Field groups: the pair of the result's anchors, and where the result group closed.
  int fieldPair = 0;
  std::size_t resultClosedAt = 0;
  bool fieldResult = false;  // this group is a field's {\fldrslt ...} or an object's {\result ...}
  bool object = false;       // a Field group that is an {\object ...}
  bool overflowed = false;   // a group inside it lay beyond the depth bound
};

constexpr std::string_view kBookmarkStart = "{\\*\\bkmkstart";
constexpr std::string_view kBookmarkEnd = "{\\*\\bkmkend";

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether kept source holds a \uN, whose fallback characters the \ucN in force counts.
bool HoldsUnicodeWord(std::string_view source) {
  for (std::size_t at = source.find("\\u"); at != std::string_view::npos;
       at = source.find("\\u", at + 1)) {
    if (at + 2 < source.size() && (IsDigit(source[at + 2]) || source[at + 2] == '-')) return true;
  }
  return false;
}

// A kept group read under another \ucN than the writer's \uc1 gets that count after its first
// word, so that its \uN read the same when a save is read again.
std::string WithFallbackCount(std::string_view group, int fallback) {
  std::string source(group);
  if (fallback == 1 || !HoldsUnicodeWord(group)) return source;
  std::size_t at = 1;
  if (group.substr(at, 2) == "\\*") at += 2;
  while (at < group.size() && (group[at] == ' ' || group[at] == '\r' || group[at] == '\n')) ++at;
  if (at + 1 >= group.size() || group[at] != '\\' || !IsLetter(group[at + 1])) return source;
  ++at;
  while (at < group.size() && IsLetter(group[at])) ++at;
  if (at < group.size() && group[at] == '-') ++at;
  while (at < group.size() && IsDigit(group[at])) ++at;
  if (group.substr(at, 3) == "\\uc") return source;  // it sets its own count first
  source.insert(at, "\\uc" + std::to_string(fallback));
  return source;
}

struct PendingFont {
  Font font;
  std::u32string name;
  std::string nameBytes;  // not yet decoded
  int codePage = 0;
  bool open = false;
};

class Reader {
 public:
  Reader(std::string_view source, Document& document) : src_(source), doc_(document) {}

  void Run();

 private:
  bool AtEnd() const { return at_ >= src_.size(); }
  Group& Top() { return stack_.back(); }

  void OpenGroup();
  void CloseGroup();
  void ReadControl();
  void ControlWord(std::string_view word, bool hasParam, int param, std::size_t tokenStart);
  void ControlSymbol(char symbol, std::size_t tokenStart);
  bool Destination(std::string_view word);
  // Whether word opens the result of the field or object whose part the top group is.
  bool IsResult(std::string_view word) const;
  void NotADestination(Group& group);
  void Character(char32_t c);
  // escaped: the byte came as \'hh, so it is no delimiter of a table entry.
  void Byte(unsigned char byte, bool escaped = false);
  void FlushBytes();
  void PutChar(char32_t c);
  void PutParagraphEnd();
  void StartParagraph();
  void PutAnchor(std::string source, AnchorKind kind = AnchorKind::Object, int pair = 0);
  void EndRowDefinition();
  // The source of the control word that began at tokenStart, ending in its delimiter.
  std::string Token(std::size_t tokenStart) const;
  void PutUnicode(int param);
  void Keep(const Group& group, std::size_t from, std::size_t to);
  // The pair of a bookmark's start or end, matched by name.
  int BookmarkPair(std::string_view source);
  bool SkippingFallback();
  void FontTableWord(std::string_view word, bool hasParam, int param);
  void FontTableChar(unsigned char byte, bool escaped);
  void FontTableUnicode(int param);
  void DecodeFontName();
  int PendingFontCodePage() const;
  void FinishFont();
  void ColorTableWord(std::string_view word, int param);
  void FinishColor();
  int FontIndex(int number) const;
  int CodePageOf(const CharFormat& format) const;
  CharFormat PlainFormat() const;
  void Finish();

  std::string_view src_;
  Document& doc_;
  std::size_t at_ = 0;
  std::vector<Group> stack_;
  std::size_t overflow_ = 0;  // open groups beyond kMaxDepth
  int ansiCodePage_ = 1252;
  int defaultFontNumber_ = 0;
  std::vector<Font> fonts_;
  std::map<int, int> fontIndex_;  // \fN number -> index into fonts_
  bool fontsKnown_ = false;
  std::vector<int> fontCodePages_;
  PendingFont pendingFont_;
  std::vector<std::optional<Rgb>> colors_;
  Rgb pendingColor_;
  bool pendingColorSet_ = false;
  bool bodyStarted_ = false;  // text or \pard seen: later document words are no preamble
  // The paragraph settings of the last \pard, kept as an anchor at the start of the paragraph
  // that follows it (later ones inherit them, as in the source), and a table row's definition,
  // kept before its row.
  std::string paragraphSource_;
  bool paragraphPending_ = false;
  std::string rowSource_;
  bool inRowDefinition_ = false;
  // Section settings after a section break, kept before the paragraph that follows them.
  std::string sectionSource_;
  std::map<std::string, int, std::less<>> openBookmarks_;  // name -> pair of its start
  bool atParagraphStart_ = true;
  // What the last paragraph start put into the document, and where.
  std::size_t startedAt_ = 0;
  std::vector<std::string> startedSources_;
  int fallbackLeft_ = 0;
  char32_t highSurrogate_ = 0;
  std::string bytes_;  // code-page bytes not yet decoded
  int bytesCodePage_ = 1252;
  bool leadPending_ = false;  // the last of bytes_ is a lead byte waiting for its trail byte
  CharFormat bytesFormat_;
  std::u32string decoded_;
  CodePageDecoder decoder_;
};

void Reader::Run() {
  // The caller has checked the "{\rtf" start.
  while (!AtEnd()) {
    const char c = src_[at_];
    if (c == '{') {
      ++at_;
      OpenGroup();
    } else if (c == '}') {
      ++at_;
      CloseGroup();
      if (stack_.empty()) break;
    } else if (c == '\\') {
      ReadControl();
    } else {
      ++at_;
      if (c == '\r' || c == '\n') continue;
      if (stack_.empty() || overflow_ > 0) continue;
      if (SkippingFallback()) continue;
      Byte(static_cast<unsigned char>(c));
    }
  }
  Finish();
}

void Reader::OpenGroup() {
  FlushBytes();
  fallbackLeft_ = 0;
  if (stack_.size() >= kMaxDepth || overflow_ > 0) {
    if (overflow_ == 0) stack_.back().overflowed = true;
    ++overflow_;
    return;
  }
  Group group;
  if (!stack_.empty()) {
    if (stack_.back().first) NotADestination(stack_.back());
    group = stack_.back();
    group.first = true;
    group.starred = false;
    group.kept = false;
    group.fieldPair = 0;
    group.fieldResult = false;
    group.object = false;
    group.overflowed = false;
    if (group.dest == Dest::Field || group.dest == Dest::Upr) group.dest = Dest::Part;
  }
  group.openAt = at_ - 1;
  group.fallbackAtOpen = group.fallback;
  stack_.push_back(group);
}

void Reader::CloseGroup() {
  FlushBytes();
  fallbackLeft_ = 0;
  if (overflow_ > 0) {
    --overflow_;
    return;
  }
  if (stack_.empty()) return;
  const Group group = stack_.back();
  stack_.pop_back();
  const std::size_t closeAt = at_ - 1;
  if (group.dest == Dest::FontTable) FinishFont();
  if (stack_.size() == 1 && group.dest == Dest::FontTable && !fontsKnown_) {
    fontsKnown_ = true;
    doc_.SetFonts(fonts_, PlainFormat().font);
    // Text before the font table is in the default font.
    FormatChange change;
    change.font = PlainFormat().font;
    doc_.ApplyFormat(0, doc_.Length(), change);
    // The groups already open began before there were fonts to name.
    for (Group& open : stack_) {
      if (open.format.font < 0) open.format.font = PlainFormat().font;
    }
  }
  if (group.dest == Dest::ColorTable && stack_.size() == 1) doc_.SetColors(colors_);
  if (group.kept) Keep(group, group.openAt, closeAt + 1);
  if (group.fieldResult && !stack_.empty() && stack_.back().dest == Dest::Field) {
    stack_.back().resultClosedAt = closeAt;
  }
  if (group.dest == Dest::Field) {
    if (group.fieldPair > 0) {
      const std::size_t from = group.resultClosedAt > 0 ? group.resultClosedAt : closeAt;
      PutAnchor(std::string(src_.substr(from, closeAt + 1 - from)), AnchorKind::Object,
                group.fieldPair);
    } else if (!group.overflowed) {
      // A field without a result is kept whole. One whose groups lay too deep to be read is
      // dropped: kept, it would show a result when read again at a shallower depth.
      Keep(group, group.openAt, closeAt + 1);
    }
  }
}

// A kept group: document-level source before the body, else an anchor at the text position.
void Reader::Keep(const Group& group, std::size_t from, std::size_t to) {
  const std::string source = WithFallbackCount(src_.substr(from, to - from), group.fallbackAtOpen);
  // A bookmark marks text, so it belongs to the body even before the first text.
  const bool bookmark = source.starts_with(kBookmarkStart) || source.starts_with(kBookmarkEnd);
  if (!bodyStarted_ && stack_.size() == 1 && !bookmark) {
    doc_.AppendPreamble(source);
  } else {
    const int pair = bookmark ? BookmarkPair(source) : 0;
    PutAnchor(source, AnchorKind::Object, pair);
  }
}

int Reader::BookmarkPair(std::string_view source) {
  const bool start = source.starts_with(kBookmarkStart);
  std::string_view name = source.substr((start ? kBookmarkStart : kBookmarkEnd).size());
  name.remove_suffix(1);  // the closing brace
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (start) {
    const int pair = doc_.NewPair();
    openBookmarks_.insert_or_assign(std::string(name), pair);
    return pair;
  }
  const auto found = openBookmarks_.find(name);
  if (found == openBookmarks_.end()) return 0;
  const int pair = found->second;
  openBookmarks_.erase(found);
  return pair;
}

void Reader::ReadControl() {
  const std::size_t tokenStart = at_;
  ++at_;  // the backslash
  if (AtEnd()) return;
  const char c = src_[at_];
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (!letter) {
    ++at_;
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && !AtEnd()) {
        const char h = src_[at_];
        int v = -1;
        if (h >= '0' && h <= '9') v = h - '0';
        if (h >= 'a' && h <= 'f') v = h - 'a' + 10;
        if (h >= 'A' && h <= 'F') v = h - 'A' + 10;
        if (v < 0) break;
        value = value * 16 + v;
        ++digits;
        ++at_;
      }
      if (stack_.empty() || overflow_ > 0 || digits == 0) return;
      if (SkippingFallback()) return;
      Byte(static_cast<unsigned char>(value), true);
      return;
    }
    if (stack_.empty() || overflow_ > 0) return;
    ControlSymbol(c, tokenStart);
    return;
  }
  const std::size_t wordStart = at_;
  while (!AtEnd() &&
         ((src_[at_] >= 'a' && src_[at_] <= 'z') || (src_[at_] >= 'A' && src_[at_] <= 'Z'))) {
    ++at_;
  }
  std::string_view word = src_.substr(wordStart, at_ - wordStart);
  if (word.size() > kMaxWordLength) word = {};  // no real word is that long
  bool hasParam = false;
  bool negative = false;
  long long value = 0;
  if (!AtEnd() && src_[at_] == '-' && at_ + 1 < src_.size() && src_[at_ + 1] >= '0' &&
      src_[at_ + 1] <= '9') {
    negative = true;
    ++at_;
  }
  int digits = 0;
  while (!AtEnd() && src_[at_] >= '0' && src_[at_] <= '9') {
    if (digits < kMaxDigits) value = value * 10 + (src_[at_] - '0');
    ++digits;
    ++at_;
    hasParam = true;
  }
  if (!AtEnd() && src_[at_] == ' ') ++at_;
  if (negative) value = -value;
  const int param = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  if (word == "bin") {
    // Binary data: its length comes from the file, so it is only ever skipped within the input.
    const std::size_t length = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
    at_ += std::min(length, src_.size() - at_);
    return;
  }
  if (stack_.empty() || overflow_ > 0 || word.empty()) return;
  if (SkippingFallback()) return;
  ControlWord(word, hasParam, param, tokenStart);
}

bool Reader::SkippingFallback() {
  if (fallbackLeft_ <= 0) return false;
  --fallbackLeft_;
  return true;
}

void Reader::ControlSymbol(char symbol, std::size_t tokenStart) {
  Group& group = Top();
  const bool first = group.first;
  group.first = false;
  if (first && symbol != '*') NotADestination(group);
  switch (symbol) {
    case '*':
      if (first) {
        group.starred = true;
        group.first = true;
      }
      return;
    case '\\':
    case '{':
    case '}':
      return Character(static_cast<unsigned char>(symbol));
    case '~':
      return Character(U'\u00A0');
    case '-':
      return Character(U'\u00AD');
    case '_':
      return Character(U'-');
    case '\r':
    case '\n':
      // A backslash before a line end stands for \par.
      return ControlWord("par", false, 0, tokenStart);
    default:
      return;
  }
}

void Reader::Character(char32_t c) {
  switch (Top().dest) {
    case Dest::Text:
      // An escaped "\\", "{" or "}" may be the trail byte of a double-byte character.
      if (leadPending_ && c < 0x80) return Byte(static_cast<unsigned char>(c), true);
      FlushBytes();
      PutChar(c);
      return;
    case Dest::FontTable:
      if (c < 0x80) FontTableChar(static_cast<unsigned char>(c), true);
      return;
    default:
      return;
  }
}

void Reader::Byte(unsigned char byte, bool escaped) {
  Group& group = Top();
  if (group.first && group.starred && byte == ' ') return;  // between \* and its word
  if (group.first) NotADestination(group);
  if (group.dest == Dest::FontTable) return FontTableChar(byte, escaped);
  if (group.dest == Dest::ColorTable) {
    if (byte == ';') FinishColor();
    return;
  }
  if (group.dest != Dest::Text) return;
  const int codePage = CodePageOf(group.format);
  const bool sameRun = codePage == bytesCodePage_ && group.format == bytesFormat_;
  if (leadPending_ && sameRun) {
    // The trail byte of a double-byte character, which may lie in the ASCII range.
    leadPending_ = false;
    bytes_.push_back(static_cast<char>(byte));
    return;
  }
  if (byte < 0x80) {
    FlushBytes();
    if (byte == '\t') return PutChar(U'\t');
    if (byte < 0x20) return;
    return PutChar(byte);
  }
  if (!bytes_.empty() && !sameRun) FlushBytes();
  StartParagraph();  // the paragraph's anchors go before its first bytes
  bytesCodePage_ = codePage;
  bytesFormat_ = group.format;
  bytes_.push_back(static_cast<char>(byte));
  leadPending_ = IsLeadByte(codePage, byte);
}

void Reader::FlushBytes() {
  leadPending_ = false;
  if (bytes_.empty()) return;
  decoded_.clear();
  decoder_.Decode(bytes_, bytesCodePage_, decoded_);
  bytes_.clear();
  StartParagraph();
  for (const char32_t c : decoded_) doc_.Append(c, bytesFormat_);
}

void Reader::PutChar(char32_t c) {
  StartParagraph();
  highSurrogate_ = 0;
  doc_.Append(c, Top().format);
}

void Reader::PutParagraphEnd() {
  PutChar(U'\r');
  PutChar(U'\n');
  atParagraphStart_ = true;
}

// Before the first content of a paragraph: its row definition and its settings.
void Reader::StartParagraph() {
  bodyStarted_ = true;
  if (!atParagraphStart_) return;
  atParagraphStart_ = false;
  EndRowDefinition();
  startedAt_ = doc_.Length();
  startedSources_.clear();
  if (!rowSource_.empty()) {
    startedSources_.push_back(std::move(rowSource_));
    rowSource_.clear();
  }
  if (paragraphPending_) {
    paragraphPending_ = false;
    startedSources_.push_back(paragraphSource_);
  }
  // After the \pard, which leaves section settings alone: written first, they would be read
  // as document settings at the start of a save.
  if (!sectionSource_.empty()) {
    startedSources_.push_back(std::move(sectionSource_));
    sectionSource_.clear();
  }
  for (const std::string& source : startedSources_) {
    doc_.AppendAnchor(source, AnchorKind::Paragraph);
  }
}

// Paragraph settings may follow a kept group at the paragraph's start (a list label): the
// paragraph starts with its first character, and its settings go before such groups.
void Reader::PutAnchor(std::string source, AnchorKind kind, int pair) {
  FlushBytes();
  bodyStarted_ = true;
  // A field's opening half begins its result: the paragraph has started by then.
  if (pair > 0) StartParagraph();
  doc_.AppendAnchor(std::move(source), kind, pair);
}

std::string Reader::Token(std::size_t tokenStart) const {
  std::string token(src_.substr(tokenStart, at_ - tokenStart));
  if (token.back() != ' ') token.push_back(' ');
  return token;
}

void Reader::EndRowDefinition() {
  inRowDefinition_ = false;
}

void Reader::PutUnicode(int param) {
  char32_t code = static_cast<char32_t>(param < 0 ? param + 65536 : param);
  if (param < -32768 || param > 65535) code = U'?';
  if (code >= 0xD800 && code <= 0xDBFF) {
    highSurrogate_ = code;
    return;
  }
  if (code >= 0xDC00 && code <= 0xDFFF) {
    if (highSurrogate_ == 0) return;
    code = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (code - 0xDC00);
  }
  if (code == U'\r') {
    // A CR of its own is no paragraph end; paragraph ends come from \par.
    highSurrogate_ = 0;
    return;
  }
  FlushBytes();
  StartParagraph();
  highSurrogate_ = 0;
  doc_.Append(code, Top().format);
}

// Content before any control word: the group names no destination. A group marked with \* is
// then one of unknown content, and is dropped.
void Reader::NotADestination(Group& group) {
  group.first = false;
  if (group.starred) group.dest = Dest::Skip;
}

bool Reader::IsResult(std::string_view word) const {
  if (stack_.size() < 2 || stack_.back().dest != Dest::Part) return false;
  const Group& parent = stack_[stack_.size() - 2];
  return parent.dest == Dest::Field && word == (parent.object ? "result" : "fldrslt");
}

bool Reader::Destination(std::string_view word) {
  Group& group = Top();
  if (group.dest == Dest::Part) {
    // Inside a field or an object only its result is read, inside a two-form text only its
    // Unicode form; the rest is source kept with the field or dropped with the two-form text.
    if (!IsResult(word) && !(word == "ud" && stack_[stack_.size() - 2].dest == Dest::Upr)) {
      group.dest = Dest::Skip;
      return true;
    }
  }
  if (word == "fonttbl") {
    group.dest = Dest::FontTable;
  } else if (word == "colortbl") {
    group.dest = Dest::ColorTable;
  } else if (word == "field" || word == "object") {
    group.dest = Dest::Field;
    group.object = word == "object";
  } else if (word == "upr") {
    group.dest = Dest::Upr;
  } else if (word == "ud" && group.dest == Dest::Part &&
             stack_[stack_.size() - 2].dest == Dest::Upr) {
    group.dest = Dest::Text;
  } else if (IsResult(word)) {
    Group& field = stack_[stack_.size() - 2];
    if (field.fieldPair == 0) {
      field.fieldPair = doc_.NewPair();
      std::string opening(src_.substr(field.openAt, at_ - field.openAt));
      if (opening.back() != ' ') opening.push_back(' ');
      PutAnchor(WithFallbackCount(opening, field.fallbackAtOpen), AnchorKind::Object,
                field.fieldPair);
    }
    group.dest = Dest::Text;
    group.fieldResult = true;
  } else if (word == "fldinst" || word == "generator" || word == "panose" || word == "falt" ||
             word == "fname") {
    group.dest = Dest::Skip;  // kept within its field, or of no use to a save
  } else if (IsKeptDestination(word) || group.starred) {
    group.dest = Dest::Skip;
    // Inside a field only its result reaches here, which keeps its groups as the body does.
    const bool insideKept = std::any_of(stack_.begin(), stack_.end() - 1, [](const Group& g) {
      return g.kept || g.dest == Dest::FontTable;
    });
    group.kept = !insideKept;
  } else {
    return false;
  }
  return true;
}

void Reader::ControlWord(std::string_view word, bool hasParam, int param, std::size_t tokenStart) {
  Group& group = Top();
  const bool first = group.first;
  group.first = false;
  if (group.dest == Dest::Skip) return;
  if (first && Destination(word)) return;
  if (group.dest == Dest::Part) {
    group.dest = Dest::Skip;
    return;
  }
  if (word == "u") {
    if (group.dest == Dest::Text) PutUnicode(param);
    if (group.dest == Dest::FontTable) FontTableUnicode(param);
    fallbackLeft_ = group.fallback;
    return;
  }
  if (group.dest == Dest::FontTable) return FontTableWord(word, hasParam, param);
  if (group.dest == Dest::ColorTable) return ColorTableWord(word, param);
  if (word == "uc") {
    group.fallback = std::clamp(param, 0, kMaxFallback);
    return;
  }
  CharFormat& format = group.format;
  const bool on = !hasParam || param != 0;
  if (word == "f") {
    FlushBytes();
    format.font = FontIndex(param);
  } else if (word == "fs") {
    format.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
  } else if (word == "b") {
    format.bold = on;
  } else if (word == "i") {
    format.italic = on;
  } else if (word == "ul" || word == "uld" || word == "uldash" || word == "uldashd" ||
             word == "uldashdd" || word == "uldb" || word == "ulhwave" || word == "ulth" ||
             word == "ulw" || word == "ulwave") {
    format.underline = on;
  } else if (word == "ulnone") {
    format.underline = false;
  } else if (word == "strike" || word == "striked") {
    format.strike = on;
  } else if (word == "cf") {
    format.color = param >= 0 && static_cast<std::size_t>(param) < colors_.size()
                       ? colors_[static_cast<std::size_t>(param)]
                       : std::nullopt;
  } else if (word == "plain") {
    format = PlainFormat();
  } else if (IsOtherCharacterSetting(word)) {
    // Kept word for word, without its delimiter; a run holds a few of them at most.
    std::string_view token = src_.substr(tokenStart, at_ - tokenStart);
    if (token.back() == ' ') token.remove_suffix(1);
    if (format.other.size() + token.size() <= kMaxOtherSettings) format.other += token;
  } else if (word == "ansicpg") {
    if (param > 0) ansiCodePage_ = param;
  } else if (word == "mac") {
    ansiCodePage_ = 10000;
  } else if (word == "pc") {
    ansiCodePage_ = 437;
  } else if (word == "pca") {
    ansiCodePage_ = 850;
  } else if (word == "deff") {
    defaultFontNumber_ = param;
  } else if (word == "rtf" || word == "ansi") {
  } else if (group.dest != Dest::Text) {
    // Paragraph and row words inside a field's own group are no settings of the text around it.
  } else if (word == "pard") {
    bodyStarted_ = true;
    EndRowDefinition();
    paragraphSource_.assign(src_.substr(tokenStart, at_ - tokenStart));
    paragraphPending_ = true;
  } else if (word == "trowd") {
    bodyStarted_ = true;
    inRowDefinition_ = true;
    rowSource_.assign(src_.substr(tokenStart, at_ - tokenStart));
  } else if (word == "par") {
    FlushBytes();
    PutParagraphEnd();
  } else if (word == "sect") {
    // Shown as the paragraph end it also is; written back as the section break.
    EndRowDefinition();
    PutAnchor(Token(tokenStart), AnchorKind::ParagraphEnd);
    PutParagraphEnd();
  } else if (word == "row" || word == "nestrow") {
    // The row's definition, when it follows its cells, then the end of the row itself.
    FlushBytes();
    EndRowDefinition();
    if (!rowSource_.empty()) {
      std::string row = std::move(rowSource_);
      rowSource_.clear();
      PutAnchor(std::move(row), AnchorKind::Paragraph);
    }
    PutAnchor(Token(tokenStart), AnchorKind::Paragraph);
  } else if (word == "line") {
    FlushBytes();
    PutChar(U'\n');
  } else if (word == "cell" || word == "nestcell") {
    // Shown as the paragraph end it is; written back as the cell end.
    EndRowDefinition();
    PutAnchor(Token(tokenStart), AnchorKind::ParagraphEnd);
    PutParagraphEnd();
  } else if (word == "page" || word == "column") {
    PutAnchor(std::string("\\") + std::string(word) + " ");
  } else if (const char32_t named = NamedCharacter(word); named != 0) {
    FlushBytes();
    PutChar(named);
  } else if (!bodyStarted_ && stack_.size() == 1) {
    // A document-level setting before the text (page size, margins, view): kept as it is.
    doc_.AppendPreamble(src_.substr(tokenStart, at_ - tokenStart));
  } else if (IsSectionSetting(word)) {
    sectionSource_.append(src_.substr(tokenStart, at_ - tokenStart));
  } else if (inRowDefinition_) {
    rowSource_.append(src_.substr(tokenStart, at_ - tokenStart));
  } else if (paragraphPending_) {
    // A paragraph setting (alignment, indents, style, in-table): kept from its \pard on.
    paragraphSource_.append(src_.substr(tokenStart, at_ - tokenStart));
  }
}

int Reader::FontIndex(int number) const {
  const auto found = fontIndex_.find(number);
  if (found != fontIndex_.end()) return found->second;
  return PlainFormat().font;
}

CharFormat Reader::PlainFormat() const {
  CharFormat format;
  const auto found = fontIndex_.find(defaultFontNumber_);
  format.font = found != fontIndex_.end() ? found->second : (fonts_.empty() ? -1 : 0);
  return format;
}

int Reader::CodePageOf(const CharFormat& format) const {
  if (format.font < 0 || static_cast<std::size_t>(format.font) >= fontCodePages_.size()) {
    return ansiCodePage_;
  }
  const int codePage = fontCodePages_[static_cast<std::size_t>(format.font)];
  return codePage > 0 ? codePage : ansiCodePage_;
}

void Reader::FontTableWord(std::string_view word, bool hasParam, int param) {
  PendingFont& pending = pendingFont_;
  if (word == "f") {
    FinishFont();
    pending = PendingFont{};
    pending.open = true;
    pending.font.number = param;
  } else if (!pending.open) {
    return;
  } else if (word == "fcharset") {
    pending.font.charset = param;
  } else if (word == "fprq") {
    pending.font.pitch = param;
  } else if (word == "cpg") {
    pending.codePage = param;
  } else if (word.size() > 1 && word[0] == 'f' && !hasParam &&
             (word == "fnil" || word == "froman" || word == "fswiss" || word == "fmodern" ||
              word == "fscript" || word == "fdecor" || word == "ftech" || word == "fbidi")) {
    pending.font.family = std::string(word);
  }
}

// Font names are short; a longer one is cut.
constexpr std::size_t kMaxFontName = 256;

void Reader::FontTableChar(unsigned char byte, bool escaped) {
  PendingFont& pending = pendingFont_;
  if (!pending.open) return;
  if (byte == ';' && !escaped) return FinishFont();
  if (byte < 0x20 || pending.name.size() + pending.nameBytes.size() >= kMaxFontName) return;
  pending.nameBytes.push_back(static_cast<char>(byte));
}

void Reader::FontTableUnicode(int param) {
  PendingFont& pending = pendingFont_;
  if (!pending.open) return;
  DecodeFontName();
  const char32_t code = static_cast<char32_t>(param < 0 ? param + 65536 : param);
  if (param < -32768 || param > 65535 || code < 0x20 || (code >= 0xD800 && code <= 0xDFFF)) return;
  if (pending.name.size() < kMaxFontName) pending.name.push_back(code);
}

int Reader::PendingFontCodePage() const {
  return pendingFont_.codePage > 0 ? pendingFont_.codePage
                                   : CodePageOfCharset(pendingFont_.font.charset, ansiCodePage_);
}

void Reader::DecodeFontName() {
  PendingFont& pending = pendingFont_;
  if (pending.nameBytes.empty()) return;
  decoder_.Decode(pending.nameBytes, PendingFontCodePage(), pending.name);
  pending.nameBytes.clear();
}

void Reader::FinishFont() {
  PendingFont& pending = pendingFont_;
  if (!pending.open) return;
  pending.open = false;
  DecodeFontName();
  const int codePage = PendingFontCodePage();
  pending.font.name.clear();
  for (const char32_t c : pending.name) {
    if (c >= 0x20) platform::AppendUtf8(c, pending.font.name);
  }
  while (!pending.font.name.empty() && pending.font.name.front() == ' ') {
    pending.font.name.erase(0, 1);
  }
  while (!pending.font.name.empty() && pending.font.name.back() == ' ')
    pending.font.name.pop_back();
  if (fontIndex_.count(pending.font.number) || fontsKnown_) return;
  fontIndex_[pending.font.number] = static_cast<int>(fonts_.size());
  fonts_.push_back(pending.font);
  fontCodePages_.push_back(codePage);
}

void Reader::ColorTableWord(std::string_view word, int param) {
  const auto component = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
  if (word == "red") {
    pendingColor_.red = component;
  } else if (word == "green") {
    pendingColor_.green = component;
  } else if (word == "blue") {
    pendingColor_.blue = component;
  } else {
    return;
  }
  pendingColorSet_ = true;
}

void Reader::FinishColor() {
  if (pendingColorSet_) {
    colors_.push_back(pendingColor_);
  } else {
    colors_.push_back(std::nullopt);
  }
  pendingColor_ = Rgb{};
  pendingColorSet_ = false;
}

void Reader::Finish() {
  FlushBytes();
  // A truncated file: fields whose end is missing lose their kept source (their shown result
  // stays); kept groups that never closed are dropped, as their source is incomplete.
  for (const Group& group : stack_) {
    if (group.dest == Dest::Field && group.fieldPair > 0) doc_.RemovePair(group.fieldPair);
  }
  // Settings of a last paragraph that is left with neither text nor a field describe nothing, and
  // a second reading of a save would not find them: they go as well.
  const bool fieldAtEnd =
      std::any_of(doc_.Anchors().begin(), doc_.Anchors().end(),
                  [&](const Anchor& a) { return a.pos == doc_.Length() && a.pair > 0; });
  if (startedAt_ == doc_.Length() && !fieldAtEnd) {
    for (const std::string& source : startedSources_)
      doc_.RemoveParagraphAnchor(startedAt_, source);
  }
  if (!fontsKnown_ && !fonts_.empty()) doc_.SetFonts(fonts_, PlainFormat().font);
  if (fonts_.empty()) {
    // Without a font table every character is in the reader's default font; naming it makes a
    // save and a second reading agree.
    doc_.SetFonts({FallbackFont()}, 0);
    FormatChange change;
    change.font = 0;
    doc_.ApplyFormat(0, doc_.Length(), change);
  }
}

}  // namespace

bool ReadRtf(std::string_view source, Document& document, std::string& error) {
  std::size_t start = 0;
  while (start < source.size() && (source[start] == ' ' || source[start] == '\t' ||
                                   source[start] == '\r' || source[start] == '\n')) {
    ++start;
  }
  if (source.substr(start, 5) != "{\\rtf") {
    error = "not a rich-text file (it does not begin with {\\rtf)";
    return false;
  }
  document = Document();
  Reader reader(source.substr(start), document);
  reader.Run();
  return true;
}

}  // namespace trovex::richtext
