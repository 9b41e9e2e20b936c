// The rich-text document model: the displayed text, its character formats and the kept source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trovex::richtext {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kMarkRed{255, 0, 0};

// One entry of the font table. number is the font's number in the source (\fN), kept so that
// kept source that names fonts by number still finds them.
struct Font {
  int number = 0;
  std::string name;             // UTF-8, without the closing semicolon
  std::string family = "fnil";  // froman, fswiss, fmodern, fscript, fdecor, ftech, fbidi, fnil
  int charset = 0;              // \fcharset: 0 ANSI, 2 symbol, 204 Cyrillic, ...
  int pitch = 0;                // \fprq
};

// The font of text in a document that has no font table.
Font FallbackFont();

// The format of one character. Two characters look alike exactly when their formats are equal.
struct CharFormat {
  int font = -1;        // index into Document::Fonts(); -1: the document has no font table
  int halfPoints = 24;  // size in half points (\fs)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<Rgb> color;  // empty: the automatic colour
  // Further settings the model keeps but does not show (superscript, highlight, hidden...), as
  // their control words, written back as they are.
  std::string other;
  bool operator==(const CharFormat&) const = default;
};

// A change of some format properties; empty members stay as they are.
struct FormatChange {
  std::optional<int> font;
  std::optional<int> halfPoints;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strike;
  std::optional<std::optional<Rgb>> color;
};

// How kept source sits in the text, which decides what an edit does to it.
enum class AnchorKind {
  // Source of its own (a picture, an object, a footnote, a field's instruction...), written
  // before the character at pos. It goes when a removal reaches past it on both sides: one that
  // starts or ends at pos leaves it, and text inserted at pos goes after it.
  Object,
  // The settings of the paragraph that starts at pos (alignment, indents, a table row's
  // definition...). It goes when the paragraph end before it is removed, joining the paragraph
  // to the one before; text inserted at pos goes after it.
  Paragraph,
  // Source written instead of the paragraph end (CR LF) at pos, such as the end of a table cell.
  // It goes with that paragraph end and moves with it when text is inserted at pos.
  ParagraphEnd,
};

// Source the model cannot show, kept verbatim and written back at its place. A field's result
// text is shown, so its source is kept as two Object anchors of one pair: the opening part before
// the result text and the closing part after it. A bookmark's start and end are a pair too. pair
// is then the same number above 0 on both, and when one of them goes, so does the other.
struct Anchor {
  std::size_t pos = 0;
  std::string source;
  int pair = 0;
  AnchorKind kind = AnchorKind::Object;
};

// Kept source an edit took, with its index among the anchors before the edit.
struct TakenAnchor {
  std::size_t index = 0;
  Anchor anchor;
};

// What an edit did to the kept source beyond moving it, so that undoing the edit can put the
// source back as it stood.
struct EditTrace {
  std::size_t start = 0;
  std::size_t removedLength = 0;
  std::vector<TakenAnchor> taken;
  // Indices after the edit of the anchors that stood at the end of a removed range that nothing
  // replaced, and so closed up on its start.
  std::vector<std::size_t> closedUp;
  // The formats of the removed characters, as the document numbers its formats.
  std::vector<std::uint32_t> formats;
  bool Empty() const { return taken.empty() && closedUp.empty() && formats.empty(); }
};

struct CharFormatHash {
  std::size_t operator()(const CharFormat& format) const;
};

// A stretch of characters of one format. The format stays valid as long as the document.
struct FormatRun {
  std::size_t start = 0;
  std::size_t length = 0;
  const CharFormat* format = nullptr;
};

// The text is one element per displayed character, as Unicode code points; a paragraph end is
// the two characters CR LF, a line break LF, a tab TAB. Positions are 0-based character
// positions. Out-of-range positions and lengths are clipped to the text: a request beyond the end
// changes nothing.
class Document {
 public:
  Document();

  const std::u32string& Text() const { return text_; }
  std::size_t Length() const { return text_.size(); }
  // One byte per character in Windows-1252; a character the code page cannot hold becomes '?',
  // so that positions stay those of Text().
  std::string AnsiText() const;
  std::string Utf8Text() const;

  // The format of the character at pos; at or past the end the format of the last character, or
  // the default format of an empty document.
  const CharFormat& FormatAt(std::size_t pos) const;
  // The maximal stretches of equal format, in text order.
  void ForEachRun(const std::function<void(const FormatRun&)>& visit) const;
  std::vector<FormatRun> Runs() const;

  const std::vector<Font>& Fonts() const { return fonts_; }
  // The format of text that names no font or size: the default font, 12 points, automatic colour.
  CharFormat DefaultFormat() const;

  // The colour table as read ("\red..;" entries; empty for an automatic entry).
  const std::vector<std::optional<Rgb>>& Colors() const { return colors_; }

  // Kept source, ordered by position (anchors at one position keep their order).
  const std::vector<Anchor>& Anchors() const { return anchors_; }
  // Document-level source written after the tables (style sheet, information group, page
  // settings, headers and footers), kept verbatim.
  const std::string& Preamble() const { return preamble_; }

  // Replaces removedLength characters at start by inserted, which takes format. Anchors go or
  // move by their kind (see AnchorKind); later anchors move with the text. Text inserted where
  // the edit before it only removed text goes where that text was: between the source that stood
  // before it and the source that stood after it.
  EditTrace ReplaceRange(std::size_t start, std::size_t removedLength, std::u32string_view inserted,
                         const CharFormat& format);
  // Puts back what an edit took, where it closed up and the formats of the text it removed, once
  // the text is again as it was before that edit (and every edit after it is undone so).
  void Restore(const EditTrace& trace);
  void ApplyFormat(std::size_t start, std::size_t length, const FormatChange& change);
  // Bold and red (255, 0, 0), as the viewer marks an occurrence.
  void Mark(std::size_t start, std::size_t length);

  // Building, for the reader.
  void Append(char32_t c, const CharFormat& format);
  // At the end of the text; paragraph settings go before the other anchors there (but never
  // across a field's half).
  void AppendAnchor(std::string source, AnchorKind kind = AnchorKind::Object, int pair = 0);
  void RemovePair(int pair);
  // Removes the first Paragraph anchor at pos with this source, if there is one.
  void RemoveParagraphAnchor(std::size_t pos, std::string_view source);
  int NewPair() { return ++lastPair_; }
  void SetFonts(std::vector<Font> fonts, int defaultFont);
  void SetColors(std::vector<std::optional<Rgb>> colors) { colors_ = std::move(colors); }
  void AppendPreamble(std::string_view source) { preamble_ += source; }
  int DefaultFont() const { return defaultFont_; }

 private:
  std::uint32_t FormatId(const CharFormat& format);

  std::u32string text_;
  std::vector<std::uint32_t> formatIds_;  // one per character, into formats_
  std::deque<CharFormat> formats_;        // every format used, each once; never moved
  std::unordered_map<CharFormat, std::uint32_t, CharFormatHash> formatIndex_;
  std::vector<Font> fonts_;
  int defaultFont_ = -1;
  std::vector<std::optional<Rgb>> colors_;
  std::vector<Anchor> anchors_;
  std::string preamble_;
  int lastPair_ = 0;
  // Where the last edit only removed text, and the index of the first anchor that stood after it.
  struct Seam {
    std::size_t pos = 0;
    std::size_t firstAfter = 0;
  };
  std::optional<Seam> seam_;
  CharFormat empty_;
};

}  // namespace trovex::richtext
