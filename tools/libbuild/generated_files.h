// The lines of the files a build writes: compile file, declaration include file, converted sample.
#pragma once

#include <string_view>

#include <platform/process.h>
#include <vetch/memory.h>

namespace libbuild {

// Fills `out` with the compile file of the unit at unitPath whose lines are `unitLines`:
// "#Dim All", "#Compile SLL", "#Include Once" and the compile declaration of every public head.
void BuildCompileFile(vetch::Handle unitLines, std::string_view unitPath, vetch::Handle out);

// Fills `out` with the declaration include file of a unit: the header, then every "'++" block
// and every public head's include declaration with the comment lines under it.
void BuildIncludeFile(vetch::Handle unitLines, const platform::LocalTime& today, vetch::Handle out);

// Edits a sample's lines in place so that it links the compiled units: "%HaltOnError" lines go,
// library includes become "#Link" lines (kept as well when marked "!!! must include !!!").
void ConvertSample(vetch::Handle sampleLines);

}  // namespace libbuild
