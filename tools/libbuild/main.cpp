// libbuild: rebuilds the Vetch distribution tree from its source tree in one unattended run.
#include "build_run.h"

int main() {
  libbuild::RunBuild();
  return 0;
}
