// SsLst: store files and text files.
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/lines.h"
#include "record.h"
#include "vetch/busy.h"
#include "vetch/log.h"
#include "vetch/sslst.h"

namespace vetch {

using detail::OpenListChain;
namespace chain = detail::chain;

namespace {

bool CheckList(Handle list, const char* operation) {
  if (OpenListChain(list)) return true;
  LibErrLog(operation, LibErrHandle);
  return false;
}

bool IsWritable(std::string_view path) {
  const int attributes = platform::GetAttributes(path);
  return attributes != -1 && (attributes & platform::kAttrReadOnly) == 0;
}

void WriteFile(std::string_view path, std::string_view bytes, const char* operation) {
  if (!platform::WriteWholeFile(path, bytes)) LibErrLog(operation, LibErrFile);
}

}  // namespace

void SsLstStoreFile(Handle list, std::string_view path) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (!CheckList(list, "SsLstStoreFile")) return;
  const std::string stored = SsLstStore(list);
  // An empty store string of a non-empty list means the store failed and has been reported;
  // the file keeps what it holds rather than losing it to an empty write.
  if (stored.empty() && OpenListChain(list).Get(chain::kFirst) != 0) return;
  WriteFile(path, stored, "SsLstStoreFile");
}

void SsLstRestoreFile(Handle list, std::string_view path) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (!CheckList(list, "SsLstRestoreFile")) return;
  std::string bytes;
  // The file is opened for reading and writing, which a read-only file refuses.
  if (platform::FileExists(path) ? !IsWritable(path) || !platform::ReadWholeFile(path, bytes)
                                 : !platform::WriteWholeFile(path, {})) {
    LibErrLog("SsLstRestoreFile", LibErrFile);
    return;
  }
  SsLstRestore(list, bytes);
}

void SsLstLoadFile(Handle list, std::string_view path) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (!CheckList(list, "SsLstLoadFile")) return;
  SsLstClear(list);
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(path, lines)) {
    LibErrLog("SsLstLoadFile", LibErrFile);
    return;
  }
  for (const std::string& line : lines) SsLstAdd(list, line);
}

void SsLstSaveFile(Handle list, std::string_view path) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (!CheckList(list, "SsLstSaveFile")) return;
  WriteFile(path, SsLstJoinLines(list), "SsLstSaveFile");
}

}  // namespace vetch
