// HintService: the outside service "Hovertip.Entry" that shows a list entry's full text.
#pragma once

#include <memory>
#include <string_view>

#include "trovex/windows_common/services/outside_service.h"

class QAbstractItemView;

namespace trovex::app {

inline constexpr std::string_view kHintServiceId = "Hovertip.Entry";

class HintService : public OutsideService {
 public:
  // The mouse moved to (x, y) in list's viewport; flags is 0.
  virtual void Anzeige(QAbstractItemView* list, int x, int y, int flags) = 0;
};

// The program's own "Hovertip.Entry": a tool tip with the entry's text when the list is too
// narrow to show it whole.
std::unique_ptr<OutsideService> CreateHovertipEntry();

}  // namespace trovex::app
