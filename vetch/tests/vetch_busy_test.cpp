// Busy flags: one thread at a time per operation, and no deadlock when threads mix operations.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "vetch/busy.h"
#include "vetch/sslst.h"
#include "vetch_fixture.h"

namespace vetch_test {
namespace {

using VetchBusy = VetchTest;

TEST_F(VetchBusy, AFlagAdmitsOneThreadAtATime) {
  vetch::BusyFlag flag;
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  long long sum = 0;  // updated only under the flag; a second thread inside would lose counts
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        vetch::BusyGuard guard(flag);
        const int now = ++inside;
        if (now > most) most = now;
        sum = sum + 1;
        --inside;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(sum, 4 * 5000);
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
