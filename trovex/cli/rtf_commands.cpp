// The rich-text commands of trovex-cli, on the model the viewer shows.
#include "rtf_commands.h"

#include <platform/files.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_options.h"
#include "trovex/case_mode.h"
#include "trovex/rich_text_shown.h"
#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

namespace trovex::cli {
namespace {

// Runs the three commands that read a whole file into a richtext::Document and then print its
// text, write it back, or mark matches and write the result. RunRtfCommand splits switches from
// operands and calls one Run function, which checks its operand count before it opens a file.
// ReadDocument and WriteDocument print their own message, so their callers only turn false into
// exit code 1; Usage adds the usage text and returns kExitUsage.
constexpr int kExitUnreadable = 1;

int Usage(std::string_view message) {
  std::fprintf(stderr, "trovex-cli: %.*s\n%s", static_cast<int>(message.size()), message.data(),
               UsageText().c_str());
  return kExitUsage;
}

// The constant false lets a caller report and fail in a single return statement.
bool Complain(std::string_view message) {
  std::fprintf(stderr, "trovex-cli: %.*s\n", static_cast<int>(message.size()), message.data());
  return false;
}

bool ReadDocument(std::string_view path, richtext::Document& document) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) {
    return Complain("cannot read " + std::string(path));
  }
  std::string error;
  if (!richtext::ReadRtf(bytes, document, error)) {
    return Complain(std::string(path) + ": " + error);
  }
  return true;
}

bool WriteDocument(std::string_view path, const richtext::Document& document) {
  if (platform::WriteWholeFile(path, richtext::WriteRtf(document))) return true;
  return Complain("cannot write " + std::string(path));
}

int RunText(const std::vector<std::string_view>& operands) {
  if (operands.size() != 1) return Usage("rtf-text needs FILE");
  richtext::Document document;
  if (!ReadDocument(operands[0], document)) return kExitUnreadable;
  const std::string text = document.Utf8Text();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int RunRoundTrip(const std::vector<std::string_view>& operands) {
  if (operands.size() != 2) return Usage("rtf-roundtrip needs IN and OUT");
  richtext::Document document;
  if (!ReadDocument(operands[0], document)) return kExitUnreadable;
  return WriteDocument(operands[1], document) ? 0 : kExitUnreadable;
}

int RunMark(const std::vector<std::string_view>& operands, CaseMode caseMode, bool wholeWord) {
  if (operands.size() != 3) return Usage("rtf-mark needs IN, OUT and TEXT");
  // An empty argument still counts as an operand, so the size check above lets it through.
  if (operands[2].empty()) return Usage("the text to mark is empty");
  richtext::Document document;
  if (!ReadDocument(operands[0], document)) return kExitUnreadable;
  const ShownTextFinder finder(operands[2], caseMode == CaseMode::IgnoreCase);
  // Offsets into the shown text, where a paragraph end takes two places: after "abab Größe" and a
  // paragraph end, the next "ab" starts at 12.
  const std::vector<std::size_t> starts = finder.Marks(document.Text(), wholeWord);
  for (const std::size_t start : starts) document.Mark(start, finder.Length());
  if (!WriteDocument(operands[1], document)) return kExitUnreadable;
  // Printed after OUT is written, so a failed write prints no offsets.
  for (const std::size_t start : starts) std::printf("%zu\n", start);
  return 0;
}

}  // namespace

bool IsRtfCommand(std::string_view command) {
  return command == "rtf-text" || command == "rtf-roundtrip" || command == "rtf-mark";
}

int RunRtfCommand(std::span<const char* const> args) {
  // args must not be empty; main tests that before it asks IsRtfCommand.
  const std::string_view command = args[0];
  std::vector<std::string_view> operands;
  CaseMode caseMode = CaseMode::IgnoreCase;
  bool wholeWord = false;
  std::string unknown;
  // The index stays unnamed because neither switch takes a value. Both belong to rtf-mark alone,
  // so "rtf-text -c FILE" is bad usage.
  const bool parsed = SplitArguments(args, operands, [&](std::string_view arg, std::size_t&) {
    if (command == "rtf-mark" && arg == "-c") {
      caseMode = CaseMode::Exact;
    } else if (command == "rtf-mark" && arg == "-w") {
      wholeWord = true;
    } else {
      unknown = arg;
      return false;
    }
    return true;
  });
  if (!parsed) return Usage("unknown switch " + unknown + " for " + std::string(command));
  // A document too large for the memory the process may have is input the command cannot
  // handle: OUT is written only from a whole document, so it stays as it was.
  try {
    if (command == "rtf-text") return RunText(operands);
    if (command == "rtf-roundtrip") return RunRoundTrip(operands);
    return RunMark(operands, caseMode, wholeWord);
  } catch (const std::bad_alloc&) {
    // IN or FILE is the first operand of all three commands; front() needs a list that is not
    // empty.
    const std::string_view in = operands.empty() ? command : operands.front();
    std::fprintf(stderr, "trovex-cli: %.*s: too large for the memory the program may use\n",
                 static_cast<int>(in.size()), in.data());
    return kExitUnreadable;
  }
}

}  // namespace trovex::cli
