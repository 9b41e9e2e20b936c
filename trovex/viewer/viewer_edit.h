// ViewerEdit: the viewer's edit control, Windows-1252 text on QScintilla with character positions.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QColor>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trovex::viewer {

// The control holds UTF-8; every Windows-1252 byte is one character of it (the five bytes the
// code page leaves undefined included), so the bytes of a file come back unchanged. Positions
// given and taken here are character positions of the displayed text, CR and LF counting as two;
// the mapping to the control's byte positions lives in this class only.
class ViewerEdit : public QsciScintilla {
 public:
  static constexpr int kPlainStyle = 0;
  static constexpr int kMarkStyle = 1;
  // For ReplaceSelectionAnsi and ReplaceSelectionUtf8: the inserted text keeps what the change
  // callbacks gave it.
  static constexpr int kKeepStyles = -1;

  explicit ViewerEdit(QWidget* parent = nullptr);

  // Replaces the whole text, painted once; the text starts in the plain style and the change
  // callback runs as for any edit. Undo starts afresh.
  void SetAnsiText(std::string_view ansi);
  void SetUtf8Text(std::string_view utf8);
  // The displayed text in Windows-1252; false (and ansi untouched) when it holds a character the
  // code page cannot hold.
  bool AnsiText(std::string& ansi) const;
  // The displayed text as the control holds it.
  std::string_view Utf8Text() const;

  std::size_t CharLength() const { return charLength_; }
  bool IsEmpty() const { return charLength_ == 0; }
  std::size_t CaretChar() const;

  // Selects the character range and scrolls it into view; ranges are clipped to the text.
  void SelectChars(std::size_t start, std::size_t length);
  // Replaces the selection by ansi in the given style; the caret ends after the inserted text.
  void ReplaceSelectionAnsi(std::string_view ansi, int style);
  void ReplaceSelectionUtf8(std::string_view utf8, int style);
  // Gives the ranges (start, start + length) of increasing, non-overlapping starts the style.
  void StyleRanges(std::span<const std::size_t> starts, std::size_t length, int style);
  int StyleAtChar(std::size_t position) const;

  struct StyleRun {
    std::size_t start = 0;
    std::size_t length = 0;
    int style = kPlainStyle;
  };
  // Gives each run of increasing, non-overlapping runs its style, mapped in one pass.
  void StyleRuns(std::span<const StyleRun> runs);

  struct StyleLook {
    QByteArray family;
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
  };
  // Every style back to the plain look ("Courier New" 9 points, black) and the marks' bold red.
  void ResetStyles();
  void DefineStyle(int style, const StyleLook& look);
  // The styles a text may use: 0-255 without 32-39, which the control keeps for itself.
  static bool IsUsableStyle(int style) {
    return style >= 0 && style < 256 && (style < 32 || style > 39);
  }

  // Whether characters Windows-1252 cannot hold may be typed, pasted or dropped.
  void SetAnyCharacterAllowed(bool allowed) { anyCharacter_ = allowed; }

  // Runs once after every change of the text as the user made it, with the character position
  // the caret has after it. The control reports a replacement (typing over a selection, a paste,
  // a Replace) as a removal and an insertion; those steps are one change here.
  std::function<void(std::size_t caret)> onTextChanged;
  // Runs first, for every step of a change: removed characters at position, or inserted text
  // (UTF-8).
  std::function<void(std::size_t position, std::size_t removed, std::string_view inserted)> onEdit;

  std::size_t CharToByte(std::size_t position) const;
  std::size_t ByteToChar(std::size_t position) const;
  // Maps character positions to byte positions, in one pass over the text while the positions do
  // not decrease (a position below the one before starts the count again).
  std::vector<std::size_t> CharsToBytes(std::span<const std::size_t> positions) const;

 protected:
  // Every event the user's input arrives through is one change at most.
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Gathers the steps the control reports while it lives into one change; scopes may nest.
  class ChangeScope {
   public:
    explicit ChangeScope(ViewerEdit& edit) : edit_(edit) { ++edit_.changeDepth_; }
    ~ChangeScope() { edit_.EndChange(); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

   private:
    ViewerEdit& edit_;
  };

  void EndChange();
  void OnModified(int position, int type, const char* text, int length);
  bool Refuses(const QString& text) const;
  std::string_view RangeText(std::size_t from, std::size_t to) const;

  std::size_t charLength_ = 0;
  std::size_t pendingDeleteChars_ = 0;
  std::size_t pendingDeletePosition_ = 0;
  bool anyCharacter_ = false;
  int changeDepth_ = 0;
  bool changed_ = false;  // a step of the open change altered the text
};

}  // namespace trovex::viewer
