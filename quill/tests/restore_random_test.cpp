// Restore and FileRestore of truncated, mutated and hostile stores: never a read past the data,
// never an endless loop, and a cut store gives back exactly the elements it still holds whole.
#include <gtest/gtest.h>

#include <random>

#include "array_helpers.h"
#include "test_support.h"

namespace quill::test {
namespace {

class QuillRestoreRandomTest : public LogTest {};

Texts RandomTexts(std::mt19937& random) {
  Texts texts(random() % 12);
  for (std::string& text : texts) {
    text.resize(random() % 3 == 0 ? 0 : random() % 40);
    for (char& c : text) c = static_cast<char>(random());
  }
  return texts;
}

TEST_F(QuillRestoreRandomTest, CutStoresKeepTheWholeElementsBeforeTheCut) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 60; ++round) {
    const Texts texts = RandomTexts(random);
    const std::string stored = ArrayOf(texts)->Store();
    Ref<StringArrayI> array = CreateStringArray();
    for (std::size_t cut = 0; cut <= stored.size(); ++cut) {
      // Copied into a buffer of exactly cut bytes, so that a read past it is caught.
      const std::string data = stored.substr(0, cut);
      array->Restore(data);
      std::size_t whole = 0;
      for (std::size_t end = 4; whole < texts.size(); ++whole) {
        end += 4 + texts[whole].size();
        if (end > cut) break;
      }
      ASSERT_EQ(Elements(*array), Texts(texts.begin(), texts.begin() + std::ptrdiff_t(whole)))
          << "round " << round << " cut " << cut;
    }
  }
}

TEST_F(QuillRestoreRandomTest, MutatedAndHostileStoresStayInsideTheData) {
  std::mt19937 random(99);
  const std::int32_t hostile[] = {0, 1, -1, 4, 0x7FFFFFFF, -0x7FFFFFFF - 1, 0x40000000, 65536};
  Ref<StringArrayI> array = CreateStringArray();
  for (int round = 0; round < 4000; ++round) {
    std::string data = ArrayOf(RandomTexts(random))->Store();
    if (data.empty()) data.assign(4, '\0');
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % data.size();
      switch (random() % 4) {
        case 0:
          data[at] = static_cast<char>(random());
          break;
        case 1:
          data.resize(at);
          break;
        case 2: {
          const auto v = static_cast<std::uint32_t>(hostile[random() % std::size(hostile)]);
          const char le[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
          data.replace(at, std::min<std::size_t>(4, data.size() - at), le, 4);
          break;
        }
        default:
          data.insert(at, 1, static_cast<char>(random()));
      }
      if (data.empty()) break;
    }
    array->Restore(data);
    // Whatever came back is a sound array: its own store restores to the same elements.
    const Texts restored = Elements(*array);
    const std::string again = array->Store();
    array->Restore(again);
    ASSERT_EQ(Elements(*array), restored);
    ASSERT_LE(again.size(), 4 + data.size());
  }
}

TEST_F(QuillRestoreRandomTest, FileRestoreOfHostileFiles) {
  TempTree files{"quill-test"};
  const std::string hostile[] = {
      std::string("\xff\xff\xff\x7f", 4),
      std::string("\x02\x00\x00\x00\xff\xff\xff\x7f"
                  "abc",
                  11),
      std::string("\x01\x00\x00", 3),
      std::string("\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80", 12),
  };
  Ref<StringArrayI> array = CreateStringArray();
  for (const std::string& bytes : hostile) {
    files.Write("hostile.data", bytes);
    array->FileRestore(files.Path("hostile.data"));
    EXPECT_LE(array->Count(), 1);
  }
}

}  // namespace
}  // namespace quill::test
