// trovex: the search-and-replace program with its two windows.
#include "program.h"

int main(int argc, char** argv) {
  return trovex::app::Main(argc, argv);
}
