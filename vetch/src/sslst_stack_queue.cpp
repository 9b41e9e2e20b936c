// SsLst: the stack, queue and deque entry points.
#include "record.h"
#include "vetch/busy.h"
#include "vetch/log.h"
#include "vetch/sslst.h"

namespace vetch {

using detail::OpenListChain;
namespace chain = detail::chain;

namespace {

// Names the end an operation works on, so stack, queue and deque calls share the helpers below and
// differ only in end and reported name.
enum class End { kFirst, kLast };

// Reports under the public operation's name, so the log shows the call the user made and not the
// helper.
bool CheckList(Handle list, const char* operation) {
  if (OpenListChain(list)) return true;
  LibErrLog(operation, LibErrHandle);
  return false;
}

// The node at one end of a valid list; 0 when the list is empty.
Handle EndNode(Handle list, End end) {
  // The Record is used without a test, so CheckList must have passed first; Get on an invalid one
  // would read through a null pointer.
  return OpenListChain(list).Get(end == End::kFirst ? chain::kFirst : chain::kLast);
}

std::string Peek(Handle list, End end, const char* operation) {
  if (!CheckList(list, operation)) return {};
  const Handle at = EndNode(list, end);
  // An empty list gives an empty string without a report, the same result as an entry whose text
  // is empty. Callers that must tell them apart can use SsLstCount.
  return at == 0 ? std::string() : SsLstGet(at);
}

// Reads the entry at one end, then removes it.
std::string Take(Handle list, End end, const char* operation) {
  if (!CheckList(list, operation)) return {};
  const Handle at = EndNode(list, end);
  if (at == 0) return {};
  // The text is copied out before the removal, which frees both the text record and the node.
  std::string text = SsLstGet(at);
  SsLstRemove(list, at);
  return text;
}

// The operation name serves only the handle check; later failures are reported by the functions
// called from here.
void Append(Handle list, std::string_view text, End end, const char* operation) {
  if (!CheckList(list, operation)) return;
  if (end == End::kFirst)
    SsLstAddFirst(list, text);
  else
    SsLstAdd(list, text);
}

}  // namespace

// The top of the stack is the last entry: pushing "a" then "b" makes SsLstPop return "b".
void SsLstPush(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  Append(list, text, End::kLast, "SsLstPush");
}

std::string SsLstPeek(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Peek(list, End::kLast, "SsLstPeek");
}

std::string SsLstPop(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Take(list, End::kLast, "SsLstPop");
}

// Entries join at the end and SsLstDequeue takes them from the front, so "a" then "b" come out in
// that order. Apart from the logged name this equals SsLstPush, so both styles can be mixed on one
// list.
void SsLstEnqueue(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  Append(list, text, End::kLast, "SsLstEnqueue");
}

// Looks at the front, the entry SsLstDequeue would take next, whereas SsLstPeek looks at the back.
std::string SsLstQueuePeek(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Peek(list, End::kFirst, "SsLstQueuePeek");
}

std::string SsLstDequeue(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Take(list, End::kFirst, "SsLstDequeue");
}

// The only adding call here that works at the front; a following SsLstPop still takes the last
// entry.
void SsLstPushFront(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  Append(list, text, End::kFirst, "SsLstPushFront");
}

void SsLstPushBack(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  Append(list, text, End::kLast, "SsLstPushBack");
}

std::string SsLstPeekFront(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Peek(list, End::kFirst, "SsLstPeekFront");
}

std::string SsLstPeekBack(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Peek(list, End::kLast, "SsLstPeekBack");
}

std::string SsLstPopFront(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Take(list, End::kFirst, "SsLstPopFront");
}

// Does the same as SsLstPop, and differs only in the name given to the log.
std::string SsLstPopBack(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return Take(list, End::kLast, "SsLstPopBack");
}

}  // namespace vetch
