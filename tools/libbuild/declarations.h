// Turning the head line of a public procedure into its two declaration forms.
#pragma once

#include <string>
#include <string_view>

namespace libbuild {

// The declaration for a program that links the compiled unit: "Declare " + head, without
// " ThreadSafe", shrunk, with typed pointer parameters turned into handles.
std::string IncludeDeclaration(std::string_view head);

// Rewrites each "[ByVal|ByRef] pName As Type Ptr" of the parameter list as "hName As Long".
std::string PointersToHandles(std::string_view declaration);

// The declaration that exports the procedure from the compiled unit: "Declare " + head with
// " common " after the parameter list and " ThreadSafe" dropped.
std::string CompileDeclaration(std::string_view head);

}  // namespace libbuild
