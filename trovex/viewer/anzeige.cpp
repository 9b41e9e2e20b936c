// Anzeige: the window's events and commands; the rules themselves live in plain functions.
#include "anzeige.h"

#include <platform/beep.h>
#include <platform/codepage.h>
#include <platform/messagebox.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <optional>
#include <string>
#include <vector>

#include <trovex/captions.h>
#include <trovex/mark_refresh.h>
#include <trovex/mark_tracking.h>
#include <trovex/rich_text.h>
#include <trovex/text_helpers.h>
#include <trovex/windows_common/qt_text.h>
#include <trovex/windows_common/twips.h>

#include "char_search.h"
#include "confirm_delete.h"
#include "read_viewer_file.h"
#include "replace_all.h"
#include "save_viewer_file.h"
#include "show_file_dialog.h"
#include "viewer_edit.h"
#include "viewer_text_codec.h"
#include "viewer_title.h"

namespace trovex::viewer {
namespace {

// The layout is given in twips.
int Px(int twips) {
  return app::TwipsToPixels(twips, app::ScreenDpi());
}

constexpr int kButtonSize = 330;
constexpr int kButtonTop = 45;
constexpr std::array<int, Anzeige::kButtonCount> kButtonLefts = {135,  495,  945,  1305,
                                                                 1755, 2115, 2565, 3015};
constexpr int kEditTop = 390;

constexpr std::array<QStyle::StandardPixmap, Anzeige::kButtonCount> kButtonIcons = {
    QStyle::SP_DialogOpenButton,  QStyle::SP_DialogSaveButton,     QStyle::SP_ArrowForward,
    QStyle::SP_ArrowBack,         QStyle::SP_DialogApplyButton,    QStyle::SP_BrowserReload,
    QStyle::SP_DialogCloseButton, QStyle::SP_MessageBoxInformation};

// The clipboard's text: UTF-8 for a file that takes any character, else Windows-1252, nothing
// when it holds a character the code page cannot.
std::optional<std::string> ClipboardText(bool anyCharacter) {
  const std::string utf8 = QApplication::clipboard()->text().toStdString();
  if (anyCharacter) return utf8;
  std::string ansi;
  if (!platform::Utf8ToAnsi(utf8, ansi)) return std::nullopt;
  return ansi;
}

// The search and replacement texts, Windows-1252 as the main window gives them, as characters.
std::u32string AnsiToChars(std::string_view ansi) {
  return DecodeChars(platform::AnsiToUtf8(ansi));
}

}  // namespace

Anzeige::Anzeige(AppState& state, app::GeometryService* geometry, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      geometry_(geometry),
      edit_(new ViewerEdit(this)),
      rich_(*edit_) {
  setObjectName(QStringLiteral("Anzeige"));
  setWindowTitle(QStringLiteral("  SEEKWELL:    "));
  setGeometry(Px(585), Px(3045), Px(10125), Px(8775));
  edit_->setObjectName(QStringLiteral("RichTextBox1"));
  edit_->setGeometry(0, Px(kEditTop), Px(10155), Px(8400));
  edit_->onTextChanged = [this](std::size_t caret) { OnTextChanged(caret); };
  edit_->onEdit = [this](std::size_t position, std::size_t removed, std::string_view inserted) {
    if (richMode_) rich_.OnEdit(position, removed, inserted);
  };
  CreateButtons();
  chooseFile_ = [this](const OpenFileRequest& request) {
    return ShowFileDialog(this, kOpenDialog, request.title, {}, request.filter,
                          request.initialFolder, request.defaultExtension);
  };
  geoMode_ = 0;
  GeometrySetUp();
}

void Anzeige::CreateButtons() {
  for (int index = 0; index < kButtonCount; ++index) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(index));
    button->setGeometry(Px(kButtonLefts[static_cast<std::size_t>(index)]), Px(kButtonTop),
                        Px(kButtonSize), Px(kButtonSize));
    button->setIcon(style()->standardIcon(kButtonIcons[static_cast<std::size_t>(index)]));
    const std::string_view tip = ButtonToolTip(state_.Language, "Anzeige", "Command1", index);
    button->setToolTip(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
    connect(button, &QToolButton::clicked, this, [this, index] { Command1_Click(index); });
    buttons_[static_cast<std::size_t>(index)] = button;
  }
  buttons_[7]->setVisible(false);
  buttons_[2]->setEnabled(false);  // no marks yet
}

void Anzeige::GeometrySetUp() {
  geoItems_ = app::GeoItems{};
  geoItems_.window = this;
  geoItems_.Pfad = state_.AppFolder;
  geoItems_.Titel = "Seekwell";
  geoItems_.GeoArt = geoMode_;
  if (!geometry_) return;
  geometry_->GeoLaden(geoItems_, geoMode_);
  geometry_->FormGeo(geoItems_);
}

void Anzeige::LoadFile(const std::string& name, std::string_view mode) {
  state_.CurrentFile = name;
  state_.IsRtf = IsRichTextPath(name);
  setWindowTitle(QString::fromStdString(ViewerTitle(name)));
  const FileText file = ReadViewerFile(name);
  state_.WasCompressed = file.compressed;
  partial_ = file.partial;
  // Filled unseen, painted once.
  edit_->setUpdatesEnabled(false);
  state_.Delimiters = DelimitersFor(name);
  // A ".rtf" file that holds no RTF is shown, and saved, as the plain text it is.
  richMode_ = false;
  encoding_ = TextEncoding::Windows1252;
  tail_.clear();
  if (state_.IsRtf && rich_.Load(file.text)) {
    richMode_ = true;
    edit_->SetAnyCharacterAllowed(true);
  } else {
    ViewerText shown = DecodeViewerText(file.text);
    tail_ = std::move(shown.tail);
    ShowPlainText(shown.utf8, shown.encoding);
  }
  state_.ViewerTextLength = edit_->CharLength();
  if (mode == "L") {
    if (state_.SearchText.empty() && main_) {
      const std::string box = main_->SearchBoxText();
      if (box.find_first_not_of(' ') != std::string::npos) {
        state_.SearchTextUtf8 = box;
        state_.SearchText = app::ToAnsi(QString::fromStdString(box));
        state_.SearchLength = state_.SearchText.size();
      }
    }
    if (state_.SearchText.empty()) {
      platform::Beep();
    } else {
      state_.MarksPresent = false;
      RefreshArr();
    }
  }
  edit_->setUpdatesEnabled(true);
}

void Anzeige::RefreshArr() {
  std::size_t length = state_.SearchLength;
  MarkRefresh refresh;
  // Rich text shows every script too: it is searched on characters when the search text or the
  // document holds a character Windows-1252 lacks (the document's Windows-1252 form would show
  // such a character as "?", found by a search for "?" and ending a word).
  std::string ansi;
  const bool fitsCodePage = !CharMode() && edit_->AnsiText(ansi);
  const bool onChars = CharMode() || (richMode_ && (!SearchTextFitsCodePage() || !fitsCodePage));
  if (onChars && !state_.SearchText.empty()) {
    const std::u32string search = SearchChars();
    length = search.size();
    refresh =
        RecordMarks(state_, FindCharMarks(DecodeChars(edit_->Utf8Text()), search,
                                          state_.CompareMode, state_.WholeWord, state_.Delimiters));
  } else if (SearchTextFitsCodePage()) {
    refresh = RefreshMarks(state_, ansi);
  } else {
    // A text with characters Windows-1252 lacks occurs nowhere in a Windows-1252 text.
    refresh = RecordMarks(state_, MarkScan{});
  }
  const bool recorded = !refresh.starts.empty();
  if (recorded) {
    if (richMode_) {
      rich_.Mark(refresh.starts, length);
    } else {
      edit_->StyleRanges(refresh.starts, length, ViewerEdit::kMarkStyle);
    }
    edit_->SelectChars(refresh.starts.front(), length);
  }
  if (refresh.beep) platform::Beep();
  buttons_[2]->setEnabled(recorded);
  if (main_) main_->SetNextEnabled(recorded);
}

bool Anzeige::SaveViewerFile() {
  std::string content;
  if (richMode_) {
    content = rich_.Source();
  } else if (!EncodeViewerText(encoding_, edit_->Utf8Text(), tail_, content)) {
    platform::Beep();  // never reached while typing is refused, but no byte is ever guessed
    return false;
  }
  return viewer::SaveViewerFile(state_, content, partial_);
}

void Anzeige::ShowPlainText(std::string_view utf8, TextEncoding encoding) {
  richMode_ = false;
  encoding_ = encoding;
  // The beep for characters beyond the code page is for files written in it.
  edit_->SetAnyCharacterAllowed(encoding != TextEncoding::Windows1252);
  edit_->ResetStyles();
  edit_->SetUtf8Text(utf8);
}

void Anzeige::Clear() {
  ShowPlainText({}, TextEncoding::Windows1252);
  state_.CurrentFile.clear();
  setWindowTitle({});
}

bool Anzeige::HasText() const {
  return !edit_->IsEmpty();
}

void Anzeige::SelectRange(int start, int length) {
  if (start < 0 || length < 0) return;
  edit_->SelectChars(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

void Anzeige::SetNextEnabled(bool enabled) {
  buttons_[2]->setEnabled(enabled);
}

void Anzeige::FocusText() {
  activateWindow();
  edit_->setFocus();
}

void Anzeige::Command1_Click(int index) {
  switch (index) {
    case 0:
      OpenFile();
      break;
    case 1:
      SaveViewerFile();
      break;
    case 2:
      if (main_) main_->cmdNext_Click();
      break;
    case 3:
      if (main_) main_->cmdPrev_Click();
      break;
    case 4:
      Replace();
      break;
    case 5:
      ReplaceAll();
      break;
    case 6:
      if (main_) main_->cmdEnd_Click();
      break;
    default:
      break;
  }
}

void Anzeige::OnTextChanged(std::size_t caret) {
  KeepMarksInStep(state_, edit_->CharLength(), caret);
}

void Anzeige::OpenFile() {
  if (!main_) return;
  const std::string path = chooseFile_(
      OpenFileRequest{"Datei \xF6"
                      "ffnen:",
                      std::string("All Files\0*.*", 13), main_->CurrentFolder(), "rem"});
  if (path.empty()) return;
  main_->Anzeigen(path, "DF");
  const int slash = LastPos(path, "\\");
  if (slash > 0) {
    const auto cut = static_cast<std::size_t>(slash);
    main_->FollowFile(path.substr(0, cut - 1), platform::ToLowerAnsi(path.substr(cut)));
  }
  state_.FollowingFile = false;
  state_.Modified = false;
}

std::u32string Anzeige::SearchChars() const {
  return state_.SearchTextUtf8.empty() ? AnsiToChars(state_.SearchText)
                                       : DecodeChars(state_.SearchTextUtf8);
}

bool Anzeige::SearchTextFitsCodePage() const {
  std::string ansi;
  return state_.SearchTextUtf8.empty() || platform::Utf8ToAnsi(state_.SearchTextUtf8, ansi);
}

ReplaceChoice Anzeige::ConfirmDelete(ReplaceScope scope) {
  const std::string typed = main_ ? main_->ReplacementBoxText() : std::string();
  std::string box = typed;
  if (!TakesAnyCharacter() && !platform::Utf8ToAnsi(typed, box)) {
    // A Windows-1252 text cannot take it: as with typing such a character, a beep.
    platform::Beep();
    return ReplaceChoice::Cancel;
  }
  return viewer::ConfirmDelete(scope, state_, edit_->IsEmpty(), box,
                               ClipboardText(TakesAnyCharacter()), replacementText_);
}

void Anzeige::Replace() {
  if (ConfirmDelete(ReplaceScope::One) == ReplaceChoice::Cancel) return;
  RefreshArr();
  if (state_.WholeWord ? state_.WholeWordFound : state_.MarksPresent) {
    if (richMode_) {
      rich_.TakeFormatOfChar(static_cast<std::size_t>(state_.Marks.front()));
      edit_->ReplaceSelectionUtf8(replacementText_, ViewerEdit::kKeepStyles);
      rich_.ForgetInsertFormat();
    } else if (CharMode()) {
      edit_->ReplaceSelectionUtf8(replacementText_, ViewerEdit::kMarkStyle);
    } else {
      edit_->ReplaceSelectionAnsi(replacementText_, ViewerEdit::kMarkStyle);
    }
  }
  state_.Modified = true;
}

void Anzeige::ReplaceAll() {
  if (ConfirmDelete(ReplaceScope::All) == ReplaceChoice::Cancel) return;
  // Rich text holding only what the code page holds, and a Windows-1252 file, are replaced in
  // Windows-1252 as ever; rich text goes by characters once any of the three is beyond it.
  std::string text;
  std::string replacement = replacementText_;
  bool onChars = CharMode();
  if (richMode_) {
    onChars = !SearchTextFitsCodePage() || !platform::Utf8ToAnsi(replacementText_, replacement) ||
              !edit_->AnsiText(text);
  } else if (!CharMode() && !SearchTextFitsCodePage()) {
    // Nothing in a Windows-1252 text holds it; its code-page form ("?") is never replaced.
    platform::Beep();
    return;
  } else if (!CharMode() && !edit_->AnsiText(text)) {
    // Characters the code page cannot hold would come back as "?".
    platform::Beep();
    return;
  }
  std::vector<std::size_t> marks;
  std::size_t markLength = 0;
  if (onChars) {
    const std::u32string chars = DecodeChars(replacementText_);
    CharReplaceAllResult result =
        ReplaceAllInChars(state_, DecodeChars(edit_->Utf8Text()), SearchChars(), chars);
    edit_->setUpdatesEnabled(false);
    if (richMode_) {
      rich_.LoadText(EncodeChars(result.text));
    } else {
      ShowPlainText(EncodeChars(result.text), encoding_);
    }
    marks = std::move(result.marks);
    markLength = chars.size();
  } else {
    ReplaceAllResult result = ReplaceAllInText(state_, text, replacement);
    edit_->setUpdatesEnabled(false);
    if (richMode_) {
      rich_.LoadText(platform::AnsiToUtf8(result.text));
    } else {
      ShowPlainText(platform::AnsiToUtf8(result.text), TextEncoding::Windows1252);
    }
    marks = std::move(result.marks);
    markLength = replacement.size();
  }
  if (marks.empty() && !replacementText_.empty()) platform::Beep();
  if (richMode_) {
    rich_.Mark(marks, markLength);
  } else {
    edit_->StyleRanges(marks, markLength, ViewerEdit::kMarkStyle);
  }
  edit_->setUpdatesEnabled(true);
  state_.Modified = true;
}

void Anzeige::closeEvent(QCloseEvent* event) {
  if (HasText()) {
    if (state_.Modified &&
        platform::ShowMessageBox(kSaveChangesQuestion, "  SEEKWELL:", platform::MsgButtons::YesNo,
                                 platform::MsgIcon::Question,
                                 platform::MsgAnswer::Yes) == platform::MsgAnswer::Yes) {
      SaveViewerFile();
    }
    ShowPlainText({}, TextEncoding::Windows1252);
  }
  if (geometry_) geometry_->GeoSchreiben(geoItems_);
  event->accept();
  if (!state_.Exiting && main_) main_->cmdEnd_Click();
}

void Anzeige::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != 0) return;
  // The text area fills the window below the button row, down to its bottom edge. It starts 60
  // twips lower than a button is high, so taking a button's height off the window's height instead
  // would push its last 60 twips (the bottom of the last line and of the scroll bars) under the
  // window's edge.
  edit_->setGeometry(0, Px(kEditTop), width(), height() - Px(kEditTop));
}

}  // namespace trovex::viewer
