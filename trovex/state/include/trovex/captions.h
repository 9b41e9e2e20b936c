// The German and English captions and tool tips of both windows, looked up by control.
#pragma once

#include <string_view>

namespace trovex {

// Each lookup gives the German text when language is 1031, else the English one; a control the
// table does not name gets an empty text. Texts are UTF-8, ready for the windows. index is the
// control's index within its control array (Label1, Command1); other controls pass -1.
std::string_view ButtonCaption(int language, std::string_view button);
std::string_view CheckBoxCaption(int language, std::string_view checkBox);
std::string_view LabelCaption(int language, std::string_view label, int index);
// window is "Anzeige" (the viewer, by Command1's index) or "Dateifrm" (the main window, by name).
std::string_view ButtonToolTip(int language, std::string_view window, std::string_view button,
                               int index);

}  // namespace trovex
