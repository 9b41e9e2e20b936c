// The viewer on 5 MB files: opened from the result list and marked, on many lines and on one,
// and saved; in Windows-1252, UTF-8 and UTF-16.
#include <benchmark/benchmark.h>
#include <platform/codepage.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include <trovex/app_state.h>

#include "anzeige.h"
#include "viewer_edit.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex::viewer {
namespace {

// Times the viewer's load-and-mark path and its save path on a generated text of 5 MB. FileText
// builds the Windows-1252 text, InForm turns it into the bytes of the wanted encoding, and a
// temporary tree holds the file. The BM_ functions only choose the line ends and the encoding for
// OpenAndMark or Save, which prepare the file and window before the timed loop. Marking is checked
// against kOccurrences, so a run that finds another number of marks is reported as an error.
constexpr std::size_t kFileSize = 5 << 20;
constexpr int kOccurrences = 10000;

// Lines of about 70 characters with Windows-1252 letters, CR LF after each (or none), and the
// search text spread evenly.
std::string FileText(bool lineEnds) {
  // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
  // the "e" would become part of it.
  const std::string line =
      "Gr\xFC\xDF"
      "e aus K\xF6ln: the quick brown fox jumps over the lazy dog";
  const std::string ending = lineEnds ? "\r\n" : " ";
  std::string text;
  // The loop stops at the first size past kFileSize, overshooting by less than one line and search
  // word, so 100 spare bytes avoid a reallocation.
  text.reserve(kFileSize + 100);
  // 5242880 / 10000 gives 524, rounded down, so the last word is due at 9999 * 524 = 5239476,
  // still inside the text, and all 10000 fit.
  const std::size_t every = kFileSize / kOccurrences;
  std::size_t next = 0;
  for (int placed = 0; text.size() < kFileSize;) {
    if (text.size() >= next && placed < kOccurrences) {
      ++placed;
      text += "Seekword ";
      next += every;
    }
    text += line;
    text += ending;
  }
  return text;
}

enum class Form { Windows1252, Utf8, Utf16Le };

// The Windows-1252 text as a file in the form holds it.
std::string InForm(const std::string& ansi, Form form) {
  if (form == Form::Windows1252) return ansi;
  const QString text = QString::fromStdString(platform::AnsiToUtf8(ansi));
  if (form == Form::Utf8) return text.toStdString();
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    // Low byte first, as the FF FE mark announces: U+00FC becomes FC 00.
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  return bytes;
}

struct Viewer {
  Viewer() : anzeige(state, nullptr) { anzeige.show(); }
  // Declared before anzeige, which is constructed from it and must be destroyed first.
  AppState state;
  Anzeige anzeige;
};

void OpenAndMark(benchmark::State& run, bool lineEnds, Form form = Form::Windows1252) {
  testing::TempTree tree;
  tree.Write("big.txt", InForm(FileText(lineEnds), form));
  Viewer viewer;
  viewer.state.SearchText = "seekword";
  viewer.state.SearchLength = 8;
  for (auto _ : run) {
    viewer.anzeige.LoadFile(tree.Path("big.txt"), "L");
    // Painted once, as the user sees it.
    viewer.anzeige.RichTextBox1()->viewport()->repaint();
    // MarkUpper is the last index, so the count is one more.
    if (viewer.state.MarkUpper + 1 != kOccurrences) {
      run.SkipWithError(("marks: " + std::to_string(viewer.state.MarkUpper + 1)).c_str());
    }
  }
}

void BM_OpenAndMark5MB(benchmark::State& run) {
  OpenAndMark(run, true);
}
void BM_OpenAndMark5MBOneLine(benchmark::State& run) {
  OpenAndMark(run, false);
}
void BM_OpenAndMark5MBUtf8(benchmark::State& run) {
  OpenAndMark(run, true, Form::Utf8);
}
void BM_OpenAndMark5MBUtf16(benchmark::State& run) {
  OpenAndMark(run, true, Form::Utf16Le);
}

void Save(benchmark::State& run, Form form) {
  testing::TempTree tree;
  tree.Write("big.txt", InForm(FileText(true), form));
  Viewer viewer;
  // Loaded once outside the loop, so only the saving is timed.
  viewer.anzeige.LoadFile(tree.Path("big.txt"), "F");
  for (auto _ : run) {
    if (!viewer.anzeige.SaveViewerFile()) run.SkipWithError("save failed");
  }
}

void BM_Save5MB(benchmark::State& run) {
  Save(run, Form::Windows1252);
}
void BM_Save5MBUtf8(benchmark::State& run) {
  Save(run, Form::Utf8);
}
void BM_Save5MBUtf16(benchmark::State& run) {
  Save(run, Form::Utf16Le);
}

// Wall-clock time also counts waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_OpenAndMark5MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndMark5MBOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndMark5MBUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndMark5MBUtf16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save5MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save5MBUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save5MBUtf16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trovex::viewer

int main(int argc, char** argv) {
  // Set before QApplication, which picks its platform when constructed; the final 0 keeps a value
  // already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("WORKBENCH_BATCH", "1", 0);
  auto application = std::make_unique<QApplication>(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
