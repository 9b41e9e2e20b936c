// The caption and tool-tip tables.
#include "trovex/captions.h"

#include <span>

#include "trovex/app_state.h"

namespace trovex {
namespace {

// Answers caption and tool-tip queries from constant tables of rows, each holding a German and an
// English text. The public functions each pick one table and hand the key (window, control, index)
// to Lookup, which scans it and chooses the language. The views returned point into string
// literals, so they stay valid for the whole run and nobody frees them.
struct CaptionRow {
  // Compared for equality like the other keys: an empty window is found only by a lookup that
  // passes "", as the caption functions do.
  std::string_view window;  // empty: any window
  std::string_view control;
  int index;  // -1: not a control array
  std::string_view german;
  std::string_view english;
};

constexpr CaptionRow kButtonCaptions[] = {
    {"", "cmdSearch", -1, "Suchen", "Search"},
    {"", "cmdPrev", -1, "<<", "<<"},
    {"", "cmdNext", -1, ">>", ">>"},
    {"", "cmdStop", -1, "Stop", "Stop"},
    {"", "cmdEnd", -1, "Beenden", "Close"},
    {"", "cmdAll", -1, "In allen Dateien ersetzen", "Replace in all files"},
    // Beside OK in the box that ends replace in all files.
    {"", "Undo", -1, "Rückgängig", "Undo"},
};

constexpr CaptionRow kCheckBoxCaptions[] = {
    {"", "Check2", -1, "Alle Unterverzeichnisse durchsuchen", "Search in all subdirectories"},
    {"", "Check3", -1, "Nur ganzes Wort suchen", "Search only whole words"},
    {"", "Check4", -1, "Groß/Kleinschreibung beachten", "Search case sensitiv"},
};

constexpr CaptionRow kLabelCaptions[] = {
    {"", "Label1", 0, "Suchen nach:", "Search for:"},
    {"", "Label1", 1, "Ersetzen durch:", "Replace with:"},
};

// Command1 is a control array, so its rows differ only in index; asking for it with -1 finds
// nothing.
constexpr CaptionRow kButtonToolTips[] = {
    {"Anzeige", "Command1", 0, "Datei öffnen", "Open File"},
    {"Anzeige", "Command1", 1, "Datei speichern", "Save File"},
    {"Anzeige", "Command1", 2, "Nächstes", "Next"},
    {"Anzeige", "Command1", 3, "Vorheriges", "Previous"},
    {"Anzeige", "Command1", 4, "Ersetzen", "Replace"},
    {"Anzeige", "Command1", 5, "Alle ersetzen", "Replace All"},
    {"Anzeige", "Command1", 6, "Beenden", "Close"},
    {"Anzeige", "Command1", 7, "Über...", "About..."},
    {"Dateifrm", "cmdSearch", -1, "Dateien durchsuchen", "Search in files"},
    {"Dateifrm", "cmdPrev", -1, "Vorhergehende Markierung", "Previous mark"},
    {"Dateifrm", "cmdNext", -1, "Nächste Markierung", "Next mark"},
    {"Dateifrm", "cmdPrint", -1, "Liste schreiben", "Write list"},
    {"Dateifrm", "cmdStop", -1, "Suche abbrechen", "Stop search"},
    {"Dateifrm", "cmdEnd", -1, "Programm schließen", "Close program"},
};

// The first row matching all three keys, case-sensitively, wins, so a duplicate further down would
// never be reached. Any language but 1031 gives English.
std::string_view Lookup(std::span<const CaptionRow> table, int language, std::string_view window,
                        std::string_view control, int index) {
  for (const CaptionRow& row : table) {
    if (row.window == window && row.control == control && row.index == index)
      return language == kLanguageGerman ? row.german : row.english;
  }
  // This view's data() is null, so callers should go by its size.
  return {};
}

}  // namespace

std::string_view ButtonCaption(int language, std::string_view button) {
  return Lookup(kButtonCaptions, language, "", button, -1);
}

std::string_view CheckBoxCaption(int language, std::string_view checkBox) {
  return Lookup(kCheckBoxCaptions, language, "", checkBox, -1);
}

std::string_view LabelCaption(int language, std::string_view label, int index) {
  return Lookup(kLabelCaptions, language, "", label, index);
}

std::string_view ButtonToolTip(int language, std::string_view window, std::string_view button,
                               int index) {
  // For example, 1031, "Anzeige", "Command1", 2 gives "Nächstes"; with 9999 it gives "Next".
  return Lookup(kButtonToolTips, language, window, button, index);
}

}  // namespace trovex
