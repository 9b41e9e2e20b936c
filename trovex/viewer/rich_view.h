// RichView: a rich-text document shown in the viewer's control, kept in step with its edits.
#pragma once

#include <QMetaObject>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <trovex/richtext/document.h>

namespace trovex::viewer {

class ViewerEdit;

// The document is the truth: the control shows its text, one control style per distinct format,
// and every edit made in the control is made in the document too, so that kept source and formats
// stay where they belong and a save writes them back. The control's undo undoes the document's
// edit too: kept source an edit took comes back with the text.
class RichView {
 public:
  explicit RichView(ViewerEdit& edit);
  ~RichView();
  RichView(const RichView&) = delete;
  RichView& operator=(const RichView&) = delete;

  // Reads RTF source and shows it; false, with the control untouched, when it is no RTF.
  bool Load(std::string_view source);
  // Shows a plain text (UTF-8) as a document of one format (replace-all leaves this).
  void LoadText(std::string_view utf8);

  // Makes the ranges bold red in the document and the control.
  void Mark(std::span<const std::size_t> starts, std::size_t length);
  // The text the next edit inserts takes the format of the character at position instead of
  // that of the character before the insertion (a replacement takes the mark's format).
  void TakeFormatOfChar(std::size_t position) { insertFormat_ = document_.FormatAt(position); }
  void ForgetInsertFormat() { insertFormat_.reset(); }

  // Forwards an edit of the control: removed characters at position, or inserted UTF-8 text.
  void OnEdit(std::size_t position, std::size_t removed, std::string_view inserted);

  // The RTF source of the document as it now stands.
  std::string Source() const;
  const richtext::Document& Document() const { return document_; }

 private:
  void Show();
  // After the control's own handling of a change: a user's edit that took kept source leaves a
  // step in the control's undo history, and undoing that step puts the source back.
  void AfterChange(int type, int token);
  void StyleAll();
  int StyleFor(const richtext::CharFormat& format);

  ViewerEdit& edit_;
  richtext::Document document_;
  std::vector<richtext::CharFormat> styleFormats_;  // the format of each style handed out
  std::vector<int> styleNumbers_;
  std::optional<richtext::CharFormat> insertFormat_;
  bool showing_ = false;  // the control is being filled from the document
  QMetaObject::Connection changes_;
  std::optional<richtext::EditTrace> lastTrace_;  // of the edit the control is reporting
  std::vector<richtext::EditTrace> traces_;       // by the token of their undo step
  std::optional<std::size_t> restoring_;          // undone step whose source returns with the text
};

}  // namespace trovex::viewer
