// macrocheck: gives every tag macro of the Vetch include files the hash of its name as its value.
#include <platform/messagebox.h>

#include "count_report.h"
#include "tag_pass.h"

int main() {
  const macrocheck::TagCounts counts = macrocheck::RewriteTagMacros();
  platform::ShowMessageBox(macrocheck::CountReport(counts.tags, counts.duplicates), "macrocheck");
  return 0;
}
