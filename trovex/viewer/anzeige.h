// Anzeige: the viewer/editor window, one file at a time with its marks, toolbar and save.
#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <trovex/app_state.h>
#include <trovex/text_encoding.h>
#include <trovex/windows_common/services/geometry_service.h>
#include <trovex/windows_common/window_links.h>

#include "confirm_delete.h"
#include "rich_view.h"

class QToolButton;

namespace trovex::viewer {

class ViewerEdit;

// What the open button asks of a file dialog; tests answer it without one.
struct OpenFileRequest {
  std::string title;
  std::string filter;
  std::string initialFolder;
  std::string defaultExtension;
};

class Anzeige : public QWidget, public app::ViewerLink {
 public:
  static constexpr int kButtonCount = 8;

  // The window loads at once: tool tips, layout and the geometry set-up through geometry (none
  // in tests that need no saved geometry).
  Anzeige(AppState& state, app::GeometryService* geometry, QWidget* parent = nullptr);

  void SetMainWindow(app::MainWindowLink* mainWindow) { main_ = mainWindow; }

  // ViewerLink.
  void LoadFile(const std::string& name, std::string_view mode) override;
  void RefreshArr() override;
  bool SaveViewerFile() override;
  void Clear() override;
  bool HasText() const override;
  void SelectRange(int start, int length) override;
  void SetNextEnabled(bool enabled) override;
  void FocusText() override;

  // Command1(index) click: 0 open, 1 save, 2 next, 3 previous, 4 replace, 5 replace all, 6 end,
  // 7 (invisible) nothing.
  void Command1_Click(int index);
  QToolButton* Command1(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  ViewerEdit* RichTextBox1() const { return edit_; }

  // Replaces the file dialog of the open button; it returns the chosen path or an empty text.
  void SetOpenFileChooser(std::function<std::string(const OpenFileRequest&)> chooser) {
    chooseFile_ = std::move(chooser);
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateButtons();
  void GeometrySetUp();
  void OnTextChanged(std::size_t caret);
  // Shows a plain text (UTF-8) in the plain look, as a file in encoding shows.
  void ShowPlainText(std::string_view utf8, TextEncoding encoding);
  // A plain UTF-8 or UTF-16 file: searched, marked and replaced on characters.
  bool CharMode() const { return !richMode_ && encoding_ != TextEncoding::Windows1252; }
  // Whether the text can hold any character: a UTF-8 or UTF-16 file, and rich text (\uN).
  bool TakesAnyCharacter() const { return richMode_ || CharMode(); }
  // The search text as characters, as typed in the main window.
  std::u32string SearchChars() const;
  // Whether a Windows-1252 text can hold the search text as typed.
  bool SearchTextFitsCodePage() const;
  void OpenFile();
  void Replace();
  void ReplaceAll();
  ReplaceChoice ConfirmDelete(ReplaceScope scope);

  AppState& state_;
  app::GeometryService* geometry_;
  app::MainWindowLink* main_ = nullptr;
  ViewerEdit* edit_;
  RichView rich_;
  bool richMode_ = false;  // the text is a rich-text document (else plain text in encoding_)
  TextEncoding encoding_ = TextEncoding::Windows1252;
  std::string tail_;  // the odd last byte of a UTF-16 file
  std::array<QToolButton*, kButtonCount> buttons_{};
  std::function<std::string(const OpenFileRequest&)> chooseFile_;
  app::GeoItems geoItems_;
  int geoMode_ = 0;
  // The text ConfirmDelete fetched last: UTF-8 where the text takes any character, else
  // Windows-1252.
  std::string replacementText_;
  bool partial_ = false;  // the shown text is only part of the file
};

}  // namespace trovex::viewer
