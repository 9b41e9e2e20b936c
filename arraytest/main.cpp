// arraytest: the StringArray dialog; in batch mode one press of "Test" printed to standard output.
#include <QApplication>
#include <cstdio>

#include "array_dialog.h"
#include "platform/messagebox.h"
#include "run_test.h"

int main(int argc, char** argv) {
  if (platform::BatchMode()) {
    arraytest::RunTest(arraytest::kBulkSize, [](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    });
    return 0;
  }
  QApplication app(argc, argv);
  arraytest::ArrayDialog dialog(arraytest::kBulkSize);
  dialog.exec();
  return 0;
}
