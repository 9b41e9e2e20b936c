// Running a piece of a test with little memory: in a child process, so that the limit and what it
// breaks stay there.
#pragma once

#include <cstdint>
#include <functional>

namespace workbench::testing {

// Runs body in a forked child and waits for it: the child's exit status, body's result when it
// returned (128 + the signal when one ended it).
int ExitStatusInChild(const std::function<int()>& body);

// Limits this process's address space to bytes (call it in such a child).
void LimitAddressSpace(std::uint64_t bytes);

// The address space this process maps now, in bytes.
std::uint64_t MappedBytes();

}  // namespace workbench::testing
