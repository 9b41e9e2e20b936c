// SsLst: cloning a list, joining its texts and splitting a text into lines.
#include "record.h"
#include "vetch/busy.h"
#include "vetch/log.h"
#include "vetch/sslst.h"
#include "vetch/ssval.h"

namespace vetch {

using detail::OpenListChain;
using detail::OpenNode;
using detail::Record;
namespace chain = detail::chain;
namespace node = detail::node;

namespace {

// Only the full pair ends a line; a lone "\n" or "\r" stays inside the text.
constexpr std::string_view kLineEnd = "\r\n";

// Calls visit(text) for every entry, first to last.
template <typename Visit>
void ForEachText(const Record& chainRecord, Visit visit) {
  // The next link is read after visit returns, so visit must not remove the current entry. The
  // walk ends at the first handle that does not open, normally the 0 after the last entry.
  for (Record entry = OpenNode(chainRecord.Get(chain::kFirst)); entry;
       entry = OpenNode(entry.Get(node::kNext)))
    visit(SsValGet(entry.Get(node::kValue)));
}

}  // namespace

Handle SsLstClone(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstClone", LibErrHandle);
    return 0;
  }
  // The copy gets text records of its own through SsLstAdd, so editing one list leaves the other
  // alone. If no list could be made, the walk is skipped and 0 is returned.
  const Handle copy = SsLstNew();
  if (copy != 0)
    ForEachText(chainRecord, [copy](const std::string& text) { SsLstAdd(copy, text); });
  return copy;
}

std::string SsLstJoin(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstJoin", LibErrHandle);
    return {};
  }
  std::string joined;
  // Nothing is put between the texts, so "ab" and "c" join to "abc" and the entry boundaries are
  // lost.
  ForEachText(chainRecord, [&joined](const std::string& text) { joined += text; });
  return joined;
}

std::string SsLstJoinLines(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstJoinLines", LibErrHandle);
    return {};
  }
  std::string joined;
  ForEachText(chainRecord, [&joined](const std::string& text) {
    joined += text;
    // The last entry gets a line end too: "a" and "b" give "a\r\nb\r\n", which SsLstSplitLines
    // turns back into two entries.
    joined += kLineEnd;
  });
  return joined;
}

void SsLstSplitLines(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (!OpenListChain(list)) {
    LibErrLog("SsLstSplitLines", LibErrHandle);
    return;
  }
  SsLstClear(list);
  std::size_t start = 0;
  // For "a\r\n\r\nb" the ends are found at 1 and 3, which adds "a" and an empty entry and leaves
  // start at 5.
  for (std::size_t end; (end = text.find(kLineEnd, start)) != std::string_view::npos;
       start = end + kLineEnd.size())
    SsLstAdd(list, text.substr(start, end - start));
  // Adds the rest after the last line end, here "b". A text that finishes with a line end has
  // start equal to its size, so no empty entry is added.
  if (start < text.size()) SsLstAdd(list, text.substr(start));
}

}  // namespace vetch
