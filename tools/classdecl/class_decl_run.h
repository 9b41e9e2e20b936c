// One classdecl pass: a declaration file for every class source of the seven source folders.
#pragma once

namespace classdecl {

// Walks the source folders in order and writes each source's declaration file beside it in the
// output tree. Failures go to the library's error log; a source that was not read in full leaves
// its existing declaration file alone.
void RunClassDecl();

}  // namespace classdecl
