// typegen: writes the ten typed copies of the Quad queue template, then says "done...".
#include "generate_typed_copies.h"
#include "platform/messagebox.h"

int main() {
  typegen::GenerateTypedCopies();
  platform::ShowForegroundMessageBox("done...");
  return 0;
}
