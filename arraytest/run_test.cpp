// RunTest: fills, inserts, sets, checks, reverses, sorts, searches, clones, stores and restores,
// and uses a StringArrayC as stack and queue, showing headings, timings, counts and samples.
#include "run_test.h"

#include <cstdio>
#include <string>
#include <vector>

#include "number_formats.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "quill/string_array.h"

namespace arraytest {
namespace {

// Entry i is i with seven digits and leading zeros, so byte order equals numeric order.
std::vector<std::string> PrepareTestValues(int n) {
  std::vector<std::string> values(static_cast<std::size_t>(n));
  char text[16];
  for (int i = 0; i < n; ++i) {
    // Seven digits cover values up to 9999999; a longer number could sort before smaller ones and
    // break the later binary search.
    std::snprintf(text, sizeof text, "%07d", i);
    values[static_cast<std::size_t>(i)] = text;
  }
  return values;
}

// Seconds since local midnight, with the start and end of a timing.
class Stopwatch {
 public:
  void Start() { start_ = platform::SecondsSinceMidnight(); }
  std::string TimeLine() const {
    double elapsed = platform::SecondsSinceMidnight() - start_;
    // Started at 86399.5 and read at 0.25, the difference is -86399.25, and adding 86400 gives
    // 0.75 seconds.
    if (elapsed < 0) elapsed += 24 * 60 * 60;  // the run passed midnight
    return "Time = " + FormatSeconds(elapsed);
  }

 private:
  double start_ = 0;
};

void ShowFailAt(int index) {
  platform::ShowForegroundMessageBox("fail at: " + std::to_string(index));
}

// Runs the steps on one shared array, many of them starting from what the step before left there,
// so their order matters.
class Sequence {
 public:
  // The values are formatted here, before any clock starts, so the timings leave that work out.
  // show is kept by reference and must outlive this object.
  Sequence(int n, const std::function<void(std::string_view)>& show)
      : n_(n), show_(show), values_(PrepareTestValues(n)) {}

  void Run(quill::StringArrayI& array) {
    Append(array);
    InsertAtZero(array);
    ReDimToN(array);
    SetAll(array);
    GetAndTestAll(array);
    show_("reverse array");
    clock_.Start();
    // SetAll left the values ascending, so reversing makes them descending and gives the sort
    // below real work; with n = 4 the samples begin with 0000003.
    array.Reverse();
    show_(clock_.TimeLine());
    ShowSamples(array);
    show_("sort array");
    clock_.Start();
    array.Sort();
    show_(clock_.TimeLine());
    ShowSamples(array);
    BinarySearchAll(array);
    show_("clear array");
    array.Clear();
    show_("add A, B, C to array");
    for (const char* text : {"A", "B", "C"}) array.Add(text);
    CloneAndDisplay(array);
    StoreToString(array);
    StoreToFile(array);
    StackAndQueue(array);
    show_("done...");
  }

 private:
  const std::string& Value(int i) const { return values_[static_cast<std::size_t>(i)]; }
  void ShowCount(quill::StringArrayI& array) {
    show_("Item Count = " + FormatCount(array.Count()));
  }
  void ShowAll(quill::StringArrayI& array) {
    for (std::int32_t i = 0; i < array.Count(); ++i) show_(array.Get(i));
  }

  void Append(quill::StringArrayI& array) {
    show_("append 10,000 values to empty array - ReDim automatic");
    clock_.Start();
    for (int i = 0; i < n_; ++i) array.Add(Value(i));
    show_(clock_.TimeLine());
    ShowCount(array);
    show_("");
  }

  void InsertAtZero(quill::StringArrayI& array) {
    show_("insert 10,000 values into array at index zero - ReDim automatic");
    array.Clear();
    // One empty element goes in untimed, so n - 1 inserts bring the count to n: with n = 4, 1 + 3
    // = 4. The array then holds 0000002, 0000001, 0000000 and the empty text.
    array.Add("");
    clock_.Start();
    for (int i = 0; i < n_ - 1; ++i) array.Insert(0, Value(i));
    show_(clock_.TimeLine());
    ShowCount(array);
    show_("");
  }

  void ReDimToN(quill::StringArrayI& array) {
    show_("ReDim array to " + FormatCount(n_));
    array.ReDim(n_);
    ShowCount(array);
    show_("");
  }

  void SetAll(quill::StringArrayI& array) {
    show_("set all " + FormatCount(n_) + " values in array");
    clock_.Start();
    // Position i gets value i, replacing the backward order left by the inserts. The check, the
    // reversal and the search rely on this.
    for (int i = 0; i < n_; ++i) array.Set(i, Value(i));
    show_(clock_.TimeLine());
    show_("");
  }

  void GetAndTestAll(quill::StringArrayI& array) {
    show_("get and test all " + FormatCount(n_) + " values in array");
    clock_.Start();
    for (int i = 0; i < n_; ++i) {
      // The first mismatch ends the loop but not the run. The clock is read afterwards, so the
      // time then includes showing the box.
      if (array.Get(i) != Value(i)) {
        ShowFailAt(i);
        break;
      }
    }
    show_(clock_.TimeLine());
    show_("");
  }

  void ShowSamples(quill::StringArrayI& array) {
    const std::int32_t count = array.Count();
    show_("-- first 2 values ---");
    show_(array.Get(0));
    show_(array.Get(1));
    show_("-- last 2 values ---");
    // Needs at least two elements; with exactly two, these are the same pair as the first samples.
    show_(array.Get(count - 2));
    show_(array.Get(count - 1));
    show_("");
  }

  void BinarySearchAll(quill::StringArrayI& array) {
    show_("binary search for all " + FormatCount(array.Count()) + " values in array");
    clock_.Start();
    for (int i = 0; i < n_; ++i) {
      // The values are distinct and sorted, so value i belongs at index i; a missing value or a
      // wrong order shows up as another result.
      if (array.BinSearch(Value(i)) != i) {
        ShowFailAt(i);
        break;
      }
    }
    show_(clock_.TimeLine());
    show_("");
  }

  void CloneAndDisplay(quill::StringArrayI& array) {
    show_("clone array");
    const quill::Ref<quill::StringArrayI> clone = array.Clone();
    show_("-- display clone --");
    // A null clone prints nothing under its heading, and the run goes on with the original.
    if (clone) ShowAll(*clone);
    show_("");
    show_("-- display array --");
    ShowAll(array);
  }

  void StoreToString(quill::StringArrayI& array) {
    show_("store array to String");
    const std::string stored = array.Store();
    show_("clear array");
    array.Clear();
    show_("-- display array --");
    ShowAll(array);
    show_("restore array from String");
    // The array was shown empty just before, so whatever is listed next comes from the stored
    // string.
    array.Restore(stored);
    show_("-- display array --");
    ShowAll(array);
    show_("");
  }

  void StoreToFile(quill::StringArrayI& array) {
    static constexpr std::string_view kFile = "test.data";
    show_("store array to File");
    // The name has no folder, so the file goes to the current one; a test.data already there is
    // overwritten and later deleted.
    array.FileStore(kFile);
    show_("clear array");
    array.Clear();
    show_("-- display array --");
    ShowAll(array);
    show_("restore array from File");
    array.FileRestore(kFile);
    show_("-- display array --");
    ShowAll(array);
    // A file that cannot be deleted is left behind without complaint.
    if (platform::FileExists(kFile)) platform::DeleteFile(kFile);
    show_("");
  }

  void StackAndQueue(quill::StringArrayI& array) {
    show_("clear array");
    array.Clear();
    show_("push A, B, C on stack");
    for (const char* text : {"A", "B", "C"}) array.PushLast(text);
    show_("Peek and Pop stack");
    // Peeking leaves the element in place; the pop shrinks the count and so ends the loop. Taking
    // from the end pushed to gives C, B, A.
    while (array.Count() != 0) {
      show_("Peek = " + array.PeekLast());
      show_("Pop = " + array.PopLast());
    }
    show_("");
    show_("clear array");
    array.Clear();
    show_("add A, B, C  to queue");
    // Filled just like the stack; only taking from the front makes it a queue, giving A, B, C.
    for (const char* text : {"A", "B", "C"}) array.PushLast(text);
    show_("Peek and Pop queue");
    while (array.Count() != 0) {
      show_("Peek = " + array.PeekFirst());
      show_("Pop = " + array.PopFirst());
    }
    show_("");
  }

  const int n_;
  const std::function<void(std::string_view)>& show_;
  const std::vector<std::string> values_;
  Stopwatch clock_;
};

}  // namespace

void RunTest(int n, const std::function<void(std::string_view)>& show) {
  const quill::Ref<quill::StringArrayI> array = quill::CreateStringArray();
  if (!array) return;  // no memory for even the object; the run has nothing to show
  Sequence(n, show).Run(*array);
}

}  // namespace arraytest
