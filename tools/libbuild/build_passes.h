// The four passes of a build run; each walks the family folder list from first to last.
#pragma once

#include <vetch/memory.h>

namespace libbuild {

// Creates the distribution family folders and their "Samples\" folders when missing and deletes
// the plain files in them, then every plain file in the MarlSLL folder.
void ClearTargetFolders(vetch::Handle families);

// Writes a compile file beside every unit, runs the compiler on it and deletes it again.
void CompileUnits(vetch::Handle families);

// Writes every unit's declaration include file into the distribution tree.
void WriteUnitIncludes(vetch::Handle families);

// Writes every sample, converted to link the compiled units, into the distribution tree.
void ConvertSamples(vetch::Handle families);

}  // namespace libbuild
