// The document model: text, per-character formats, kept source, and the edits that keep them in
// step.
#include "trovex/richtext/document.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace trovex::richtext {

// The reader installs this as the only font, at index 0, when a file yields no fonts, and then
// puts all text in it.
Font FallbackFont() {
  return Font{0, "Times New Roman", "froman", 0, 2};
}

// Serves formatIndex_. Formats that compare equal must hash equal, so only fields that take part
// in equality may be mixed in here.
std::size_t CharFormatHash::operator()(const CharFormat& format) const {
  std::size_t hash = static_cast<std::size_t>(format.font) * 1000003u;
  hash = (hash ^ static_cast<std::size_t>(format.halfPoints)) * 1000003u;
  // The four flags take one bit each: bold with underline gives 1 | 4 = 5.
  hash ^= (format.bold ? 1u : 0u) | (format.italic ? 2u : 0u) | (format.underline ? 4u : 0u) |
          (format.strike ? 8u : 0u);
  if (format.color) {
    // The bit above the 24 colour bits marks a colour as set, so black contributes 0x1000000
    // rather than zero.
    hash = hash * 1000003u ^ (0x1000000u | (std::size_t{format.color->red} << 16) |
                              (std::size_t{format.color->green} << 8) | format.color->blue);
  }
  if (!format.other.empty()) hash = hash * 1000003u ^ std::hash<std::string>()(format.other);
  return hash;
}

Document::Document() {
  // Claims id 0 for the default format, so id 0 is valid even before any text exists.
  FormatId(CharFormat{});
}

std::string Document::AnsiText() const {
  return platform::UnicodeToAnsiLossy(text_);
}

std::string Document::Utf8Text() const {
  std::string out;
  // One byte per character is exact for ASCII; other characters take more, so byte offsets in the
  // result are not document positions.
  out.reserve(text_.size());
  for (const char32_t c : text_) platform::AppendUtf8(c, out);
  return out;
}

// A position at or past the end gets the last character's format; an empty document answers with
// empty_, which SetFonts keeps on the default font.
const CharFormat& Document::FormatAt(std::size_t pos) const {
  if (formatIds_.empty()) return empty_;
  return formats_[formatIds_[std::min(pos, formatIds_.size() - 1)]];
}

// Equal formats share one id, so comparing ids is enough: ids 0 0 2 2 2 0 give runs (0,2), (2,3),
// (5,1). The visitor gets a pointer into formats_ and must not edit the document.
void Document::ForEachRun(const std::function<void(const FormatRun&)>& visit) const {
  std::size_t start = 0;
  while (start < formatIds_.size()) {
    const std::uint32_t id = formatIds_[start];
    std::size_t end = start + 1;
    while (end < formatIds_.size() && formatIds_[end] == id) ++end;
    visit(FormatRun{start, end - start, &formats_[id]});
    start = end;
  }
}

std::vector<FormatRun> Document::Runs() const {
  std::vector<FormatRun> runs;
  ForEachRun([&runs](const FormatRun& run) { runs.push_back(run); });
  return runs;
}

CharFormat Document::DefaultFormat() const {
  CharFormat format;
  format.font = defaultFont_;
  return format;
}

// Hostile input can name many formats, so they are found by hash, not by a scan.
std::uint32_t Document::FormatId(const CharFormat& format) {
  // The candidate id is the index the format will take if it is new. Formats are only appended
  // here, so ids saved in an EditTrace keep their meaning.
  const auto [found, added] =
      formatIndex_.emplace(format, static_cast<std::uint32_t>(formats_.size()));
  if (added) formats_.push_back(format);
  return found->second;
}

EditTrace Document::ReplaceRange(std::size_t start, std::size_t removedLength,
                                 std::u32string_view inserted, const CharFormat& format) {
  EditTrace trace;
  const std::size_t oldLength = text_.size();
  // A seam serves only the very next ReplaceRange; taking it out here drops it even if this call
  // turns out to change nothing.
  const std::optional<Seam> seam = std::exchange(seam_, std::nullopt);
  if (start > oldLength) return trace;
  // Clamped by subtraction, so a huge length cannot overflow start + removedLength.
  removedLength = std::min(removedLength, oldLength - start);
  const std::size_t end = start + removedLength;
  trace.start = start;
  trace.removedLength = removedLength;

  // Only what lies inside the removed range goes: source at its start stays before the new text.
  auto removed = [&](const Anchor& anchor) {
    if (removedLength == 0) return false;
    // For a removal of 5 to 8, Paragraph anchors at 6 to 8 go, ParagraphEnd anchors at 5 to 7, and
    // Object anchors at 6 and 7. The bounds differ because paragraph settings belong to the text
    // after them and a paragraph end to the break it precedes.
    switch (anchor.kind) {
      case AnchorKind::Paragraph:
        return anchor.pos > start && anchor.pos <= end;
      case AnchorKind::ParagraphEnd:
        return anchor.pos >= start && anchor.pos < end;
      case AnchorKind::Object:
        break;
    }
    return anchor.pos > start && anchor.pos < end;
  };
  // Losing one half of a pair takes the other half too, wherever it lies, since a lone half would
  // leave its group unbalanced.
  std::vector<int> brokenPairs;
  for (const Anchor& anchor : anchors_) {
    if (anchor.pair > 0 && removed(anchor)) brokenPairs.push_back(anchor.pair);
  }
  auto goes = [&](const Anchor& anchor) {
    return removed(anchor) || (anchor.pair > 0 && std::find(brokenPairs.begin(), brokenPairs.end(),
                                                            anchor.pair) != brokenPairs.end());
  };
  if (removedLength > 0) {
    std::vector<Anchor> kept;
    kept.reserve(anchors_.size());
    for (std::size_t k = 0; k < anchors_.size(); ++k) {
      if (goes(anchors_[k])) {
        // k is the index before anything was removed; Restore relies on that, and on the ascending
        // order.
        trace.taken.push_back(TakenAnchor{k, std::move(anchors_[k])});
      } else {
        kept.push_back(std::move(anchors_[k]));
      }
    }
    anchors_ = std::move(kept);
  }
  // What stays lies before start, at start, or at or after end. Inserted at a seam, the text goes
  // after the source that closed up there.
  const bool atSeam = seam && removedLength == 0 && seam->pos == start;
  for (std::size_t k = 0; k < anchors_.size(); ++k) {
    Anchor& anchor = anchors_[k];
    // Tested before the position changes below. Here k counts in the list without the taken
    // anchors.
    if (inserted.empty() && removedLength > 0 && anchor.pos == end && end > start) {
      trace.closedUp.push_back(k);
    }
    if (anchor.pos > start || (anchor.pos == start && anchor.kind == AnchorKind::ParagraphEnd) ||
        (anchor.pos == start && atSeam && k >= seam->firstAfter)) {
      anchor.pos = anchor.pos - removedLength + inserted.size();
    }
  }
  // Anchors from both sides of the deleted text now share one position, and only their index tells
  // them apart. Remembering the first one from the far side lets text typed here next go between
  // them.
  if (!trace.closedUp.empty()) seam_ = Seam{start, trace.closedUp.front()};

  // Must be copied before the ids are erased below.
  trace.formats.assign(formatIds_.begin() + static_cast<std::ptrdiff_t>(start),
                       formatIds_.begin() + static_cast<std::ptrdiff_t>(end));
  // A pure deletion registers no format; the 0 is then inserted zero times.
  const std::uint32_t id = inserted.empty() ? 0 : FormatId(format);
  text_.replace(start, removedLength, inserted);
  formatIds_.erase(formatIds_.begin() + static_cast<std::ptrdiff_t>(start),
                   formatIds_.begin() + static_cast<std::ptrdiff_t>(end));
  formatIds_.insert(formatIds_.begin() + static_cast<std::ptrdiff_t>(start), inserted.size(), id);
  return trace;
}

// Expects the removed text to be back in place already; this returns only its formats and anchors.
void Document::Restore(const EditTrace& trace) {
  seam_.reset();
  const std::size_t end = std::min(trace.start + trace.removedLength, text_.size());
  if (trace.formats.size() == end - std::min(trace.start, end)) {
    std::copy(trace.formats.begin(), trace.formats.end(),
              formatIds_.begin() + static_cast<std::ptrdiff_t>(trace.start));
  }
  // Done before the taken anchors return, because these indexes count without them. An anchor that
  // the reinsertion already moved is no longer at trace.start and is left alone.
  for (const std::size_t index : trace.closedUp) {
    if (index < anchors_.size() && anchors_[index].pos == trace.start) anchors_[index].pos = end;
  }
  // Ascending order makes each old index right again: with 1 and 3 taken out of five, putting back
  // 1 first makes 3 correct.
  for (const TakenAnchor& item : trace.taken) {
    Anchor anchor = item.anchor;
    anchor.pos = std::min(anchor.pos, text_.size());
    // At its old index, unless the text no longer matches it there: anchors stay in text order.
    std::size_t index = std::min(item.index, anchors_.size());
    while (index > 0 && anchors_[index - 1].pos > anchor.pos) --index;
    while (index < anchors_.size() && anchors_[index].pos < anchor.pos) ++index;
    anchors_.insert(anchors_.begin() + static_cast<std::ptrdiff_t>(index), std::move(anchor));
  }
}

void Document::ApplyFormat(std::size_t start, std::size_t length, const FormatChange& change) {
  if (start >= text_.size()) return;
  length = std::min(length, text_.size() - start);
  // Maps old id to new, so each distinct format in the range is changed and looked up once,
  // however long the range is.
  std::unordered_map<std::uint32_t, std::uint32_t> changed;
  for (std::size_t i = start; i < start + length; ++i) {
    const std::uint32_t old = formatIds_[i];
    auto found = changed.find(old);
    if (found == changed.end()) {
      CharFormat format = formats_[old];
      if (change.font) format.font = *change.font;
      if (change.halfPoints) format.halfPoints = *change.halfPoints;
      if (change.bold) format.bold = *change.bold;
      if (change.italic) format.italic = *change.italic;
      if (change.underline) format.underline = *change.underline;
      if (change.strike) format.strike = *change.strike;
      // The outer optional says whether to change the colour; the inner one may be empty, which
      // clears it.
      if (change.color) format.color = *change.color;
      found = changed.emplace(old, FormatId(format)).first;
    }
    formatIds_[i] = found->second;
  }
}

void Document::Mark(std::size_t start, std::size_t length) {
  FormatChange change;
  change.bold = true;
  change.color = std::optional<Rgb>(kMarkRed);
  ApplyFormat(start, length, change);
}

void Document::Append(char32_t c, const CharFormat& format) {
  text_.push_back(c);
  const std::uint32_t last = formatIds_.empty() ? 0 : formatIds_.back();
  // Neighbouring characters mostly share a format, so comparing with the last one saves a hash
  // lookup.
  formatIds_.push_back(!formatIds_.empty() && formats_[last] == format ? last : FormatId(format));
}

void Document::AppendAnchor(std::string source, AnchorKind kind, int pair) {
  auto at = anchors_.end();
  if (kind == AnchorKind::Paragraph) {
    // A paragraph's settings come before the other source kept at its start, but never move
    // into or out of a field, whose halves open and close a group.
    while (at != anchors_.begin() && (at - 1)->pos == text_.size() &&
           (at - 1)->kind != AnchorKind::Paragraph && (at - 1)->pair == 0) {
      --at;
    }
  }
  // The position is always the current end of the text, which keeps anchors_ in text order as
  // Restore needs.
  anchors_.insert(at, Anchor{text_.size(), std::move(source), pair, kind});
}

// Pair 0 means unpaired, so callers must pass a positive number or every unpaired anchor goes.
void Document::RemovePair(int pair) {
  std::erase_if(anchors_, [pair](const Anchor& anchor) { return anchor.pair == pair; });
}

void Document::RemoveParagraphAnchor(std::size_t pos, std::string_view source) {
  const auto found = std::find_if(anchors_.begin(), anchors_.end(), [&](const Anchor& anchor) {
    return anchor.pos == pos && anchor.kind == AnchorKind::Paragraph && anchor.source == source;
  });
  // Only the first match goes; equal anchors need one call each.
  if (found != anchors_.end()) anchors_.erase(found);
}

void Document::SetFonts(std::vector<Font> fonts, int defaultFont) {
  fonts_ = std::move(fonts);
  // With three fonts, 5 becomes 2 and -1 becomes 0; without fonts the index is -1. Formats already
  // stored keep their old index.
  defaultFont_ =
      fonts_.empty() ? -1 : std::clamp(defaultFont, 0, static_cast<int>(fonts_.size()) - 1);
  empty_.font = defaultFont_;
}

}  // namespace trovex::richtext
