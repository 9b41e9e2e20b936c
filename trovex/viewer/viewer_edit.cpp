// ViewerEdit: Windows-1252 in and out through the platform's table, positions, styles, refusals.
#include "viewer_edit.h"

#include <platform/beep.h>
#include <platform/codepage.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDropEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "utf8_chars.h"

namespace trovex::viewer {
namespace {

// Puts a character-based interface over Scintilla, which holds the text as UTF-8 and addresses it
// in bytes. OnModified hears of insertions and deletions and keeps charLength_ in step; when it
// equals the byte length, positions need no conversion. A ChangeScope groups the steps of one
// command or event, and EndChange reports them once through onTextChanged, while onEdit hears of
// the single steps. Typed, pasted and dropped text passes Refuses before it reaches the control.
constexpr auto kUtf32 = static_cast<unsigned long>(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);

// "Courier New" where the system has it, else the system's fixed-pitch family.
QByteArray PlainFontFamily() {
  if (QFontDatabase::families().contains(QStringLiteral("Courier New"))) return "Courier New";
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toUtf8();
}

}  // namespace

ViewerEdit::ViewerEdit(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  // CharToByte and ByteToChar ask the control for the character index of a line, which it keeps
  // only after this request.
  SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, kUtf32);
  // Enter writes the line end of the files the program edits.
  SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
  SendScintilla(SCI_SETEXTRAASCENT, 2UL);  // keeps the caron of S-caron unclipped
  for (int margin = 0; margin < 3; ++margin) setMarginWidth(margin, 0);
  // Styling is left out of the mask, so colouring marks does not count as a change of the text.
  // The notice before a deletion is needed because the removed characters can no longer be counted
  // afterwards.
  SendScintilla(
      SCI_SETMODEVENTMASK,
      static_cast<unsigned long>(SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_MOD_BEFOREDELETE));
  ResetStyles();
  // The horizontal scroll bar follows the widest line shown, instead of a fixed width.
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
  // A selection shows the text's own colours on a light ground, so a selected mark stays red.
  SendScintilla(SCI_SETSELFORE, 0UL, 0L);
  SendScintilla(SCI_SETSELBACK, 1UL, QColor(190, 215, 255));
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char* text, int length, int, int, int, int, int,
                 int) { OnModified(position, type, text, length); });
}

void ViewerEdit::DefineStyle(int style, const StyleLook& look) {
  const auto number = static_cast<unsigned long>(style);
  SendScintilla(SCI_STYLESETFONT, number, look.family.constData());
  // Scintilla takes the size in hundredths of a point; 10.5 points become 1050, and the 0.5 rounds
  // to the nearest whole number.
  SendScintilla(SCI_STYLESETSIZEFRACTIONAL, number,
                static_cast<long>(look.points * static_cast<int>(SC_FONT_SIZE_MULTIPLIER) + 0.5));
  SendScintilla(SCI_STYLESETBOLD, number, static_cast<long>(look.bold));
  SendScintilla(SCI_STYLESETITALIC, number, static_cast<long>(look.italic));
  SendScintilla(SCI_STYLESETUNDERLINE, number, static_cast<long>(look.underline));
  SendScintilla(SCI_STYLESETFORE, number, look.color);
  SendScintilla(SCI_STYLESETBACK, number, QColor(Qt::white));
}

// The order matters: the default style first, then its copy to the other styles, then the mark
// style. Styles set earlier through DefineStyle are overwritten and have to be defined again after
// this call.
void ViewerEdit::ResetStyles() {
  StyleLook plain;
  plain.family = PlainFontFamily();
  DefineStyle(STYLE_DEFAULT, plain);
  // Copies the default style over the others; a mark style defined before this line would lose its
  // bold red.
  SendScintilla(SCI_STYLECLEARALL);
  StyleLook mark = plain;
  mark.bold = true;
  mark.color = QColor(255, 0, 0);
  DefineStyle(kMarkStyle, mark);
}

void ViewerEdit::SetAnsiText(std::string_view ansi) {
  SetUtf8Text(platform::AnsiToUtf8(ansi));
}

// Clearing and appending are two steps, but the scope makes onTextChanged come once at the end.
// Both pass through OnModified, which brings charLength_ to the new text's count.
void ViewerEdit::SetUtf8Text(std::string_view utf8) {
  const ChangeScope change(*this);
  // A file's text is no edit to undo, and keeping it in the undo history would copy it again.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
  SendScintilla(SCI_CLEARALL);
  if (!utf8.empty()) {
    // Takes a length, so a NUL in the file does not end the text.
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
  }
  // Earlier undo steps hold positions in the text just removed and would damage the new one.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
  // The caret to the start without scrolling to it: that would lay out a long first line now.
  SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
}

// The result points into the control and copies nothing. It holds until the text changes or the
// control moves its gap; a caller that needs it longer must copy it.
std::string_view ViewerEdit::Utf8Text() const {
  const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  if (length == 0) return {};
  // The control's own buffer, gap closed: text() would stop at a NUL byte.
  const auto* buffer = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return {buffer, length};
}

// As with Utf8Text, the view lasts only until the buffer changes or its gap moves. The bounds are
// bytes, and a range that is empty or reversed gives an empty view.
std::string_view ViewerEdit::RangeText(std::size_t from, std::size_t to) const {
  if (to <= from) return {};
  // Moves the control's gap only when it lies inside the range, unlike the whole-text pointer.
  const long address = SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from),
                                     static_cast<long>(to - from));
  const auto* buffer = reinterpret_cast<const char*>(static_cast<std::intptr_t>(address));
  return {buffer, to - from};
}

// False when the text holds a character the code page lacks, the same test that Refuses applies to
// input.
bool ViewerEdit::AnsiText(std::string& ansi) const {
  return platform::Utf8ToAnsi(Utf8Text(), ansi);
}

std::size_t ViewerEdit::CaretChar() const {
  return ByteToChar(static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS)));
}

// Finds the line through the control's index and counts characters within that line alone, so the
// cost depends on the line and not on the file. With a, ö, CR, LF, Ж, b, position 5 lies in the
// second line, which starts at character 4 and byte 5; one step over the two bytes of Ж gives byte
// 7. Positions past the end give the end.
std::size_t ViewerEdit::CharToByte(std::size_t position) const {
  const auto bytes = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  if (bytes == charLength_) return std::min(position, bytes);  // one byte per character
  if (position >= charLength_) return bytes;
  const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(position),
                                  static_cast<long>(kUtf32));
  const long lineChar = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                      static_cast<long>(kUtf32));
  const long lineByte = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  // Counting within the line, byte by byte: the control's own stepping would take a CR LF as one.
  const long nextLine = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
  // A negative start for the next line is taken to mean that there is none, and the range then
  // runs to the end of the text.
  const std::string_view text =
      RangeText(static_cast<std::size_t>(lineByte),
                nextLine < 0 ? bytes : static_cast<std::size_t>(nextLine));
  std::size_t offset = 0;
  std::size_t remaining = position - static_cast<std::size_t>(lineChar);
  while (remaining > 0 && offset < text.size()) {
    offset = CharEnd(text, offset);
    --remaining;
  }
  return static_cast<std::size_t>(lineByte) + offset;
}

// The way back from CharToByte: the line's first character plus the characters counted up to the
// byte. The position must lie between characters; two bytes into a three-byte character, the cut
// sequence would count as 2.
std::size_t ViewerEdit::ByteToChar(std::size_t position) const {
  const auto bytes = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  position = std::min(position, bytes);
  // A character takes at least one byte, so equal totals mean that each takes exactly one and both
  // kinds of position are the same number.
  if (bytes == charLength_) return position;
  const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
  const long lineChar = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                      static_cast<long>(kUtf32));
  const long lineByte = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const std::string_view text = RangeText(static_cast<std::size_t>(lineByte), position);
  return static_cast<std::size_t>(lineChar) + CountChars(text);
}

// Converts many positions in one walk through the text, which is fast when they ascend. For a, ö,
// b the positions 1 and 2 give the bytes 1 and 3: the second continues from the first. Results
// keep the order of the input, one for one, and a position past the end gives the text's length.
std::vector<std::size_t> ViewerEdit::CharsToBytes(std::span<const std::size_t> positions) const {
  std::vector<std::size_t> result;
  result.reserve(positions.size());
  const std::string_view text = Utf8Text();
  const bool oneBytePerChar = text.size() == charLength_;
  std::size_t byte = 0;
  std::size_t character = 0;
  for (const std::size_t wanted : positions) {
    if (oneBytePerChar) {
      result.push_back(std::min(wanted, text.size()));
      continue;
    }
    if (wanted < character) byte = character = 0;  // out of order: count again from the start
    while (character < wanted && byte < text.size()) {
      byte = CharEnd(text, byte);
      ++character;
    }
    result.push_back(byte);
  }
  return result;
}

void ViewerEdit::SelectChars(std::size_t start, std::size_t length) {
  const std::size_t from = CharToByte(start);
  const std::size_t to = CharToByte(start + length);
  // The caret goes to the end of the range, and that end is what the next call scrolls to.
  SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), static_cast<long>(to));
  SendScintilla(SCI_SCROLLCARET);
}

void ViewerEdit::ReplaceSelectionAnsi(std::string_view ansi, int style) {
  ReplaceSelectionUtf8(platform::AnsiToUtf8(ansi), style);
}

void ViewerEdit::ReplaceSelectionUtf8(std::string_view text, int style) {
  const ChangeScope change(*this);
  // SCI_REPLACESEL needs a terminating NUL, which a view does not promise. The copy also keeps the
  // text intact if the view points into the control's own buffer, which the replacement changes.
  const std::string utf8(text);
  // Read before replacing: afterwards the selection is gone and the caret stands behind the new
  // text.
  const auto start = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
  SendScintilla(SCI_REPLACESEL, utf8.c_str());
  if (utf8.empty() || style == kKeepStyles) return;
  SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
  SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(utf8.size()), static_cast<long>(style));
}

void ViewerEdit::StyleRanges(std::span<const std::size_t> starts, std::size_t length, int style) {
  std::vector<StyleRun> runs;
  runs.reserve(starts.size());
  for (const std::size_t start : starts) runs.push_back({start, length, style});
  StyleRuns(runs);
}

// Where runs overlap, the later one wins. Colouring leaves the text alone, so the byte positions
// worked out before the loop stay right through it.
void ViewerEdit::StyleRuns(std::span<const StyleRun> runs) {
  std::vector<std::size_t> bounds;
  bounds.reserve(runs.size() * 2);
  for (const StyleRun& run : runs) {
    bounds.push_back(run.start);
    bounds.push_back(run.start + run.length);
  }
  // The bounds alternate between start and end, so run k has its bytes at 2k and 2k + 1. Runs in
  // ascending order that do not overlap are converted in one walk.
  const std::vector<std::size_t> bytes = CharsToBytes(bounds);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::size_t from = bytes[2 * k];
    const std::size_t to = bytes[2 * k + 1];
    // Empty runs, and those wholly past the end of the text, where both bounds give the same byte,
    // have nothing to colour.
    if (to <= from) continue;
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
    SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(to - from),
                  static_cast<long>(runs[k].style));
  }
}

int ViewerEdit::StyleAtChar(std::size_t position) const {
  return static_cast<int>(
      SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(CharToByte(position))));
}

// An insertion arrives as one notice, a deletion as two: the first measures the text while it is
// still there, the second takes it off charLength_. Deleting ö from a, ö, b comes as byte 1 with
// length 2; it is noted as character 1 with one character, and the count goes from 3 to 2.
void ViewerEdit::OnModified(int position, int type, const char* text, int length) {
  if ((type & SC_MOD_BEFOREDELETE) != 0) {
    pendingDeletePosition_ = ByteToChar(static_cast<std::size_t>(position));
    pendingDeleteChars_ = static_cast<std::size_t>(
        SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(position),
                      static_cast<long>(position + length)));
    return;
  }
  std::size_t caret = 0;
  if ((type & SC_MOD_INSERTTEXT) != 0) {
    // Without the inserted text in the notice, the characters are counted in the control, which
    // already holds them; onEdit is then not called, having no text to pass on.
    const std::size_t inserted =
        text != nullptr ? CountChars(std::string_view(text, static_cast<std::size_t>(length)))
                        : static_cast<std::size_t>(SendScintilla(
                              SCI_COUNTCHARACTERS, static_cast<unsigned long>(position),
                              static_cast<long>(position + length)));
    // Added before ByteToChar is called, which compares this count with the control's length, and
    // that already includes the insertion.
    charLength_ += inserted;
    caret = ByteToChar(static_cast<std::size_t>(position));
    if (onEdit && text != nullptr) {
      onEdit(caret, 0, std::string_view(text, static_cast<std::size_t>(length)));
    }
    caret += inserted;
  } else if ((type & SC_MOD_DELETETEXT) != 0) {
    // The counts are unsigned; the bound keeps the subtraction from wrapping round to a huge
    // length.
    const std::size_t removed = std::min(pendingDeleteChars_, charLength_);
    charLength_ -= removed;
    pendingDeleteChars_ = 0;
    caret = pendingDeletePosition_;
    if (onEdit) onEdit(caret, removed, {});
  } else {
    return;
  }
  // Inside a scope the change is only noted, and EndChange reports it when the outermost scope
  // closes.
  if (changeDepth_ > 0) {
    changed_ = true;
  } else if (onTextChanged) {
    onTextChanged(caret);  // a step made outside any event or command of this class
  }
}

// Scopes nest, for instance a command run from within an event, and just the outermost one
// reports. The caret is asked from the control then, since after several steps the last step's
// position need not be where it ended up.
void ViewerEdit::EndChange() {
  if (--changeDepth_ > 0 || !changed_) return;
  // Cleared before the callback, so a change that the callback makes is noted anew and not lost.
  changed_ = false;
  if (onTextChanged) onTextChanged(CaretChar());
}

// Typing over a selection deletes and then inserts; the scope around the whole event turns that
// into one report.
bool ViewerEdit::event(QEvent* event) {
  const ChangeScope change(*this);
  return QsciScintilla::event(event);
}

bool ViewerEdit::viewportEvent(QEvent* event) {
  const ChangeScope change(*this);
  return QsciScintilla::viewportEvent(event);
}

// Tries the conversion and throws the result away. With anyCharacter_ set nothing is refused, and
// an empty text, as from an arrow key, passes too.
bool ViewerEdit::Refuses(const QString& text) const {
  if (anyCharacter_ || text.isEmpty()) return false;
  std::string ansi;
  return !platform::Utf8ToAnsi(text.toStdString(), ansi);
}

void ViewerEdit::keyPressEvent(QKeyEvent* event) {
  // For a paste the key's own text says nothing about what will be inserted, so the clipboard is
  // tested in its place.
  const bool pasting = event->matches(QKeySequence::Paste);
  if (Refuses(pasting ? QApplication::clipboard()->text() : event->text())) {
    platform::Beep();
    // Accepted although nothing is inserted, so the key does not travel on to the parent widget.
    event->accept();
    return;
  }
  const QString text = event->text();
  if (text.size() > 1 && !pasting &&
      std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; })) {
    // The control takes a key's text as one character and fails on several non-ASCII ones.
    SendScintilla(SCI_REPLACESEL, text.toUtf8().constData());
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void ViewerEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Tests the text being committed, not the composition still in progress, so a refusal comes when
  // the input method hands over its result.
  if (Refuses(event->commitString())) {
    platform::Beep();
    event->accept();
    return;
  }
  QsciScintilla::inputMethodEvent(event);
}

bool ViewerEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Also the gate of pastes from the context menu: text the code page cannot hold never enters.
  if (source->hasText() && Refuses(source->text())) return false;
  return QsciScintilla::canInsertFromMimeData(source);
}

void ViewerEdit::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasText() && Refuses(event->mimeData()->text())) {
    platform::Beep();
    // Reports the drop as not taken, unlike the key events above, which are accepted when refused.
    event->ignore();
    return;
  }
  QsciScintilla::dropEvent(event);
}

}  // namespace trovex::viewer
