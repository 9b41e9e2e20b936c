// SsLst: an ordered list of byte texts; node handles serve as cursors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vetch/memory.h"

namespace vetch {

// Record layout (32-bit fields): tag, handle of the list's node chain.
inline constexpr std::uint32_t kSsLstTag = 0x1DE09F27;

// Life cycle and access.
Handle SsLstNew();
Handle SsLstFree(Handle list);  // returns 0
std::uint32_t SsLstIsValid(Handle list);
void SsLstClear(Handle list);
std::int32_t SsLstCount(Handle list);
Handle SsLstFirst(Handle list);
Handle SsLstLast(Handle list);
Handle SsLstNext(Handle node);
Handle SsLstPrev(Handle node);
std::string SsLstGet(Handle node);
void SsLstSet(Handle node, std::string_view text);

// Editing.
void SsLstAdd(Handle list, std::string_view text);
void SsLstAddFirst(Handle list, std::string_view text);
void SsLstInsertBefore(Handle list, Handle node, std::string_view text);
void SsLstInsertAfter(Handle list, Handle node, std::string_view text);
void SsLstRemove(Handle list, Handle node);
void SsLstRemovePrev(Handle list, Handle node);
void SsLstRemoveNext(Handle list, Handle node);

// Stack, queue and deque entry points; taking from an empty list gives an empty text.
void SsLstPush(Handle list, std::string_view text);
std::string SsLstPeek(Handle list);
std::string SsLstPop(Handle list);
void SsLstEnqueue(Handle list, std::string_view text);
std::string SsLstQueuePeek(Handle list);
std::string SsLstDequeue(Handle list);
void SsLstPushFront(Handle list, std::string_view text);
void SsLstPushBack(Handle list, std::string_view text);
std::string SsLstPeekFront(Handle list);
std::string SsLstPeekBack(Handle list);
std::string SsLstPopFront(Handle list);
std::string SsLstPopBack(Handle list);

// Whole-list texts. The store string is a little-endian count, then per entry a little-endian
// length and its bytes; an empty list stores as an empty text.
Handle SsLstClone(Handle list);
std::string SsLstJoin(Handle list);
std::string SsLstJoinLines(Handle list);
void SsLstSplitLines(Handle list, std::string_view text);
std::string SsLstStore(Handle list);
void SsLstRestore(Handle list, std::string_view text);

// Files and folders (Windows paths, mapped through the drive namespace).
void SsLstStoreFile(Handle list, std::string_view path);
void SsLstRestoreFile(Handle list, std::string_view path);
void SsLstLoadFile(Handle list, std::string_view path);
void SsLstSaveFile(Handle list, std::string_view path);
// Full paths (folder, one backslash, name) of the plain files matching pattern.
void SsLstFolderFiles(Handle list, std::string_view folder, std::string_view pattern);
// The names alone.
void SsLstFolderNames(Handle list, std::string_view folder, std::string_view pattern);

}  // namespace vetch
