// macrocheck: gives every tag macro of the Vetch include files the hash of its name as its value.
#include <platform/messagebox.h>
#include <vetch/log.h>

#include "count_report.h"
#include "tag_pass.h"

int main() {
  // This program's log lines name the program that wrote them.
  vetch::LibErrLogWithProgramPath(true);
  const macrocheck::TagCounts counts = macrocheck::RewriteTagMacros();
  platform::ShowForegroundMessageBox(macrocheck::CountReport(counts.tags, counts.duplicates));
  return 0;
}
