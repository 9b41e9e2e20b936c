// libFuzzer target: read, write, read and write again; the second save must equal the first.
// An input whose first line is "edit" edits the model between reading and writing, its last
// twelve bytes steering four edits (replace, delete, undo): every piece of kept source outside an
// edited range survives the edit and the save, and an undone edit leaves the model as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "first_line.h"
#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

namespace {

using trovex::richtext::Anchor;
using trovex::richtext::AnchorKind;
using trovex::richtext::Document;
using trovex::richtext::EditTrace;

constexpr std::size_t kSteering = 12;

bool SameAnchors(const std::vector<Anchor>& a, const std::vector<Anchor>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Anchor& x, const Anchor& y) {
    return x.pos == y.pos && x.source == y.source && x.kind == y.kind && x.pair == y.pair;
  });
}

// Whether the anchor lies outside the range an edit removes, its pair's other half too.
bool Outside(const Anchor& anchor, const std::vector<Anchor>& all, std::size_t start,
             std::size_t end) {
  auto outside = [&](const Anchor& a) {
    switch (a.kind) {
      case AnchorKind::Paragraph:
        return a.pos <= start || a.pos > end;
      case AnchorKind::ParagraphEnd:
        return a.pos < start || a.pos >= end;
      case AnchorKind::Object:
        break;
    }
    return a.pos <= start || a.pos >= end;
  };
  if (!outside(anchor)) return false;
  return anchor.pair == 0 || std::all_of(all.begin(), all.end(), [&](const Anchor& a) {
           return a.pair != anchor.pair || outside(a);
         });
}

// The sources of the anchors that are no paragraph's settings: a reader drops those of a last
// paragraph left empty.
std::vector<std::string> Sources(const std::vector<Anchor>& anchors, bool withParagraphs) {
  std::vector<std::string> sources;
  for (const Anchor& anchor : anchors) {
    if (withParagraphs || anchor.kind != AnchorKind::Paragraph) sources.push_back(anchor.source);
  }
  return sources;
}

// The sources each held as often as in both.
std::vector<std::string> Common(const std::vector<std::string>& a, std::vector<std::string> b) {
  std::vector<std::string> common;
  for (const std::string& source : a) {
    const auto found = std::find(b.begin(), b.end(), source);
    if (found == b.end()) continue;
    b.erase(found);
    common.push_back(source);
  }
  return common;
}

struct Done {
  std::size_t start = 0;
  std::size_t insertedLength = 0;
  std::u32string removedText;
  EditTrace trace;
  Document before;
};

void EditRoundTrip(std::string_view input) {
  if (input.size() < kSteering) return;
  const std::string_view rtf = input.substr(0, input.size() - kSteering);
  const auto* steer = reinterpret_cast<const std::uint8_t*>(input.data() + rtf.size());
  Document doc;
  std::string error;
  if (!trovex::richtext::ReadRtf(rtf, doc, error)) return;
  std::vector<std::string> untouched = Sources(doc.Anchors(), false);
  std::vector<Done> done;
  for (std::size_t op = 0; op < kSteering; op += 3) {
    const std::uint8_t kind = steer[op] % 3;
    if (kind == 2) {
      if (done.empty()) continue;
      Done last = std::move(done.back());
      done.pop_back();
      doc.ReplaceRange(last.start, last.insertedLength, last.removedText, doc.FormatAt(last.start));
      doc.Restore(last.trace);
      if (doc.Text() != last.before.Text()) std::abort();
      if (!SameAnchors(doc.Anchors(), last.before.Anchors())) std::abort();
      for (std::size_t pos = 0; pos < doc.Length(); ++pos) {
        if (!(doc.FormatAt(pos) == last.before.FormatAt(pos))) std::abort();
      }
      continue;
    }
    const std::size_t start = steer[op + 1] % (doc.Length() + 1);
    const std::size_t removed = std::min<std::size_t>(steer[op + 2] % 16, doc.Length() - start);
    const std::u32string inserted = kind == 0 ? U"x\r\ny" : U"";
    std::vector<Anchor> outside;
    for (const Anchor& anchor : doc.Anchors()) {
      if (Outside(anchor, doc.Anchors(), start, start + removed)) outside.push_back(anchor);
    }
    Done edit{start, inserted.size(), doc.Text().substr(start, removed), {}, doc};
    edit.trace = doc.ReplaceRange(start, removed, inserted, doc.FormatAt(start));
    const std::vector<std::string> kept = Sources(outside, true);
    if (Common(kept, Sources(doc.Anchors(), true)).size() != kept.size()) std::abort();
    untouched = Common(untouched, Sources(outside, false));
    done.push_back(std::move(edit));
  }
  const std::string saved = trovex::richtext::WriteRtf(doc);
  Document back;
  if (!trovex::richtext::ReadRtf(saved, back, error)) std::abort();
  if (Common(untouched, Sources(back.Anchors(), false)).size() != untouched.size()) std::abort();
}

void RoundTrip(std::string_view rtf) {
  Document first;
  std::string error;
  if (!trovex::richtext::ReadRtf(rtf, first, error)) return;
  const std::string written = trovex::richtext::WriteRtf(first);
  Document second;
  if (!trovex::richtext::ReadRtf(written, second, error)) std::abort();
  if (second.Text() != first.Text()) std::abort();
  if (trovex::richtext::WriteRtf(second) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const FirstLineAndRest split = SplitFirstLine(input);
  if (split.first == "edit") {
    EditRoundTrip(split.rest);
  } else {
    RoundTrip(input);
  }
  return 0;
}
