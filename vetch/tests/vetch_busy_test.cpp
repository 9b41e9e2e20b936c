// Busy flags: one thread at a time per operation, and no deadlock when threads mix operations.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "vetch/busy.h"
#include "vetch/sslst.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"

namespace vetch_test {
namespace {

using VetchBusy = VetchTest;

TEST_F(VetchBusy, AFlagAdmitsOneThreadAtATime) {
  vetch::BusyFlag flag;
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  long long sum = 0;  // updated only under the flag; a second thread inside would lose counts
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < 5000; ++i) {
        vetch::BusyGuard guard(flag);
        const int now = ++inside;
        if (now > most) most = now;
        const long long before = sum;
        std::this_thread::yield();  // invites another thread in, should the flag let it
        sum = before + 1;
        --inside;
      }
    });
  go = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(sum, 4 * 5000);
}

// One list appended to by several threads at once: SsLstAdd runs in one thread at a time, so
// the chain stays whole and each thread's entries keep their order.
TEST_F(VetchBusy, ConcurrentAppendsToOneListAreSerialised) {
  constexpr int kThreads = 4;
  constexpr int kEach = 20000;
  OwnedList list;
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &list, &go] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i)
        vetch::SsLstAdd(list, std::to_string(t) + ":" + std::to_string(i));
    });
  go = true;
  for (std::thread& thread : threads) thread.join();
  const Texts texts = TextsOf(list);
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const std::string& text : texts) {
    const int t = text[0] - '0';
    EXPECT_EQ(text, std::to_string(t) + ":" + std::to_string(next[t]++));
  }
}

// Every thread works on its own lists through the same operations at once, errors included;
// each list ends exactly as one thread alone would leave it.
TEST_F(VetchBusy, ThreadsSharingOperationsNeitherCollideNorDeadlock) {
  constexpr int kThreads = 4;
  std::vector<std::string> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &results] {
      const std::string tag = std::to_string(t);
      for (int round = 0; round < 150; ++round) {
        vetch::Handle list = vetch::SsLstNew();
        for (int i = 0; i < 8; ++i) vetch::SsLstPush(list, tag + ":" + std::to_string(i));
        vetch::SsLstPop(list);
        vetch::SsLstDequeue(list);
        vetch::Handle copy = vetch::SsLstClone(list);
        vetch::SsLstRestore(list, vetch::SsLstStore(copy));
        vetch::SsLstSplitLines(copy, vetch::SsLstJoinLines(list));
        if (round < 50) vetch::SsLstNext(0);  // within the log's size limit
        results[t] = vetch::SsLstJoin(copy);
        copy = vetch::SsLstFree(copy);
        list = vetch::SsLstFree(list);
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    std::string expected;
    for (int i = 1; i < 7; ++i) expected += std::to_string(t) + ":" + std::to_string(i);
    EXPECT_EQ(results[t], expected);
  }
  EXPECT_EQ(Logged().size(), static_cast<std::size_t>(kThreads * 50));
}

}  // namespace
}  // namespace vetch_test
