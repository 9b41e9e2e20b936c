// The store string: its exact bytes, the round trip, and restoring short or hostile data.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "vetch/sslst.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"

namespace vetch_test {
namespace {

using VetchStore = VetchTest;

std::string Number(std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

TEST_F(VetchStore, StoresCountThenLengthPrefixedEntries) {
  OwnedList list{"ab", "", std::string("\0\r\n", 3)};
  EXPECT_EQ(vetch::SsLstStore(list),
            Number(3) + Number(2) + "ab" + Number(0) + Number(3) + std::string("\0\r\n", 3));
  OwnedList empty;
  EXPECT_EQ(vetch::SsLstStore(empty), "") << "an empty list stores as nothing at all";
}

TEST_F(VetchStore, RestoreReproducesEveryEntryAndReplacesTheOldOnes) {
  const Texts entries = {"", "line\r\nbreak", std::string(1000, '\xff'), std::string(1, '\0'), ""};
  OwnedList source;
  for (const std::string& text : entries) vetch::SsLstAdd(source, text);
  OwnedList target{"old", "entries"};
  vetch::SsLstRestore(target, vetch::SsLstStore(source));
  EXPECT_EQ(TextsOf(target), entries);
  vetch::SsLstRestore(target, "");
  EXPECT_EQ(TextsOf(target), Texts{});
  vetch::SsLstRestore(target, Number(0));
  EXPECT_EQ(TextsOf(target), Texts{});
  EXPECT_EQ(Logged(), Messages{});
}

// Malformed data keeps the entries read before the fault, is reported, and is never read past.
TEST_F(VetchStore, MalformedDataKeepsWhatCameBeforeTheFault) {
  struct Case {
    const char* what;
    std::string data;
    Texts entries;
  };
  const std::vector<Case> cases = {
      {"shorter than a count", std::string("\1\0\0", 3), {}},
      {"negative count", Number(-1) + Number(1) + "a", {}},
      {"count beyond the entries", Number(3) + Number(1) + "a", {"a"}},
      {"huge count", Number(0x7FFFFFFF) + Number(0) + Number(1) + "b", {"", "b"}},
      {"negative length", Number(2) + Number(1) + "a" + Number(-5) + "bcdef", {"a"}},
      {"length past the end", Number(2) + Number(1) + "a" + Number(6) + "bcdef", {"a"}},
      {"length cut short", Number(2) + Number(1) + "a" + std::string("\1\0", 2), {"a"}},
      {"most negative length", Number(1) + Number(INT32_MIN), {}},
  };
  OwnedList list;
  for (const Case& c : cases) {
    std::filesystem::remove(LogPath());
    vetch::SsLstAdd(list, "stale");
    vetch::SsLstRestore(list, c.data);
    EXPECT_EQ(TextsOf(list), c.entries) << c.what;
    EXPECT_EQ(Logged(), Messages{"SsLstRestore:159"}) << c.what;
  }
}

// Random bytes, and valid store strings cut short or with bytes changed: restore never reads
// outside the data (the sanitizers watch), always ends, and a clean restore stores back to the
// same entries.
TEST_F(VetchStore, RandomAndDamagedDataIsRestoredSafely) {
  std::mt19937 random(20261215);
  OwnedList list;
  OwnedList again;
  auto byte = [&random] { return static_cast<char>(random() & 0xFF); };
  for (int round = 0; round < 4000; ++round) {
    std::string data;
    if (round % 2 == 0) {
      const std::size_t size = random() % 40;
      for (std::size_t i = 0; i < size; ++i) data += byte();
      if (round % 4 == 0 && size >= 4) data[3] = static_cast<char>(random() % 2);  // small counts
    } else {
      OwnedList source;
      for (std::uint32_t i = 0, n = random() % 6; i < n; ++i)
        vetch::SsLstAdd(source, std::string(random() % 9, byte()));
      data = vetch::SsLstStore(source);
      if (!data.empty()) {
        if (random() % 2)
          data.resize(random() % data.size());
        else
          data[random() % data.size()] = byte();
      }
    }
    // The heap copy has no bytes beyond its end for the sanitizers to miss.
    const std::vector<char> exact(data.begin(), data.end());
    vetch::SsLstRestore(list, std::string_view(exact.data(), exact.size()));
    const auto count = static_cast<std::size_t>(vetch::SsLstCount(list));
    ASSERT_LE(count, data.size() / 4) << "round " << round;
    vetch::SsLstRestore(again, vetch::SsLstStore(list));
    ASSERT_EQ(TextsOf(again), TextsOf(list)) << "round " << round;
  }
}

}  // namespace
}  // namespace vetch_test
