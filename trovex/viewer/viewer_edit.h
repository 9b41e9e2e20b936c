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
  // For ReplaceSelectionAnsi: the inserted text keeps what the change callbacks gave it.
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

  // Runs after every change of the text; caret is the character position the caret has after
  // the change (past inserted text, at the place of removed text).
  std::function<void(std::size_t caret)> onTextChanged;
  // Runs first, for every change: removed characters at position, or inserted text (UTF-8).
  std::function<void(std::size_t position, std::size_t removed, std::string_view inserted)> onEdit;

  std::size_t CharToByte(std::size_t position) const;
  std::size_t ByteToChar(std::size_t position) const;
  // Maps character positions to byte positions, in one pass over the text while the positions do
  // not decrease (a position below the one before starts the count again).
  std::vector<std::size_t> CharsToBytes(std::span<const std::size_t> positions) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void dropEvent(QDropEvent* event) override;

 private:
  void OnModified(int position, int type, const char* text, int length);
  bool Refuses(const QString& text) const;
  std::string_view RangeText(std::size_t from, std::size_t to) const;

  std::size_t charLength_ = 0;
  std::size_t pendingDeleteChars_ = 0;
  std::size_t pendingDeletePosition_ = 0;
  bool anyCharacter_ = false;
};

}  // namespace trovex::viewer
