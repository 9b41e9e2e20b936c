// Dateifrm: the controls at their places, the window's load and its geometry set-up.
#include "dateifrm.h"

#include <platform/drives.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "dateifrm_layout.h"
#include "drive_list.h"
#include "file_list_box.h"
#include "file_type_box.h"
#include "folder_list.h"
#include "result_list.h"
#include "splitter_bar.h"
#include "start_up.h"
#include "text_box.h"
#include "trovex/captions.h"
#include "trovex/windows_common/qt_text.h"
#include "trovex/windows_common/twips.h"

namespace trovex::app {
namespace {

// Builds the main window in two stages. The constructor creates the controls, places them from a
// layout table in twips and connects their events; Load then fills in captions, file types and the
// first folder that opens, and hands the controls to the geometry service. Object names tie the
// stages together, since places and most captions are looked up by them. The resize and close
// handlers pass geoItems_ on to the same service, so GeometrySetUp has to fill it first.
constexpr QColor kLightCyan(192, 255, 255);    // &H00FFFFC0&
constexpr QColor kLightYellow(255, 255, 192);  // &H00C0FFFF&

// Sets two palette roles because lists paint their background with Base and labels with Window; a
// label also needs the automatic fill to show its colour at all.
void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The name is a lookup key, not a mere label: CreateControls finds the control's place by it, and
// ApplyCaptions the texts of buttons and check boxes. It must match the tables exactly, including
// forms such as "Label1(0)".
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// A narrow arrow leaves most of the box's 46 pixels to the text.
QString ComboSheet(const QFont& font) {
  // The font has to be sized in points: pointSizeF gives -1 for a font sized in pixels.
  return QString(
             "QComboBox { padding: 0px 1px 0px 2px; font: %1 %2pt \"%3\"; } "
             "QComboBox::drop-down { width: 11px; }")
      .arg(font.bold() ? "bold" : "normal")
      .arg(font.pointSizeF())
      .arg(font.family());
}

}  // namespace

// The order matters: dpi_ is needed by every Pixels call, and ConnectEvents uses the controls that
// CreateControls makes. The lists stay unfilled until Load.
Dateifrm::Dateifrm(AppState& state, GeometryService& geo, HintService& hints,
                   std::function<void()> closeProgram)
    : state_(state), geo_(geo), hints_(hints), closeProgram_(std::move(closeProgram)) {
  setObjectName("Dateifrm");
  setWindowTitle("  SEEKWELL");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  dpi_ = ScreenDpi();
  setFixedSize(Pixels(kDateifrmWidth), Pixels(kDateifrmHeight));
  move(Pixels(kDateifrmLeft), Pixels(kDateifrmTop));
  CreateControls();
  ConnectEvents();
}

Dateifrm::~Dateifrm() {
  // The children go in QWidget's destructor, after this one: what they signal or call back while
  // they go must not reach the half-destroyed window.
  DisconnectEvents();
  // A replace that still runs ends after the file it is rewriting (its runner waits for that);
  // its end will not come, so the busy cursor goes now.
  if (replacer_.Running()) QApplication::restoreOverrideCursor();
}

int Dateifrm::Pixels(int twips) const {
  return TwipsToPixels(twips, dpi_);
}

// Each control gets the window as its parent, which owns and deletes it; the public pointers are
// plain references and must not be deleted.
void Dateifrm::CreateControls() {
  Drive1 = Named(new DriveList(this), "Drive1");
  Dir1 = Named(new FolderList(this), "Dir1");
  SetBackground(Dir1, kLightCyan);
  Picture1 = Named(new SplitterBar(this), "Picture1");
  File1 = Named(new FileListBox(this), "File1");
  SetBackground(File1, kLightYellow);
  List1 = Named(new ResultList(this), "List1");
  Label1[0] = Named(new QLabel("Suchen nach:", this), "Label1(0)");
  Text1[0] = Named(new TextBox(this), "Text1(0)");
  Label1[1] = Named(new QLabel("Ersetzen durch:", this), "Label1(1)");
  Text1[1] = Named(new TextBox(this), "Text1(1)");
  Check2 = Named(new QCheckBox("Alle Unterverzeichnisse durchsuchen", this), "Check2");
  Check3 = Named(new QCheckBox("Nur ganzes Wort suchen", this), "Check3");
  Check4 = Named(new QCheckBox(QString::fromUtf8("Groß/Kleinschreibung beachten"), this), "Check4");
  cmdAll = Named(new QPushButton("In allen Dateien ersetzen", this), "cmdAll");
  cmdSearch = Named(new QPushButton("Suchen", this), "cmdSearch");
  // The window is no dialog, so this flag affects only the button's look; keyPressEvent is what
  // makes Enter start the search.
  cmdSearch->setDefault(true);
  cmdPrev = Named(new QPushButton("<<", this), "cmdPrev");
  cmdPrev->setEnabled(false);
  cmdNext = Named(new QPushButton(">>", this), "cmdNext");
  cmdNext->setEnabled(false);
  Combo1 = Named(new QComboBox(this), "Combo1");
  Combo1->setEditable(true);
  // Keeps typed text from becoming an entry of the list when Enter is pressed.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setEditText("ASCII");
  Combo1->setStyleSheet(ComboSheet(Combo1->font()));
  cmdPrint = Named(new QPushButton(this), "cmdPrint");
  cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cmdStop = Named(new QPushButton("Stop", this), "cmdStop");
  cmdEnd = Named(new QPushButton("Beenden", this), "cmdEnd");
  Label3 = Named(new QLabel(this), "Label3");
  SetBackground(Label3, kLightCyan);
  Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label3->setLineWidth(1);
  Check1 = Named(new QCheckBox(this), "Check1");
  Check1->setToolTip("Alle Dateien");
  Label2 = Named(new QLabel("*.*", this), "Label2");
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setToolTip("Alle Dateien");

  // Direct children only: the line edit inside Combo1 and the inner parts of the lists are laid
  // out by their own parents.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QByteArray name = child->objectName().toUtf8();
    const TwipRect place = DateifrmPlace(std::string_view(name.constData(), name.size()));
    // A place without width means the table gives none for this name, and the control stays where
    // it is.
    if (place.width > 0) child->setGeometry(PlaceInPixels(place, dpi_));
  }
  // ApplyCaptions leaves these three out when it sets the common font; a button added here must be
  // left out there too.
  for (QPushButton* button : {cmdPrev, cmdNext, cmdPrint}) {
    QFont big = button->font();
    big.setPointSizeF(9.75);
    big.setBold(true);
    button->setFont(big);
  }
}

void Dateifrm::ApplyCaptions() {
  const int language = state_.Language;
  auto text = [](std::string_view utf8) { return FromHost(utf8); };
  for (QPushButton* button : {cmdSearch, cmdPrev, cmdNext, cmdStop, cmdEnd, cmdAll, cmdPrint}) {
    const QByteArray name = button->objectName().toUtf8();
    const std::string_view control(name.constData(), static_cast<std::size_t>(name.size()));
    button->setText(text(ButtonCaption(language, control)));
    button->setToolTip(text(ButtonToolTip(language, "Dateifrm", control, -1)));
  }
  for (QCheckBox* box : {Check1, Check2, Check3, Check4}) {
    const QByteArray name = box->objectName().toUtf8();
    box->setText(text(CheckBoxCaption(
        language, std::string_view(name.constData(), static_cast<std::size_t>(name.size())))));
  }
  // The index tells the members of a control array apart; controls that stand alone, such as
  // Label2, pass -1.
  Label1[0]->setText(text(LabelCaption(language, "Label1", 0)));
  Label1[1]->setText(text(LabelCaption(language, "Label1", 1)));
  Label2->setText(text(LabelCaption(language, "Label2", -1)));
  Label3->setText(text(LabelCaption(language, "Label3", -1)));

  // One font for every control; "<<" and ">>" and the picture button keep their larger size.
  const QFont font = FittingWindowFont(*this);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == cmdPrev || child == cmdNext || child == cmdPrint) continue;
    child->setFont(font);
  }
  // A style sheet decides the box's font once it has one.
  Combo1->setStyleSheet(ComboSheet(FittingComboFont(*Combo1, font)));
}

void Dateifrm::FillFileTypeBox() {
  Combo1->clear();
  for (const std::string& entry : FileTypeEntries(state_.PatternList)) {
    Combo1->addItem(FromHost(entry));
  }
  // Adding the first entry to an empty box makes it the current one. Index -1 takes that back but
  // also clears the edit field, so the text is set afterwards.
  Combo1->setCurrentIndex(-1);
  Combo1->setEditText("ASCII");
}

void Dateifrm::Load() {
  ApplyCaptions();
  FillFileTypeBox();
  // Taken before GeometrySetUp can move anything: these are the values to which List1 returns, at
  // the end of Load and when Check2 is unticked.
  listHeight_ = List1->height();
  listTop_ = List1->y();
  File1->SetPattern(state_.PatternList);
  std::string folder = state_.StartFolder;
  if (folder.empty() || !Dir1->SetPath(folder)) {
    // Without a folder to open, the lists start where the program was started.
    folder = platform::CurrentFolder();
    if (folder.empty() || !Dir1->SetPath(folder)) {
      // Last resort: the root of the first mapped drive that opens, so letter D tries "D:\".
      for (const char letter : platform::MappedDriveLetters()) {
        if (Dir1->SetPath(std::string(1, letter) + ":\\")) break;
      }
    }
  }
  // Uses the path Dir1 really has, which may differ from the folder asked for.
  Drive1->ShowDriveOf(Dir1->Path());
  state_.CurrentMark = 1;
  geoMode_ = 1;
  GeometrySetUp();
  cmdAll->setEnabled(false);
  // Restores top and height after the geometry set-up; x and width stay as the service left them.
  PlaceList1(listTop_, listHeight_);
}

// Setting geoItems_.window also opens the way for resizeEvent, which passes nothing on while it is
// null.
void Dateifrm::GeometrySetUp() {
  geoItems_ = GeoItems{};
  geoItems_.window = this;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The screen size in twips, 1440 to the inch: 1920 pixels at 96 dpi give 28800. Multiplying
    // first keeps the integer division from losing the fraction of twips per pixel.
    geoItems_.FC = std::array<int, 4>{0, 0, screen->geometry().width() * 1440 / dpi_,
                                      screen->geometry().height() * 1440 / dpi_};
  }
  SplitterItems splitterItems;
  QWidget* bar = Picture1;
  // Bit 0 of geoMode_ decides whether the splitter bar is registered with the two groups of
  // controls it separates; Load sets it.
  if (geoMode_ & 1) geo_.AddToTA(splitterItems, bar, {Dir1, Drive1}, {File1, List1});
  geo_.AddTheRest(geoItems_, splitterItems, state_.AppFolder, kAppTitle, geoMode_);
}

void Dateifrm::PlaceList1(int top, int height) {
  List1->setGeometry(List1->x(), top, List1->width(), height);
}

// The search is cancelled first and the geometry written while the window still has it. Exiting
// keeps a close that comes while the program is already ending from starting that end again.
void Dateifrm::closeEvent(QCloseEvent* event) {
  runner_.Cancel();
  geo_.GeoSchreiben(geoItems_);
  if (!state_.Exiting && closeProgram_) closeProgram_();
  event->accept();
}

void Dateifrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (geoItems_.window) geo_.FormSize(geoItems_);
}

// Enter is used up here even when nothing can be pressed. If the focused button is disabled, the
// key falls through to the search, provided that cmdSearch is enabled.
void Dateifrm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter presses the button that has the focus, anywhere else the default button.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled()) {
      focused->click();
    } else if (cmdSearch->isEnabled()) {
      cmdSearch_Click();
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace trovex::app
