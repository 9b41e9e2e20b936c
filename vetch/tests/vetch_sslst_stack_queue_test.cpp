// The stack, queue and deque entry points of the string list.
#include <functional>
#include <string>
#include <vector>

#include "vetch/sslst.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"

namespace vetch_test {
namespace {

using VetchStackQueue = VetchTest;

// Each row puts "1", "2", "3" in with one operation, then reads twice with a peek and takes
// three times; the fourth take finds the list empty.
TEST_F(VetchStackQueue, EachEntryPointWorksItsEndOfTheList) {
  using Put = std::function<void(vetch::Handle, std::string_view)>;
  using Read = std::function<std::string(vetch::Handle)>;
  struct Case {
    const char* name;
    Put put;
    Read peek;
    Read take;
    Texts taken;
  };
  const std::vector<Case> cases = {
      {"stack", vetch::SsLstPush, vetch::SsLstPeek, vetch::SsLstPop, {"3", "2", "1", ""}},
      {"queue",
       vetch::SsLstEnqueue,
       vetch::SsLstQueuePeek,
       vetch::SsLstDequeue,
       {"1", "2", "3", ""}},
      {"deque back to back",
       vetch::SsLstPushBack,
       vetch::SsLstPeekBack,
       vetch::SsLstPopBack,
       {"3", "2", "1", ""}},
      {"deque back to front",
       vetch::SsLstPushBack,
       vetch::SsLstPeekFront,
       vetch::SsLstPopFront,
       {"1", "2", "3", ""}},
      {"deque front to front",
       vetch::SsLstPushFront,
       vetch::SsLstPeekFront,
       vetch::SsLstPopFront,
       {"3", "2", "1", ""}},
      {"deque front to back",
       vetch::SsLstPushFront,
       vetch::SsLstPeekBack,
       vetch::SsLstPopBack,
       {"1", "2", "3", ""}},
  };
  for (const Case& c : cases) {
    OwnedList list;
    for (const char* text : {"1", "2", "3"}) c.put(list, text);
    EXPECT_EQ(c.peek(list), c.taken[0]) << c.name;
    EXPECT_EQ(c.peek(list), c.taken[0]) << c.name << ": a peek removes nothing";
    Texts taken;
    for (int i = 0; i < 4; ++i) taken.push_back(c.take(list));
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_EQ(c.peek(list), "") << c.name;
    EXPECT_EQ(TextsOf(list), Texts{}) << c.name;
  }
  EXPECT_EQ(Logged(), Messages{}) << "an empty list is no error";
}

}  // namespace
}  // namespace vetch_test
