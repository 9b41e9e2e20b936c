// classdecl: derives a declaration include file from every class source of the object library.
#include "class_decl_run.h"
#include "platform/messagebox.h"

int main() {
  classdecl::RunClassDecl();
  platform::ShowForegroundMessageBox("done...");
  return 0;
}
