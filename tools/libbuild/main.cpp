// libbuild: rebuilds the Vetch distribution tree from its source tree in one unattended run.
#include <platform/messagebox.h>

#include "build_run.h"

int main() {
  libbuild::RunBuild();
  platform::ShowForegroundMessageBox("done...");
  return 0;
}
