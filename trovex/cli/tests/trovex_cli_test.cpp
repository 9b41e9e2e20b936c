// trovex-cli as a user runs it: the real program on a temporary tree of every kind of file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "workbench_testing/program_run.h"
#include "workbench_testing/scoped_env.h"
#include "workbench_testing/zlib_compress.h"

namespace {

using trovex::testing::TempTree;
using trovex::testing::ZlibCompress;

using Arguments = std::vector<std::string>;

// Runs the trovex-cli executable on temporary file trees and compares exit codes, printed lines
// and file bytes. RunCli starts the program and turns the run into a Result; the fixtures write
// their tree before a test begins, and the other tests build their own. Several tests run one
// command after another on the same tree, so a later expectation can rest on files, backup copies
// or undo journals left by an earlier step. Exit codes seen here include 0 for success, 1 for no
// hit or nothing to undo, 2 for bad usage or a search that could not read a file, and 3 when a
// replace or undo leaves a file alone.
struct Result {
  int exitCode = -1;
  std::string out;
};

// Runs trovex-cli with the arguments (no shell) and the environment settings given; standard
// error follows the output when withErrors, else it is left aside. wrapper, when given, is a
// program (and its switches) that runs trovex-cli in turn.
Result RunCli(const Arguments& arguments, bool withErrors = false,
              const workbench::testing::RunOptions& options = {}, Arguments wrapper = {}) {
  std::string program = TROVEX_CLI_PATH;
  Arguments all = arguments;
  if (!wrapper.empty()) {
    program = wrapper.front();
    // The wrapper's own switches come first, then the path of trovex-cli, then the arguments, as
    // in "prlimit --as=N trovex-cli search ...". The path has to stand between the two groups, or
    // the wrapper would take the arguments of trovex-cli for its own.
    all = Arguments(wrapper.begin() + 1, wrapper.end());
    all.emplace_back(TROVEX_CLI_PATH);
    all.insert(all.end(), arguments.begin(), arguments.end());
  }
  const workbench::testing::ProgramRun run = workbench::testing::RunProgram(program, all, options);
  // The two streams are captured apart, so the joined text says nothing about the order in which
  // lines on different streams were printed.
  return {run.exitCode, withErrors ? run.out + run.err : run.out};
}

// Options that map drive T: to root.
workbench::testing::RunOptions DriveT(const std::string& root) {
  return {{{"WORKBENCH_DRIVES", "T=" + root}}, {}};
}

// The arguments as one line, for the failure messages.
std::string Joined(const Arguments& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
  return line;
}

// A tree with plain, rich-text, zlib, hidden, read-only and tiny files.
class CliTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // Windows-1252 bytes: F6 is ö and DF is ß. The literal is split after \xDF because a hex
    // escape takes in each hex digit that follows, and the "e" of the word is one.
    tree_.Write("notes.txt",
                "Gr\xF6\xDF"
                "e and size\r\n");
    tree_.Write("Alpha.txt", "size matters; SIZE too\r\n");
    // The same word as in notes.txt, but with ö and ß spelled as RTF escapes, so the bytes F6 and
    // DF do not occur in the file.
    tree_.Write("letter.rtf", "{\\rtf1 Die Gr\\'f6\\'dfe\\par}");
    tree_.Write("packed.txt", ZlibCompress("a compressed size\r\n"));
    tree_.Write(".hidden.txt", "hidden size\r\n");
    tree_.Write("locked.txt", "locked size\r\n");
    tree_.MakeReadOnly("locked.txt");
    // Two bytes, fewer than "size" has: a file shorter than the text looked for.
    tree_.Write("ti.txt", "si");
    tree_.Write("other.log", "size in a file no pattern takes\r\n");
    tree_.Write("sub/deeper/inner.h", "#define SIZE 1\n");
    tree_.Write("sub/.cache/skip.txt", "size\r\n");
  }

  std::string Folder() const { return tree_.Root(); }

  // GoogleTest builds a new fixture object for each test, so a file changed by one test is as
  // SetUp wrote it in the next.
  TempTree tree_;
};

TEST_F(CliTree, SearchListsTheFolderAsTheFileListShowsIt) {
  const Result result = RunCli({"search", "-p", "*.txt;*.rtf", Folder(), "size"});
  EXPECT_EQ(result.exitCode, 0);
  // ti.txt holds just "si", letter.rtf shows only "Die Größe", and other.log is taken by no
  // pattern. The hidden file is listed, since this search runs without -r.
  EXPECT_EQ(result.out, ".hidden.txt\nAlpha.txt\nlocked.txt\nnotes.txt\npacked.txt\n");

  // Umlauts match their other case, in plain files and in rich-text source alike.
  const Result umlaut = RunCli({"search", "-p", "*.txt;*.rtf", Folder(), "GRÖßE"});
  EXPECT_EQ(umlaut.exitCode, 0);
  EXPECT_EQ(umlaut.out, "letter.rtf\nnotes.txt\n");
  // With -c the letters must match as typed. The files hold "Größe", not "GRÖßE", so nothing is
  // found and the exit code is 1.
  EXPECT_EQ(RunCli({"search", "-c", "-p", "*.txt;*.rtf", Folder(), "GRÖßE"}).exitCode, 1);
}

TEST_F(CliTree, SearchWalksTheTreeWithItsSwitches) {
  struct Case {
    Arguments arguments;
    int exitCode;
    std::string out;
  };
  // With -r the lists lack .hidden.txt and sub/.cache/skip.txt, though both hold "size". The -c
  // case also loses inner.h, whose only match is "SIZE", but keeps Alpha.txt, which has the word
  // in both cases.
  const Case cases[] = {
      {{"-r", "-p", "*.txt;*.h"},
       0,
       "Alpha.txt\nlocked.txt\nnotes.txt\npacked.txt\nsub\\deeper\\inner.h\n"},
      {{"-r", "-c", "-p", "*.txt;*.h"}, 0, "Alpha.txt\nlocked.txt\nnotes.txt\npacked.txt\n"},
      {{"-r", "-w", "-p", "*.txt;*.h"},
       0,
       "Alpha.txt\nlocked.txt\nnotes.txt\npacked.txt\nsub\\deeper\\inner.h\n"},
      {{"-r", "-p", "*.log"}, 0, "other.log\n"},
      {{"-r", "-p", "*.rtf"}, 1, ""},
  };
  for (const Case& c : cases) {
    Arguments arguments{"search"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {Folder(), "size"});
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << Joined(c.arguments);
    EXPECT_EQ(result.out, c.out) << Joined(c.arguments);
  }
  // Whole words test only the first occurrence, here the one inside "sizes".
  tree_.Write("sizes.txt", "sizes and size.\r\n");
  EXPECT_EQ(RunCli({"search", "-w", "-p", "sizes.txt", Folder(), "size"}).exitCode, 1);
}

TEST_F(CliTree, AcceptsWindowsPathsThroughTheDriveMap) {
  // The folder is named sub on disk and SUB here, so the lookup has to ignore case. The hit is
  // printed relative to the folder searched, with backslashes.
  const Result result =
      RunCli({"search", "-r", "-p", "*.h", "T:\\SUB", "define"}, false, DriveT(tree_.Root()));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "deeper\\inner.h\n");
}

TEST_F(CliTree, ReplaceRewritesEveryFileFound) {
  const Result result = RunCli({"replace", "-r", "-p", "*.txt;*.rtf", Folder(), "größe", "Maß"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "letter.rtf\nnotes.txt\n");
  // The replacement arrives as UTF-8 and is stored the way each file spells its text: ß becomes
  // the byte DF here and the escape \'df in letter.rtf.
  EXPECT_EQ(tree_.Read("notes.txt"), "Ma\xDF and size\r\n");
  EXPECT_EQ(tree_.Read("letter.rtf"), "{\\rtf1 Die Ma\\'df\\par}");

  // Works on the tree as the first replace left it: notes.txt now reads "Maß and size" and is
  // therefore still among the files found.
  const Result sizes = RunCli({"replace", "-p", "*.txt", Folder(), "size", "LENGTH"});
  EXPECT_EQ(sizes.exitCode, 0);
  EXPECT_EQ(sizes.out, ".hidden.txt\nAlpha.txt\nlocked.txt\nnotes.txt\npacked.txt\n");
  EXPECT_EQ(tree_.Read("Alpha.txt"), "LENGTH matters; LENGTH too\r\n");
  EXPECT_EQ(tree_.Read("locked.txt"), "locked LENGTH\r\n");
  // The file was rewritten although it is read-only, and the attribute must still be there
  // afterwards.
  EXPECT_TRUE(tree_.IsReadOnly("locked.txt"));
  const std::string packed = tree_.Read("packed.txt");
  // The bytes 78 9C open a zlib stream of the default compression level, so the file was packed
  // again after the change. The search that follows confirms the new text by expanding it.
  EXPECT_EQ(packed.substr(0, 2), "x\x9C");
  EXPECT_EQ(RunCli({"search", "-p", "packed.txt", Folder(), "compressed LENGTH"}).out,
            "packed.txt\n");
  EXPECT_EQ(tree_.Read("ti.txt"), "si");
}

// Rich text as word processors of today write it ("Gr\u246\'f6\u223\'dfe") is found by the text
// it shows, and replaced there or, when that would lose a field, left alone and named.
TEST_F(CliTree, RichTextIsFoundAndReplacedInTheTextItShows) {
  std::string written;
  // Stops the test if the sample cannot be read; the checks below would otherwise run on an empty
  // file.
  ASSERT_TRUE(platform::ReadWholeFile(
      std::string(TROVEX_RICHTEXT_DATA) + "/libreoffice/scripts.rtf", written));
  tree_.Write("today.rtf", written);
  // The word crosses the edge of a field: "Gr" stands before it and "öße" inside its result, so a
  // replacement would have to reach over that edge.
  const std::string across =
      "{\\rtf1 Gr{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt \\u246?\\u223?e}}}";
  tree_.Write("across.rtf", across);

  const Result found = RunCli({"search", "-p", "*.rtf", Folder(), "Größe"});
  EXPECT_EQ(found.exitCode, 0);
  EXPECT_EQ(found.out, "across.rtf\nletter.rtf\ntoday.rtf\n");
  EXPECT_EQ(RunCli({"search", "-w", "-p", "today.rtf", Folder(), "größe"}).out, "today.rtf\n");

  const Result replaced =
      RunCli({"replace", "-p", "today.rtf;across.rtf", Folder(), "größe", "Weite"}, true);
  // One file was replaced and the other left alone; a partly done replace ends with 3.
  EXPECT_EQ(replaced.exitCode, 3);
  EXPECT_NE(replaced.out.find("today.rtf\n"), std::string::npos) << replaced.out;
  EXPECT_NE(replaced.out.find("across.rtf: left alone"), std::string::npos) << replaced.out;
  EXPECT_EQ(tree_.Read("across.rtf"), across);
  // Both checks go through the search, so they hold for the text shown, whichever way the RTF
  // source spells its letters.
  EXPECT_EQ(RunCli({"search", "-p", "today.rtf", Folder(), "Größe"}).exitCode, 1);
  EXPECT_EQ(RunCli({"search", "-p", "today.rtf", Folder(), "Die Weite: "}).out, "today.rtf\n");
}

TEST_F(CliTree, ReplaceDeletesOnlyWhenConfirmedAndLeavesDamagedStreamsAlone) {
  // An empty replacement deletes the matches. Without -y the run ends with 2, names the switch in
  // its message, and leaves Alpha.txt as it was.
  const Result refused = RunCli({"replace", "-p", "*.txt", Folder(), "size", ""}, true);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.out.find("-y"), std::string::npos);
  EXPECT_EQ(tree_.Read("Alpha.txt"), "size matters; SIZE too\r\n");

  std::string damaged = ZlibCompress("a size in a stream cut short on its way to the disk");
  // A zlib stream ends with a checksum of four bytes. Cutting these off keeps the compressed data
  // but leaves the stream without its proper end.
  damaged.resize(damaged.size() - 4);
  tree_.Write("damaged.txt", damaged);
  const Result deleted =
      RunCli({"replace", "-y", "-p", "Alpha.txt;damaged.txt", Folder(), "size", ""});
  EXPECT_EQ(deleted.exitCode, 3);
  EXPECT_EQ(deleted.out, "Alpha.txt\n");
  // Both matches are gone, "size" and "SIZE" alike, while the blanks around them stay; hence the
  // leading blank and the two in the middle.
  EXPECT_EQ(tree_.Read("Alpha.txt"), " matters;  too\r\n");
  EXPECT_EQ(tree_.Read("damaged.txt"), damaged);
}

// A dry run shows the files and lines the replace then changes, writes nothing, and exits as the
// replace does.
TEST_F(CliTree, DryRunShowsTheChangedLinesAndWritesNothing) {
  tree_.Write("lines.txt", "first\r\nan OLD line, OLD twice\r\nthird\r\n\x1B[31mOLD\r\n");
  std::string damaged = ZlibCompress("OLD in a stream cut short on its way to the disk");
  damaged.resize(damaged.size() - 4);
  tree_.Write("damaged.txt", damaged);
  tree_.Write("packed.txt", ZlibCompress("one\nOLD packed\n"));
  const std::string before = tree_.Read("lines.txt");

  const Arguments dryRun = {"replace", "-n", "-p", "*.txt;*.rtf", Folder(), "old", "NEW"};
  const Result preview = RunCli(dryRun, true);
  EXPECT_EQ(preview.exitCode, 3);
  EXPECT_EQ(preview.out,
            "lines.txt\n"
            "2 - an OLD line, OLD twice\n"
            "2 + an NEW line, NEW twice\n"
            "4 - ^[[31mOLD\n"
            "4 + ^[[31mNEW\n"
            "packed.txt\n"
            "2 - OLD packed\n"
            "2 + NEW packed\n"
            "trovex-cli: damaged.txt: left alone, its zlib stream is damaged or too large to "
            "expand whole\n")
      << preview.out;
  EXPECT_EQ(tree_.Read("lines.txt"), before);
  EXPECT_EQ(tree_.Read("damaged.txt"), damaged);

  const Result replaced = RunCli({"replace", "-p", "*.txt;*.rtf", Folder(), "old", "NEW"});
  EXPECT_EQ(replaced.exitCode, 3);
  EXPECT_EQ(replaced.out, "lines.txt\npacked.txt\n");
  EXPECT_EQ(tree_.Read("lines.txt"), "first\r\nan NEW line, NEW twice\r\nthird\r\n\x1B[31mNEW\r\n");

  // Line breaks in the replacement, and Windows-1252 text shown as UTF-8; no -y for an empty
  // replacement, since nothing is deleted.
  EXPECT_EQ(RunCli({"replace", "-n", "-p", "notes.txt", Folder(), "and", "\r\nund\r\n"}).out,
            "notes.txt\n1 - Größe and size\n1 + Größe \n2 + und\n3 +  size\n");
  // The blank before the deleted word remains, so the new line ends in "and " with a trailing
  // blank.
  EXPECT_EQ(RunCli({"replace", "-n", "-p", "notes.txt", Folder(), "size", ""}).out,
            "notes.txt\n1 - Größe and size\n1 + Größe and \n");
  EXPECT_EQ(tree_.Read("notes.txt"),
            "Gr\xF6\xDF"
            "e and size\r\n");

  // The lines are UTF-8 whatever the file holds: a byte that is no UTF-8 in a file with a UTF-8
  // mark shows as U+FFFD, a C1 control (CSI) as cat -v shows it.
  tree_.Write("marked.txt",
              "\xEF\xBB\xBF"
              "Gr\xF6\xDF"
              "e \xC2\x9B"
              "2J size\n");
  // The mark EF BB BF makes this a UTF-8 file, so F6 and DF are not ö and ß here: each turns into
  // a U+FFFD of its own. C2 9B is valid UTF-8 for the control U+009B and is printed as M-^[.
  EXPECT_EQ(RunCli({"replace", "-n", "-p", "marked.txt", Folder(), "size", "S"}).out,
            "marked.txt\n1 - Gr\uFFFD\uFFFDe M-^[2J size\n1 + Gr\uFFFD\uFFFDe M-^[2J S\n");
}

TEST_F(CliTree, PlainTextsThatBeginLikeAZlibStreamAreSearchedAsPlainText) {
  // "x\x9C" in Windows-1252 is "xœ": these bytes expand to nothing as a stream.
  tree_.Write("xoe.txt", "x\x9C and size_t\r\n");
  std::string damaged = ZlibCompress("a size_t in a stream cut short on its way to the disk");
  damaged.resize(damaged.size() - 4);
  tree_.Write("damaged.txt", damaged);
  const Result search = RunCli({"search", "-p", "xoe.txt;damaged.txt", Folder(), "size_t"});
  EXPECT_EQ(search.exitCode, 0);
  // The cut stream still yields its text to a search, while the replace below does not write to
  // that file. xoe.txt is found through its plain bytes.
  EXPECT_EQ(search.out, "damaged.txt\nxoe.txt\n");

  // A file left alone is named on standard error, with the exit status for it.
  const Result replace =
      RunCli({"replace", "-p", "xoe.txt;damaged.txt", Folder(), "size_t", "SIZE_TYPE"}, true);
  EXPECT_EQ(replace.exitCode, 3);
  EXPECT_NE(replace.out.find("xoe.txt\n"), std::string::npos) << replace.out;
  EXPECT_NE(replace.out.find("trovex-cli: damaged.txt: left alone"), std::string::npos)
      << replace.out;
  EXPECT_EQ(tree_.Read("xoe.txt"), "x\x9C and SIZE_TYPE\r\n");
  EXPECT_EQ(tree_.Read("damaged.txt"), damaged);
}

TEST_F(CliTree, UnreadableFilesAreNamedAndMakeTheRunFail) {
  // Reading this link's target fails with an I/O error, also for a process that may read all.
  tree_.Link("/proc/self/mem", "sub/broken.txt");
  // One reader and three must give the same: the unreadable file is named, and the hit in a
  // neighbouring folder is still printed.
  for (const std::string threads : {"1", "3"}) {
    const Result search =
        RunCli({"search", "-r", "-j", threads, "-p", "*.txt;*.h", Folder(), "size"}, true);
    EXPECT_EQ(search.exitCode, 2);
    EXPECT_NE(search.out.find("sub\\broken.txt: "), std::string::npos) << search.out;
    EXPECT_NE(search.out.find("sub\\deeper\\inner.h\n"), std::string::npos) << search.out;
  }
  const Result replace =
      RunCli({"replace", "-r", "-p", "*.txt;*.h", Folder(), "size", "length"}, true);
  // The unreadable file gives 3 here, where the search gave 2; the other files are rewritten all
  // the same.
  EXPECT_EQ(replace.exitCode, 3);
  EXPECT_NE(replace.out.find("sub\\broken.txt: "), std::string::npos);
  EXPECT_EQ(tree_.Read("Alpha.txt"), "length matters; length too\r\n");
}

// Reads by host path, since the system's headers lie outside the TempTree. Binary mode leaves line
// ends as they are; a file that cannot be opened gives an empty string.
std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every occurrence of an ASCII find replaced once, without regard to case.
std::string ReplacedOnce(const std::string& text, const std::string& find,
                         const std::string& replacement) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF. Folding changes no lengths, so an offset found in the folded copy also holds
  // in the text itself.
  const auto lower = [](std::string value) {
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value;
  };
  const std::string folded = lower(text);
  std::string out;
  // The end of the last match taken over. For "a size_t b" the match is at 2, so "a " and the
  // replacement are appended, copied becomes 8, and the return adds " b". Without a match it stays
  // 0 and the whole text comes back. The find text must be lower case already, as only the text is
  // folded.
  std::size_t copied = 0;
  for (std::size_t at = folded.find(find); at != std::string::npos;
       at = folded.find(find, at + find.size())) {
    out += text.substr(copied, at - copied) + replacement;
    copied = at + find.size();
  }
  return out + text.substr(copied);
}

// The top of the system's header folder copied with its links, as a user's cloned tree would be:
// files reached through several links (curses.h through three), and an absolute link, which here
// points at a file outside the copy.
TEST(CliHostileTreeTest, ACopyOfTheSystemHeadersIsRewrittenOnceAndOnlyInside) {
  namespace fs = std::filesystem;
  if (!fs::is_directory("/usr/include")) GTEST_SKIP() << "no /usr/include here";
  TempTree outside;
  outside.Write("system.h", "size_t outside the copy\n");
  TempTree tree;
  const fs::path copy = fs::path(tree.Root()) / "COPY";
  // Makes COPY and the folder inside it in one call. Both must exist before the copying starts,
  // because neither copy_file nor create_symlink makes folders.
  fs::create_directories(copy / "ncursesw");
  // A link is made again with its target as written, except that an absolute target is swapped for
  // the file in the outside tree. The test for a link must come first, because is_regular_file
  // follows links and would have a link's target copied as a plain file. Folders are passed over.
  const auto copyEntry = [&](const fs::directory_entry& entry, const fs::path& to) {
    if (entry.is_symlink()) {
      const fs::path target = fs::read_symlink(entry.path());
      fs::create_symlink(target.is_absolute() ? fs::path(outside.Path("system.h")) : target,
                         to / entry.path().filename());
    } else if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), to / entry.path().filename());
    }
  };
  for (const auto& entry : fs::directory_iterator("/usr/include")) copyEntry(entry, copy);
  if (fs::is_directory("/usr/include/ncursesw")) {
    for (const auto& entry : fs::directory_iterator("/usr/include/ncursesw"))
      copyEntry(entry, copy / "ncursesw");
  }
  tree.Link(outside.Path("system.h"), "COPY/absolute.h");  // one absolute link at least

  // Without regard to case, SIZE_TYPE itself begins with a match for size_t. A file rewritten
  // twice, for instance through two of its links, would therefore hold SIZE_TYPEYPE and fail the
  // comparison below.
  RunCli({"replace", "-r", "-p", "*.h", tree.Root() + "/COPY", "size_t", "SIZE_TYPE"});
  EXPECT_EQ(outside.Read("system.h"), "size_t outside the copy\n");
  // Counts the files compared, so that the loop cannot pass by having met none.
  std::size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(copy)) {
    // is_regular_file follows links, so links need the second test to be passed over; their
    // targets inside the copy are met under their own names.
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    const std::string relative = fs::relative(entry.path(), tree.Root()).string();
    const std::string text = tree.Read(relative);
    // relative starts with the four letters "COPY", so substr(4) turns "COPY/curses.h" into
    // "/curses.h", to be put behind /usr/include.
    const std::string original = ReadHost("/usr/include" + relative.substr(4));
    // A file whose name does not end in .h keeps its bytes even if it contains size_t, so either
    // outcome is accepted for a file.
    EXPECT_TRUE(text == original || text == ReplacedOnce(original, "size_t", "SIZE_TYPE"))
        << relative << " is neither as it was nor replaced once";
    ++checked;
  }
  EXPECT_GT(checked, 0u);
  if (fs::exists(copy / "curses.h")) {
    const std::string curses = tree.Read("COPY/curses.h");
    // The loop also accepts files left as they were, so curses.h is checked on its own. find is
    // case-sensitive, and SIZE_TYPE does not count as a hit.
    EXPECT_EQ(curses.find("size_t"), std::string::npos);
  }
}

// A file larger than the process may hold (a sparse one) is named and passed over; the hits found
// before and after it are still printed.
TEST(CliHostileTreeTest, AFileTooLargeToHoldIsNamedAndTheSearchGoesOn) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  TempTree tree;
  tree.Write("a.txt", "foo\n");
  // truncate does not create a file, so an empty one has to be there first.
  tree.Write("huge.txt", "");
  tree.Write("z.txt", "foo\n");
  // Grows the file to 8 GiB without writing data. The shift is done in 64 bits, since the result
  // does not fit in a 32-bit int. prlimit below caps the address space at 1 GiB, an eighth of
  // that.
  if (::truncate(tree.Path("huge.txt").c_str(), std::int64_t{8} << 30) != 0)
    GTEST_SKIP() << "no sparse files here";
  const Result result = RunCli({"search", "-p", "*.txt", tree.Root(), "foo"}, true, {},
                               {"/usr/bin/prlimit", "--as=1073741824"});
  EXPECT_EQ(result.exitCode, 2) << result.out;
  EXPECT_NE(result.out.find("a.txt\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("z.txt\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("huge.txt: "), std::string::npos) << result.out;
}

TEST(CliNamesTest, HostileNamesAreSearchedAndReplacedInPlace) {
  TempTree tree;
  tree.Write("victim.txt", "needle outside the searched folder");
  tree.Write("inner/victim.txt", "needle");
  // On the host a backslash is an ordinary character, so this is a single file in inner/sub. Read
  // as a Windows path, its name would climb from sub over inner to the root of the tree and reach
  // the first victim.txt, which must keep its text.
  tree.Write("inner/sub/x\\..\\..\\..\\victim.txt", "a needle in a hostile name");
  // With the backslash taken for a separator, this file and inner/x/y.txt below would have the
  // same path. Only this one holds the word, so a mix-up shows in the list and in the bytes.
  tree.Write("inner/x\\y.txt", "a needle beside folder x");
  tree.Write("inner/x/y.txt", "no hit in here");
  tree.Write("inner/bad\xFF.txt", "a needle in a name that is no UTF-8");

  const std::string carried = "\xEF\x81\x9C";  // the form of a "\" inside a name
  // Bytes that cannot stand in a listed name appear as the character F000 plus their value: the
  // backslash 5C as U+F05C, and FF as U+F0FF, whose UTF-8 form is EF 83 BF. The files directly in
  // the folder come before the one in sub, for either number of threads.
  const std::string listed = "bad\xEF\x83\xBF.txt\nvictim.txt\nx" + carried + "y.txt\nsub\\x" +
                             carried + ".." + carried + ".." + carried + ".." + carried +
                             "victim.txt\n";
  const std::string folder = tree.Path("inner");
  for (const std::string threads : {"1", "2"}) {
    const Result search = RunCli({"search", "-r", "-j", threads, "-p", "*.txt", folder, "needle"});
    EXPECT_EQ(search.exitCode, 0);
    EXPECT_EQ(search.out, listed);
  }
  const Result replace = RunCli({"replace", "-r", "-p", "*.txt", folder, "needle", "pin"});
  EXPECT_EQ(replace.exitCode, 0);
  EXPECT_EQ(replace.out, listed);
  EXPECT_EQ(tree.Read("victim.txt"), "needle outside the searched folder");
  EXPECT_EQ(tree.Read("inner/victim.txt"), "pin");
  EXPECT_EQ(tree.Read("inner/sub/x\\..\\..\\..\\victim.txt"), "a pin in a hostile name");
  EXPECT_EQ(tree.Read("inner/x\\y.txt"), "a pin beside folder x");
  EXPECT_EQ(tree.Read("inner/x/y.txt"), "no hit in here");
  EXPECT_EQ(tree.Read("inner/bad\xFF.txt"), "a pin in a name that is no UTF-8");
}

TEST(CliNamesTest, OnlyThePathBelowTheDriveRootDecidesRichText) {
  TempTree tree;
  // The folder's name contains ".rtf" but the file's does not, so a check on the whole host path
  // could take this plain file for rich text.
  tree.Write("docs.rtf_root/note.txt", "it's.");
  // T: stands for this same folder in both rounds, so the host path and the drive root name one
  // place and must give the same line.
  const workbench::testing::RunOptions drive = DriveT(tree.Path("docs.rtf_root"));
  // A plain file: the apostrophe ends the word "s".
  for (const std::string& folder : {tree.Path("docs.rtf_root"), std::string("T:\\")}) {
    const Result result = RunCli({"search", "-w", "-p", "*.txt", folder, "s"}, false, drive);
    EXPECT_EQ(result.out, "note.txt\n") << folder;
  }
}

// A file the search finds deeper than the longest path the host takes is replaced too.
TEST(CliMessagesTest, AFileBeyondTheLongestPathIsReplaced) {
  TempTree tree;
  // 200 bytes stay below the usual limit of 255 for a single name, while 25 such folders, 201
  // bytes each with the separator, come to 5,025. That exceeds the 4,096 of PATH_MAX on Linux, so
  // one call with the full path cannot open the file.
  const std::string name(200, 'd');
  tree.WriteDeep(name, 25, "deep.txt", "size at the bottom");  // a path of 5,000 bytes
  const Result result =
      RunCli({"replace", "-r", "-p", "*.txt", tree.Root(), "size", "LENGTH"}, true);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(tree.ReadDeep(name, 25, "deep.txt"), "LENGTH at the bottom");
}

TEST(CliMessagesTest, ABackupFolderThatCannotTakeTheCopyIsNamed) {
  TempTree tree;
  tree.Write("linked.txt", "size\r\n");
  // A second name: the file is written in place, behind a copy in the backup folder.
  ASSERT_EQ(::link(tree.Path("linked.txt").c_str(), tree.Path("second.name").c_str()), 0);
  // A folder cannot be made below a plain file, which gives the "Not a directory" in the message
  // expected. The pattern *.txt takes neither this file nor second.name, so linked.txt is the one
  // file the replace handles.
  tree.Write("data", "a file where the data folder should be");
  const Result result = RunCli({"replace", "-p", "*.txt", tree.Root(), "size", "LENGTH"}, true,
                               {{{"XDG_DATA_HOME", tree.Path("data")}}, {}});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.out.find("linked.txt: left alone, no copy of its old bytes can be kept in the "
                            "backup folder " +
                            tree.Path("data") + "/workbench/backup (Not a directory)\n"),
            std::string::npos)
      << result.out;
  // The old bytes must be kept before a write in place begins; as no copy could be made, the file
  // still holds its text.
  EXPECT_EQ(tree.Read("linked.txt"), "size\r\n");
}

TEST(CliMessagesTest, HelpNamesThisUsersBackupFolder) {
  const Result xdg = RunCli({"--help"}, false, {{{"XDG_DATA_HOME", "/data/of/user"}}, {}});
  EXPECT_EQ(xdg.exitCode, 0);
  EXPECT_NE(xdg.out.find("The backup folder:\n         /data/of/user/workbench/backup\n"),
            std::string::npos)
      << xdg.out;
  // An empty XDG_DATA_HOME counts as unset, as the XDG base directory rules have it, and the
  // folder is then .local/share below HOME.
  const Result home =
      RunCli({"--help"}, false, {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/user"}}, {}});
  EXPECT_NE(home.out.find("/home/user/.local/share/workbench/backup\n"), std::string::npos)
      << home.out;
}

// Writes in place that a kill interrupted (made through the rewrite routine's fault seam: half of
// the new bytes written, the undo failed): every run puts them back first and says so, a file
// changed since keeps its copy, and the backups command lists and restores what is left.
TEST(CliBackupsTest, InterruptedWritesArePutBackAndLeftoversListedAndRestored) {
  TempTree tree;
  const std::string data = tree.Path("data");
  // This and the drive map act on the test's own process, where RewriteFile is called below. The
  // options pass the same data folder to the program started, so both use one backup folder.
  const workbench::testing::ScopedEnv dataHome("XDG_DATA_HOME", data);
  const workbench::testing::ScopedDrives drives("T=" + tree.Path("files"));
  const workbench::testing::RunOptions options{{{"XDG_DATA_HOME", data}}, {}};
  const auto interrupt = [&](const std::string& name, const std::string& old) {
    tree.Write("files/" + name, old);
    // The second name makes the rewrite go in place, behind a copy in the backup folder; that copy
    // is what the later runs work with.
    ASSERT_EQ(::link(tree.Path("files/" + name).c_str(), tree.Path("files/" + name + ".2").c_str()),
              0);
    platform::fault::FailRewriteStep(platform::RewriteStep::Write, 2);
    platform::fault::FailRewriteStep(platform::RewriteStep::Restore, 1, std::errc::io_error);
    const platform::RewriteResult result =
        platform::RewriteFile("T:\\" + name, std::string(old.size() * 3, 'n'));
    // Cleared before the assertions, so that one of them returning early cannot leave a fault
    // behind for the next write.
    platform::fault::ClearFileFaults();
    // Restore as the step reached means that putting the old bytes back failed too, so the file is
    // left with the interrupted write in it.
    ASSERT_EQ(result.step, platform::RewriteStep::Restore);
    ASSERT_NE(tree.Read("files/" + name), old);
  };
  const std::string oldA = "the old size of a\r\n";
  const std::string oldB = "the old size of b\r\n";
  interrupt("a.txt", oldA);
  interrupt("b.txt", oldB);
  { std::ofstream(tree.Path("files/b.txt"), std::ios::trunc) << "b, size edited after the kill"; }

  // Must come before the search: main recovers interrupted writes ahead of a search, replace or
  // undo, and a.txt would then no longer be listed as interrupted.
  Result listed = RunCli({"backups"}, false, options);
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_NE(listed.out.find(tree.Path("files/a.txt") + ", which holds an interrupted write\n"),
            std::string::npos)
      << listed.out;
  EXPECT_NE(listed.out.find(tree.Path("files/b.txt") + ", which changed since\n"),
            std::string::npos)
      << listed.out;

  const Result search = RunCli({"search", tree.Path("files"), "size"}, true, options);
  EXPECT_NE(search.out.find("trovex-cli: " + tree.Path("files/a.txt") +
                            ": a write into it was interrupted; its old bytes are back from its "
                            "backup copy"),
            std::string::npos)
      << search.out;
  // The expected text stops after "b.txt.", so the rest of the copy's name is left open.
  EXPECT_NE(search.out.find("trovex-cli: " + tree.Path("files/b.txt") +
                            " changed since a write into it was interrupted; its old bytes are "
                            "kept in " +
                            data + "/workbench/backup/b.txt."),
            std::string::npos)
      << search.out;
  EXPECT_EQ(tree.Read("files/a.txt"), oldA);
  EXPECT_EQ(tree.Read("files/b.txt"), "b, size edited after the kill");

  listed = RunCli({"backups"}, false, options);
  // A single line is left, the one for b.txt: the copy of a.txt went when its bytes were put back.
  EXPECT_EQ(workbench::testing::OutputLines(listed.out).size(), 1u) << listed.out;
  // Restoring overrides the edit made after the interruption: b.txt gets its old bytes, and the
  // copy is used up, so the list that follows is empty.
  EXPECT_EQ(RunCli({"backups", "--restore"}, false, options).exitCode, 0);
  EXPECT_EQ(tree.Read("files/b.txt"), oldB);
  EXPECT_EQ(RunCli({"backups"}, false, options).out, "");
}

TEST(CliUndoTest, UndoPutsBackTheLastRunAndLeavesLaterEditsAlone) {
  TempTree tree;
  const std::string data = tree.Path("data");
  const workbench::testing::RunOptions options{{{"XDG_DATA_HOME", data}}, {}};
  const std::string folder = tree.Path("files");
  tree.Write("files/a.txt", "old a\r\n");
  tree.Write("files/b.txt", "old b\r\n");
  tree.Write("files/c.txt", "old c\r\n");
  tree.Write("files/d.txt", "old d\r\n");
  tree.MakeReadOnly("files/d.txt");
  // No replace has run with this data folder yet, so there is no last run and undo ends with 1.
  EXPECT_EQ(RunCli({"undo"}, true, options).exitCode, 1);

  ASSERT_EQ(RunCli({"replace", "-p", "*.txt", folder, "old", "neu"}, false, options).exitCode, 0);
  ASSERT_EQ(tree.Read("files/a.txt"), "neu a\r\n");
  std::vector<std::string> runs =
      workbench::testing::OutputLines(RunCli({"undo", "--list"}, false, options).out);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].find("  \"old\" -> \"neu\"  4 files  not undone"), std::string::npos)
      << runs[0];
  // The line starts with the run's name, which ends at the first blank. The same name is the
  // folder below undo that holds the journal, and the operand that undo takes for a given run.
  const std::string run = runs[0].substr(0, runs[0].find(' '));
  struct stat status {};
  ASSERT_EQ(::stat((data + "/workbench/undo/" + run + "/journal").c_str(), &status), 0);
  // The mask 07777 drops the file type from the mode and keeps the permission bits; 0600 lets the
  // owner alone read and write the journal.
  EXPECT_EQ(status.st_mode & 07777, 0600u);

  // Two of the four files now differ from what the run left, b.txt by an edit and c.txt by its
  // removal. Undo can put back a.txt and d.txt, and ends with 3 for the other two.
  tree.Write("files/b.txt", "neu b, edited by hand\r\n");
  std::filesystem::remove(tree.Path("files/c.txt"));
  const Result undone = RunCli({"undo"}, true, options);
  EXPECT_EQ(undone.exitCode, 3);
  // Undo prints full Windows paths, whereas replace prints paths relative to its folder.
  const std::string windowsFolder = platform::ToWindowsPath(folder);
  // The lines are looked up one by one, so their order is not tested.
  for (const std::string& line :
       {windowsFolder + "\\a.txt\n", windowsFolder + "\\d.txt\n",
        "trovex-cli: " + windowsFolder + "\\b.txt: left alone, changed since the run\n",
        "trovex-cli: " + windowsFolder + "\\c.txt: left alone, gone since the run\n"}) {
    EXPECT_NE(undone.out.find(line), std::string::npos) << line << "\nin\n" << undone.out;
  }
  EXPECT_EQ(tree.Read("files/a.txt"), "old a\r\n");
  EXPECT_EQ(tree.Read("files/b.txt"), "neu b, edited by hand\r\n");
  EXPECT_EQ(tree.Read("files/d.txt"), "old d\r\n");
  // d.txt was read-only before the replace and must be so again after both the replace and the
  // undo have written to it.
  EXPECT_TRUE(tree.IsReadOnly("files/d.txt"));

  // Undone once only; a given run by its name.
  const Result again = RunCli({"undo", run}, true, options);
  // Asking for a run that is undone already is no error: the message is printed, no file is
  // touched, and the exit code is 0.
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, "trovex-cli: the run " + run + " was undone already; nothing is done\n");
  EXPECT_NE(RunCli({"undo", "--list"}, false, options).out.find("  undone\n"), std::string::npos);
  // A name that belongs to no run gives 2, unlike the 1 of a plain undo when there is no run at
  // all.
  EXPECT_EQ(RunCli({"undo", "20000101-000000-001"}, true, options).exitCode, 2);
}

TEST(CliUndoTest, APlantedLinkForTheUndoFolderIsRefusedAndTheReplaceGoesOn) {
  TempTree tree;
  const std::string data = tree.Path("data");
  const workbench::testing::RunOptions options{{{"XDG_DATA_HOME", data}}, {}};
  tree.MakeFolder("data/workbench");
  tree.MakeFolder("elsewhere");
  // The undo folder exists beforehand as a link to another folder. A journal written through it
  // would land in "elsewhere", which the check further down wants empty.
  tree.Link(tree.Path("elsewhere"), "data/workbench/undo");
  tree.Write("files/a.txt", "old a\r\n");
  const Result replaced =
      RunCli({"replace", "-p", "*.txt", tree.Path("files"), "old", "neu"}, true, options);
  // A run without a journal is reported but does not count as a failure: the files are still
  // replaced and the exit code is 0.
  EXPECT_EQ(replaced.exitCode, 0);
  EXPECT_NE(replaced.out.find("trovex-cli: no undo journal is kept for this run: the undo folder " +
                              data + "/workbench/undo is not used: it is a link"),
            std::string::npos)
      << replaced.out;
  EXPECT_EQ(tree.Read("files/a.txt"), "neu a\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(tree.Path("elsewhere")));
  const Result undo = RunCli({"undo", "--list"}, true, options);
  // Listing runs has nothing to work on without the undo folder, so the refused link that replace
  // only reports ends this command with 2.
  EXPECT_EQ(undo.exitCode, 2);
  EXPECT_NE(undo.out.find("it is a link"), std::string::npos) << undo.out;
}

// A folder as a new user has it: the same word in a Windows-1252 file and in UTF-8 and UTF-16
// files, and a Russian greeting in UTF-8 and UTF-16 only.
class CliEncodingsTree : public ::testing::Test {
 protected:
  // utf16.txt has its length passed, because a std::string made from the bare literal would stop
  // at the first zero byte. The 18 bytes are the mark and the eight characters of "Größe пр", two
  // bytes each.
  void SetUp() override {
    tree_.Write("ansi.txt",
                "Die Gr\xF6\xDF"
                "e\r\n");
    tree_.Write("utf8.txt", "Die Größe, привет\n");
    // "Größe привет" in UTF-16 LE behind its mark.
    tree_.Write("utf16.txt", std::string("\xFF\xFEG\0r\0\xF6\0\xDF\0e\0 \0?\x04@\x04", 18));
  }
  std::string Folder() const { return tree_.Root(); }

  TempTree tree_;
  // Declared after tree_, since members are initialised in that order and this one needs the
  // tree's path.
  const workbench::testing::RunOptions options_{{{"XDG_DATA_HOME", tree_.Path("data")}}, {}};
};

TEST_F(CliEncodingsTree, AWordIsFoundInEveryFilesOwnEncoding) {
  const Result found = RunCli({"search", "-p", "*.txt", Folder(), "Größe"});
  EXPECT_EQ(found.exitCode, 0);
  EXPECT_EQ(found.out, "ansi.txt\nutf16.txt\nutf8.txt\n");
  EXPECT_EQ(RunCli({"search", "-p", "*.txt", Folder(), "GRÖßE"}).out,
            "ansi.txt\nutf16.txt\nutf8.txt\n");
  // The capital sharp s folds to ß, but Windows-1252 has no byte for it.
  EXPECT_EQ(RunCli({"search", "-p", "*.txt", Folder(), "GRÖẞE"}).out, "utf16.txt\nutf8.txt\n");
  // Windows-1252 cannot hold the text: only the Unicode files can have it.
  const Result russian = RunCli({"search", "-p", "*.txt", Folder(), "ПР"});
  EXPECT_EQ(russian.exitCode, 0);
  EXPECT_EQ(russian.out, "utf16.txt\nutf8.txt\n");
  // Both Unicode files hold these letters in lower case only, so an exact search for the capitals
  // finds nothing.
  EXPECT_EQ(RunCli({"search", "-c", "-p", "*.txt", Folder(), "ПР"}).exitCode, 1);
  EXPECT_EQ(RunCli({"search", "-w", "-p", "*.txt", Folder(), "пр"}).exitCode, 1);
  // The switch reads every file as Windows-1252 again.
  EXPECT_EQ(RunCli({"search", "--windows-1252", "-p", "*.txt", Folder(), "Größe"}).out,
            "ansi.txt\n");
  EXPECT_NE(RunCli({"--help"}).out.find("Encodings:"), std::string::npos);
}

TEST_F(CliEncodingsTree, ReplaceWritesEachEncodingAndLeavesWindows1252AloneWhenItCannotHoldIt) {
  // The dry run writes nothing, so the replace below starts from the same three files. Whatever a
  // file's encoding, its lines are printed as UTF-8.
  const Result preview = RunCli({"replace", "-n", "-p", "*.txt", Folder(), "größe", "Maß"});
  EXPECT_EQ(preview.exitCode, 0);
  EXPECT_EQ(preview.out,
            "ansi.txt\n1 - Die Größe\n1 + Die Maß\n"
            "utf16.txt\n1 - Größe пр\n1 + Maß пр\n"
            "utf8.txt\n1 - Die Größe, привет\n1 + Die Maß, привет\n");

  const Result refused =
      RunCli({"replace", "-p", "*.txt", Folder(), "größe", "Размер"}, true, options_);
  // Windows-1252 has no Cyrillic letters, so ansi.txt keeps its bytes, while the two Unicode files
  // take the new word; one file left alone makes the exit code 3.
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_NE(refused.out.find("ansi.txt: left alone, Windows-1252 cannot hold REPLACEMENT"),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(tree_.Read("ansi.txt"),
            "Die Gr\xF6\xDF"
            "e\r\n");
  EXPECT_EQ(tree_.Read("utf8.txt"), "Die Размер, привет\n");
  // 20 bytes: the mark, the six letters of "Размер", the blank and the two letters after it, two
  // bytes each with the low one first. The literal is split where a digit follows \x04, because
  // the escape would take in that digit too.
  EXPECT_EQ(tree_.Read("utf16.txt"), std::string("\xFF\xFE \x04"
                                                 "0\x04"
                                                 "7\x04<\x04"
                                                 "5\x04@\x04 \0?\x04@\x04",
                                                 20));
}

TEST(CliUsageTest, BadUsageExitsWithTwo) {
  // The cases cover operands lacking, empty or left over, unknown commands and switches, switches
  // without their value, a folder that does not exist, and text that is no UTF-8. "-j 0" is
  // refused although 0 is what CliOptions::threads holds when the switch is not given.
  const Arguments cases[] = {
      {},
      {"find", ".", "x"},
      {"search", "."},
      {"search", "-x", ".", "text"},
      {"search", ".", ""},
      {"search", "/no/such/folder", "text"},
      {"search", ".",
       "Gr\xF6\xDF"
       "e"},  // no UTF-8
      {"replace", ".", "x",
       "Gr\xF6\xDF"
       "e"},
      {"replace", ".", "a"},
      {"search", "-p"},
      {"search", "-j", "0", ".", "x"},
      {"search", "-j", "many", ".", "x"},
      {"search", ".", "x", "-j"},
      {"backups", "--all"},
      {"undo", "--all"},
      {"undo", "a", "b"},
      {"undo", "--list", "a"},
  };
  for (const Arguments& arguments : cases)
    EXPECT_EQ(RunCli(arguments).exitCode, 2) << Joined(arguments);
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("trovex-cli replace [-r] [-w] [-c] [-j N] [-p PATTERNS] [-y]"),
            std::string::npos);
  TempTree tree;
  tree.Write("-dash.txt", "x -dash x");
  // Behind "--" the text "-dash" is an operand; without it, the leading dash would make it a
  // switch. The folder may stand before the "--", since operands are collected in order on both
  // sides.
  EXPECT_EQ(RunCli({"search", tree.Root(), "--", "-dash"}).out, "-dash.txt\n");
}

}  // namespace
