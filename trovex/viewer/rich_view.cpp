// RichView: formats to control styles, edits to the document.
#include "rich_view.h"

#include <platform/utf8.h>

#include <utility>

#include <trovex/richtext/rtf_reader.h>
#include <trovex/richtext/rtf_writer.h>

#include "viewer_edit.h"

namespace trovex::viewer {
namespace {

// Keeps a rich-text document and the control that shows it in step. Loading replaces the document
// and refills the control through Show, which gives each format a style number. Later edits reach
// OnEdit first, which repeats them in the document and keeps a trace of what they took, and then
// AfterChange, which files that trace under an undo token. Undo reports the token before the text
// returns, so the trace can be restored onto it. Positions count characters, which is why UTF-8 is
// decoded before it enters the document.
std::u32string DecodeUtf8Text(std::string_view utf8) {
  std::u32string text;
  text.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t code = 0;
    // The control holds valid UTF-8; a broken byte still counts as one character.
    if (!platform::DecodeUtf8(utf8, at, code)) {
      code = U'\uFFFD';
      ++at;
    }
    text += code;
  }
  return text;
}

}  // namespace

RichView::RichView(ViewerEdit& edit) : edit_(edit) {
  // The container flag is added to the mask in force, so other notifications stay on; without it
  // the undo tokens would not reach AfterChange.
  const long mask = edit_.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
  edit_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                      static_cast<unsigned long>(mask | QsciScintillaBase::SC_MOD_CONTAINER));
  // Connected after the control's own handler, which reports the edit first.
  changes_ = QObject::connect(&edit_, &QsciScintillaBase::SCN_MODIFIED, &edit_,
                              [this](int, int type, const char*, int, int, int, int, int, int token,
                                     int) { AfterChange(type, token); });
}

RichView::~RichView() {
  // The lambda holds this, and the control may live on after the view.
  QObject::disconnect(changes_);
}

bool RichView::Load(std::string_view source) {
  richtext::Document document;
  std::string error;
  // Parsed into a local document, so a failed read leaves the one on show intact.
  if (!richtext::ReadRtf(source, document, error)) return false;
  document_ = std::move(document);
  Show();
  return true;
}

void RichView::LoadText(std::string_view utf8) {
  richtext::Document document;
  const richtext::CharFormat format = document.DefaultFormat();
  for (const char32_t c : DecodeUtf8Text(utf8)) document.Append(c, format);
  document_ = std::move(document);
  Show();
}

void RichView::Show() {
  // Filling the control reports edits too; OnEdit must ignore them, since the document already
  // holds this text.
  showing_ = true;
  insertFormat_.reset();
  lastTrace_.reset();
  traces_.clear();
  restoring_.reset();
  // Cleared together with the control's styles, because StyleFor would otherwise return numbers
  // whose look has been reset.
  styleFormats_.clear();
  styleNumbers_.clear();
  edit_.ResetStyles();
  edit_.SetUtf8Text(document_.Utf8Text());
  StyleAll();
  showing_ = false;
}

void RichView::StyleAll() {
  std::vector<ViewerEdit::StyleRun> runs;
  document_.ForEachRun([&](const richtext::FormatRun& run) {
    runs.push_back({run.start, run.length, StyleFor(*run.format)});
  });
  edit_.StyleRuns(runs);
}

int RichView::StyleFor(const richtext::CharFormat& format) {
  for (std::size_t k = 0; k < styleFormats_.size(); ++k) {
    if (styleFormats_[k] == format) return styleNumbers_[k];
  }
  // Numbers only grow from the last one handed out, skipping those the control can't use.
  int number = styleNumbers_.empty() ? 0 : styleNumbers_.back() + 1;
  while (number < 256 && !ViewerEdit::IsUsableStyle(number)) ++number;
  // More formats than styles: the rest share the first style on screen; the document keeps them.
  if (number >= 256) return styleNumbers_.front();
  ViewerEdit::StyleLook look;
  const richtext::Font font =
      format.font >= 0 && static_cast<std::size_t>(format.font) < document_.Fonts().size()
          ? document_.Fonts()[static_cast<std::size_t>(format.font)]
          : richtext::FallbackFont();
  look.family = QByteArray::fromStdString(font.name);
  // Sizes are held in half points: 21 gives 10.5 points.
  look.points = format.halfPoints / 2.0;
  look.bold = format.bold;
  look.italic = format.italic;
  look.underline = format.underline;
  look.color = format.color ? QColor(format.color->red, format.color->green, format.color->blue)
                            : QColor(Qt::black);
  edit_.DefineStyle(number, look);
  // The two vectors run in parallel, so an entry goes into both or neither.
  styleFormats_.push_back(format);
  styleNumbers_.push_back(number);
  return number;
}

void RichView::Mark(std::span<const std::size_t> starts, std::size_t length) {
  if (starts.empty() || length == 0) return;
  // All ranges are marked first and the control restyled once, as StyleAll walks the whole
  // document.
  for (const std::size_t start : starts) document_.Mark(start, length);
  StyleAll();
}

void RichView::OnEdit(std::size_t position, std::size_t removed, std::string_view inserted) {
  if (showing_) return;
  // Read before ReplaceRange shifts the characters: an insertion at 5 takes the format of
  // character 4, one at 0 that of character 0.
  const richtext::CharFormat format =
      insertFormat_ ? *insertFormat_ : document_.FormatAt(position > 0 ? position - 1 : 0);
  const std::u32string text = DecodeUtf8Text(inserted);
  lastTrace_ = document_.ReplaceRange(position, removed, text, format);
  // A pure deletion brings no new characters, so nothing needs a style.
  if (!text.empty()) {
    const ViewerEdit::StyleRun run{position, text.size(), StyleFor(format)};
    edit_.StyleRuns({&run, 1});
  }
}

void RichView::AfterChange(int type, int token) {
  if ((type & QsciScintillaBase::SC_MOD_CONTAINER) != 0) {
    // Undone before the text its edit removed comes back.
    if ((type & QsciScintillaBase::SC_PERFORMED_UNDO) != 0 && token >= 0 &&
        static_cast<std::size_t>(token) < traces_.size()) {
      // Only remembered here: the text is not back yet, so the restore waits for the insertion
      // notice that follows.
      restoring_ = static_cast<std::size_t>(token);
    }
    return;
  }
  const int edits = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
  if ((type & edits) == 0) return;
  // Taken out on every text change, so a trace left by an undo or redo can't be filed under a
  // later edit.
  std::optional<richtext::EditTrace> trace = std::exchange(lastTrace_, std::nullopt);
  if ((type & QsciScintillaBase::SC_PERFORMED_USER) != 0) {
    if (!trace || trace->Empty()) return;
    // The token is the index in traces_, 0 for the first, so entries must keep their places while
    // their undo steps exist.
    traces_.push_back(std::move(*trace));
    // In the same undo step as the edit; a redo repeats the edit, which takes the same source.
    edit_.SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION,
                        static_cast<unsigned long>(traces_.size() - 1),
                        static_cast<long>(QsciScintillaBase::UNDO_MAY_COALESCE));
  } else if ((type & QsciScintillaBase::SC_PERFORMED_UNDO) != 0 &&
             (type & QsciScintillaBase::SC_MOD_INSERTTEXT) != 0 && restoring_) {
    // OnEdit has already put the plain characters back into the document, and this returns their
    // source and formats.
    document_.Restore(traces_[*restoring_]);
    restoring_.reset();
    StyleAll();  // the text came back in its own formats
  }
}

std::string RichView::Source() const {
  return richtext::WriteRtf(document_);
}

}  // namespace trovex::viewer
