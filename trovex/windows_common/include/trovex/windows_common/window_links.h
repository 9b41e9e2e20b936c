// What each of the two windows asks of the other. The main window and the viewer hold each other
// through these, so either can be driven in tests beside a stand-in for the other.
#pragma once

#include <string>
#include <string_view>

namespace trovex::app {

// The main window as the viewer sees it.
class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;

  // Loads a file into the viewer: mode "F" (the file list's selection; name is ignored), "L" (a
  // result; marks are built) or "DF" (the viewer's open button).
  virtual void Anzeigen(const std::string& name, std::string_view mode) = 0;
  virtual void MarkText(int index) = 0;
  virtual void cmdPrev_Click() = 0;
  virtual void cmdNext_Click() = 0;
  virtual void cmdEnd_Click() = 0;

  virtual void SetNextEnabled(bool enabled) = 0;       // cmdNext
  virtual void SetPrevNextEnabled(bool enabled) = 0;   // cmdPrev and cmdNext together
  virtual std::string SearchBoxText() const = 0;       // Text1(0), UTF-8
  virtual std::string ReplacementBoxText() const = 0;  // Text1(1), UTF-8
  virtual std::string CurrentFolder() const = 0;       // Dir1's folder, Windows form
  // Makes Drive1, Dir1 and File1 show folder and selects the entry equal to name in lower case
  // (none when the file list does not hold it), with FollowingFile set meanwhile.
  virtual void FollowFile(const std::string& folder, const std::string& lowerName) = 0;
};

// The viewer as the main window sees it.
class ViewerLink {
 public:
  virtual ~ViewerLink() = default;

  // Fills the viewer with the file name in mode "F", "L" or "DF" (steps after the main window has
  // resolved the name and before it sets its buttons).
  virtual void LoadFile(const std::string& name, std::string_view mode) = 0;
  virtual void RefreshArr() = 0;
  virtual bool SaveViewerFile() = 0;
  // Shows no file: empties the text and CurrentFile.
  virtual void Clear() = 0;
  virtual bool HasText() const = 0;
  // Selects the character range (0-based start, length) and scrolls it into view.
  virtual void SelectRange(int start, int length) = 0;
  virtual void SetNextEnabled(bool enabled) = 0;  // Command1(2)
  // Puts the keyboard focus into the viewer's text.
  virtual void FocusText() = 0;
};

}  // namespace trovex::app
