// StringArrayC text exchange: Concat, ToText and FromText, LoadTextFile and SaveTextFile.
#include <gtest/gtest.h>

#include "array_helpers.h"
#include "platform/fault.h"
#include "quill/errlog.h"
#include "test_support.h"

namespace quill::test {
namespace {

// Checks how a string array turns into plain text and back, in memory and through text files. The
// in-memory split and the file reader follow different line rules, so each has its own table of
// cases. Arrays start with an old element where the test must show that loading replaces the
// content. The failure test sets file faults, and the destructor clears them however a test ends.
class QuillStringArrayTextTest : public LogTest {
 protected:
  ~QuillStringArrayTextTest() override { platform::fault::ClearFileFaults(); }
  TempTree files_{"quill-test"};
};

TEST_F(QuillStringArrayTextTest, ConcatAndToTextJoinInIndexOrder) {
  EXPECT_EQ(CreateStringArray()->Concat(), "");
  EXPECT_EQ(CreateStringArray()->ToText(), "");
  EXPECT_EQ(ArrayOf({"A", "", "BC"})->Concat(), "ABC");
  EXPECT_EQ(ArrayOf({"A", "B"})->ToText(), "A\r\nB\r\n");
  // One empty element gives a lone CR LF, which keeps it distinct from an empty array.
  EXPECT_EQ(ArrayOf({""})->ToText(), "\r\n");
}

TEST_F(QuillStringArrayTextTest, FromTextSplitsAtCrLfOnly) {
  // A final CR LF ends the last element and does not begin another, so "A\r\n" gives one element.
  // A lone CR or LF is ordinary content.
  const std::pair<std::string, Texts> cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\nB", {"A", "B"}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\r\n", {"A"}},
      {"\r\n", {""}},
      {"A\nB\rC\r\nD", {"A\nB\rC", "D"}},
      {"A\r\nB\r\nC", {"A", "B", "C"}},
  };
  for (const auto& [text, texts] : cases) {
    SCOPED_TRACE(text);
    Ref<StringArrayI> array = ArrayOf({"old"});
    array->FromText(text);
    EXPECT_EQ(Elements(*array), texts);
  }
}

TEST_F(QuillStringArrayTextTest, LoadTextFileReadsLinesAsTheLineInputDoes) {
  // Here a lone CR ends a line, and an LF right after it belongs to the same break, while a lone
  // LF is content. Byte 0x1A ends the input: "b" before it is kept, the rest ignored. The literal
  // is split there because the "a" of "after" would otherwise be read as part of the hex escape.
  const std::pair<std::string, Texts> cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a\nb\n"}},
      {"a\r\n\r\nlast", {"a", "", "last"}},
      {"a\r\nb\x1a"
       "after",
       {"a", "b"}},
  };
  for (const auto& [content, texts] : cases) {
    SCOPED_TRACE(content);
    files_.Write("in.txt", content);
    Ref<StringArrayI> array = ArrayOf({"old"});
    array->LoadTextFile(files_.Path("in.txt"));
    EXPECT_EQ(Elements(*array), texts);
  }
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(QuillStringArrayTextTest, SaveTextFileThenLoadTextFileReproducesTheElements) {
  // The lone LF survives the round trip because only CR breaks a line on loading; an element
  // containing CR would come back split.
  const Texts texts = {"first", "", "tab\tand\nlf", "\xe4\xf6\xfc"};
  ArrayOf(texts)->SaveTextFile(files_.Path("out.txt"));
  EXPECT_EQ(files_.Read("out.txt"), "first\r\n\r\ntab\tand\nlf\r\n\xe4\xf6\xfc\r\n");
  Ref<StringArrayI> array = CreateStringArray();
  array->LoadTextFile(files_.Path("out.txt"));
  EXPECT_EQ(Elements(*array), texts);

  CreateStringArray()->SaveTextFile(files_.Path("out.txt"));
  EXPECT_EQ(files_.Read("out.txt"), "");
}

TEST_F(QuillStringArrayTextTest, FileFailuresAreLogged) {
  Ref<StringArrayI> array = ArrayOf({"kept"});
  array->LoadTextFile(files_.Path("missing.txt"));
  EXPECT_EQ(Elements(*array), Texts{"kept"});
  EXPECT_EQ(LoggedMessages(), Texts{"StringArrayC:LoadTextFile:invalid file"});

  files_.Write("in.txt", "a\r\n");
  platform::fault::FailFileOperationsFrom(2);
  array->LoadTextFile(files_.Path("in.txt"));
  platform::fault::ClearFileFaults();
  EXPECT_EQ(LastErrorReported(), "StringArrayC:LoadTextFile:file error");
  // The array is cleared before the read is attempted, so "kept" is gone, whereas a missing file
  // leaves it alone.
  EXPECT_EQ(array->Count(), 0);

  platform::fault::FailFileOperationsFrom(1);
  ArrayOf({"x"})->SaveTextFile(files_.Path("in.txt"));
  platform::fault::ClearFileFaults();
  EXPECT_EQ(LastErrorReported(), "StringArrayC:SaveTextFile:file error");
  EXPECT_EQ(files_.Read("in.txt"), "a\r\n");
}

}  // namespace
}  // namespace quill::test
