// Parsing the command line of trovex-cli, and its usage text.
#include "cli_options.h"

#include <platform/config.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "trovex/text_encoding.h"

namespace trovex::cli {

namespace {

// Split where the backup folder is named.
constexpr std::string_view kUsageStart =
    R"(Usage:
  trovex-cli search  [-r] [-w] [-c] [-j N] [-p PATTERNS] [--windows-1252] FOLDER TEXT
  trovex-cli replace [-r] [-w] [-c] [-j N] [-p PATTERNS] [-y] [-n] [--windows-1252]
                     FOLDER FIND REPLACEMENT
  trovex-cli backups [--restore]
  trovex-cli undo    [--list | RUN]
  trovex-cli rtf-text FILE
  trovex-cli rtf-roundtrip IN OUT
  trovex-cli rtf-mark [-c] [-w] IN OUT TEXT
  trovex-cli --help

search   lists the files that contain TEXT, one line each: the path relative to FOLDER, with "\"
         between folders, in the order Trovex lists them.
replace  runs the same search, then replaces FIND by REPLACEMENT in every file found and lists
         each file it rewrote. Files keep their owner, mode, ACLs and attributes (read-only
         files stay read-only), and zlib files are compressed again. A file is rewritten once
         however many names lead to it; links to files outside FOLDER are left alone. Each
         file keeps its encoding (see Encodings): a Windows-1252 file that cannot hold
         REPLACEMENT is left alone and named, never written with a stand-in. A file
         is rewritten through a temporary file, or in place behind a copy of its old bytes in
         the backup folder where a new file would not be the same file.
         With -n it writes nothing and shows what it would do: each file that would change,
         then each changed line before ("-") and after ("+") with its line number, in UTF-8
         (controls as ^X; of a rich-text file replaced in the text it shows, the lines of that
         text); a file that would be left alone is named on standard error. The
         exit status is the one replace would give, but for files that would fail to be written.
backups  lists the copies of old bytes that interrupted writes in place left in the backup
         folder, one line each: the copy, the file it belongs to, its size and whether the file
         still holds the interrupted write, changed since, or is no longer there. Every run of
         search and replace first puts back the old bytes of files that hold an interrupted
         write and says so; a file changed since keeps its copy. --restore puts back the old
         bytes of every file still there, changed or not (what it holds now is lost).
         The backup folder:
         )";
// Starts with a line break on purpose: it ends the line on which UsageText puts the backup folder.
// The switches, limits and exit codes told here are plain text, so a change to the parser or the
// commands must be made here as well.
constexpr std::string_view kUsageEnd = R"(
undo     puts back the files of the last replace as they were before it; with RUN, those of
         that run. Every replace first keeps the old bytes of each file it rewrites, compressed,
         in ~/.local/share/workbench/undo/RUN ($XDG_DATA_HOME/workbench/undo), readable by you
         alone: the last 20 runs of the last 30 days, in at most 1 GiB together ("undosize=" in
         MiB in section [settings] of settings.ini beside the program); older runs go first, and
         a file past the bound is rewritten without a copy and named. A replace that rewrote no
         file is no run. A file that no longer holds what the run wrote (edited since, or gone)
         is left alone and named; the others are rewritten as replace rewrites them and listed.
         A run undone is marked so and is not undone again. --list lists the runs, oldest
         first: RUN, its time, FOLDER, FIND and REPLACEMENT, its number of files and whether it
         was undone.

rtf-text       prints the text a rich-text FILE shows, in UTF-8, paragraph ends as CR LF.
rtf-roundtrip  reads the rich-text file IN and writes it to OUT unedited.
rtf-mark       reads IN, marks every occurrence of TEXT in its shown text bold red as the viewer
               does (-c exact, -w whole words), writes OUT and prints each mark's 0-based start.
               They exit 1 when IN cannot be read as rich text or is too large for the
               memory the program may use, leaving OUT alone.

  -r           search FOLDER and all folders below it (hidden files and folders are skipped);
               without -r, the files of FOLDER itself, hidden files included
  -w           only whole words count (a search tests each file's first occurrence)
  -c           compare exactly; by default letters compare without regard to case. replace
               ignores case in any event unless -w is given
  -j N         read and test files on N threads (default: one per core); the order of the
               lines stays the same
  -p PATTERNS  ";"-separated file patterns, e.g. "*.txt;*.h"; by default the pattern list of
               textrove.ini beside the program, or the built-in list
  -y           confirm an empty REPLACEMENT, which deletes every occurrence
  -n, --dry-run  replace writes nothing and lists the lines it would change
  --windows-1252  read every file as Windows-1252, as "detectencoding=0" in section [settings]
               of settings.ini beside the program does
  --           ends the switches, for a TEXT that begins with "-"

FOLDER is a Windows path ("C:\src", drives mapped by WORKBENCH_DRIVES) or a host path, which is
turned into its Windows form first. Names are printed in Windows form: UTF-8, with each byte a
Windows name cannot hold ("\", ":", "*", "?", quotes, "<", ">", "|", controls, bytes that are no
UTF-8) written as the private-use character U+F000 + the byte; a Windows path holding such names
reaches the same files. TEXT, FIND and REPLACEMENT are UTF-8. Files of at most 2 bytes are never
searched.

Encodings: each file's encoding is decided from its bytes (a zlib file's from its expanded
text): a byte-order mark makes it UTF-8, UTF-16 LE or UTF-16 BE; else bytes that are valid
UTF-8 holding at least one character outside ASCII make it UTF-8; every other file is
Windows-1252. TEXT is looked for in each file's own encoding: in a Windows-1252 file byte for
byte (a TEXT with a character Windows-1252 lacks is found in none), in UTF-8 and UTF-16 files as
characters, letters compared by Unicode simple case folding unless -c. In those files a
character is part of a word when it is a letter or a digit, or a character of Windows-1252 that
is no delimiter there. Rich-text files (".rtf" in the path) are searched in their source as
Windows-1252.

A rich-text file (".rtf" anywhere in its path) matches when its source holds TEXT (umlauts as
\'hh) or, failing that, when the text it shows does, as the viewer marks it. replace changes a
file found only so in its shown text and writes it as the viewer saves it, or leaves it alone
(exit 3) when an occurrence runs across a field, a bookmark or paragraph settings.

Exit status: 0 found (and, for replace, every file rewritten), 1 nothing found, 2 bad usage or
a file or folder that could not be read (named on standard error), 3 replace left some files
alone (named on standard error). backups exits 0, 2 when the backup folder cannot be read, and
3 when --restore left copies (named on standard error). undo exits 0 when every file is back (or
the run was undone already), 1 when there is no run to undo, 2 when RUN is unknown or the undo
folder cannot be read, and 3 when it left files alone (named on standard error).
)";

// A text given on the command line: valid UTF-8 (plain ASCII is).
bool TakeUtf8(std::string_view text, std::string_view name, std::string& taken,
              std::string& error) {
  // ASCII is let through on its own because DetectTextEncoding does not report plain ASCII as
  // Utf8. The cast matters where char is signed: byte 0xC3 would be -61, below 0x80, and pass as
  // ASCII.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // A lone 0xFC, the Windows-1252 ü, is no valid UTF-8 and is refused here, before it can reach
  // the engine as a text to search for or to write.
  if (!ascii && trovex::DetectTextEncoding(text) != trovex::TextEncoding::Utf8) {
    error = std::string(name) + " is no UTF-8";
    return false;
  }
  taken = text;
  return true;
}

// The whole argument must be a number: for "8x" from_chars stops at the x, so end falls short, and
// a sign or leading space is refused as well. An empty text and a value too big for unsigned come
// back as problem; 0 and 257 fail the range test. On failure threads keeps its old value.
bool ParseThreads(std::string_view text, unsigned& threads) {
  unsigned value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size() || value < 1 || value > 256)
    return false;
  threads = value;
  return true;
}

}  // namespace

// Put together at run time because the backup folder is asked of the platform and cannot be part
// of the constants.
std::string UsageText() {
  std::string text(kUsageStart);
  text += platform::BackupFolder();
  text += kUsageEnd;
  return text;
}

// Sorts the arguments after the command into operands and switches, which may be mixed in any
// order. takeSwitch gets the loop's own index by reference: for "-j 4" it moves the index on to
// the 4, and the loop's step then passes it, so the value does not become an operand. The views in
// operands point at the texts behind args, which must outlive them.
bool SplitArguments(
    std::span<const char* const> args, std::vector<std::string_view>& operands,
    const std::function<bool(std::string_view arg, std::size_t& index)>& takeSwitch) {
  bool switchesEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An empty argument and a lone "-" are operands, being shorter than two characters. After "--"
    // everything is, so in "-- -- -x" the second "--" and the "-x" are both operands.
    if (switchesEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      switchesEnded = true;
    } else if (!takeSwitch(arg, i)) {
      // Stops at the first refusal; the message is up to takeSwitch, and operands holds what came
      // before.
      return false;
    }
  }
  return true;
}

// args begins with the command, without the program's name. True means options can be carried out,
// Help included; false means error says why, though options may already be partly filled. options
// should come in with its defaults, since a switch that is absent leaves its field as it was.
bool ParseCommandLine(std::span<const char* const> args, CliOptions& options, std::string& error) {
  if (args.empty()) {
    error = "no command given";
    return false;
  }
  const std::string_view command = args[0];
  if (command == "--help" || command == "-h") {
    options.command = Command::Help;
    return true;
  }
  if (command == "backups") {
    options.command = Command::Backups;
    // Read from left to right: "--restore --help" shows the help, while in "x --help" the x is
    // refused first. These arguments do not pass through SplitArguments, so "--" is refused too.
    for (const std::string_view arg : args.subspan(1)) {
      if (arg == "--help" || arg == "-h") {
        options.command = Command::Help;
        return true;
      }
      if (arg != "--restore") {
        error = "backups takes only --restore";
        return false;
      }
      options.restore = true;
    }
    return true;
  }
  if (command == "undo") {
    options.command = Command::Undo;
    std::vector<std::string_view> operands;
    bool help = false;
    // Once help is seen, later switches are accepted unread, so "undo --help --x" shows the help;
    // in "undo --x --help" the first switch already fails.
    const bool parsed = SplitArguments(args, operands, [&](std::string_view arg, std::size_t&) {
      help = help || arg == "--help" || arg == "-h";
      if (arg == "--list") options.list = true;
      if (help || arg == "--list") return true;
      error = "undo takes only --list or RUN";
      return false;
    });
    // Tested before the operands are counted, so that "undo a b --help" shows the help and no
    // complaint.
    if (help) {
      options.command = Command::Help;
      return true;
    }
    if (!parsed) return false;
    if (operands.size() > 1 || (options.list && !operands.empty())) {
      error = "undo takes only --list or RUN";
      return false;
    }
    // UndoCommand takes an empty run as the last one, so leaving RUN out needs no flag of its own.
    if (!operands.empty()) options.run = operands[0];
    return true;
  }
  if (command == "search") {
    options.command = Command::Search;
  } else if (command == "replace") {
    options.command = Command::Replace;
  } else {
    error = "unknown command \"" + std::string(command) + "\"";
    return false;
  }

  std::vector<std::string_view> operands;
  bool help = false;
  const bool parsed = SplitArguments(args, operands, [&](std::string_view arg, std::size_t& i) {
    if (arg == "--help" || arg == "-h") {
      // Returning false ends the splitting at once, for help and for errors alike; the help flag
      // tells them apart afterwards and is therefore looked at before parsed.
      help = true;
      return false;
    }
    if (arg == "-r") {
      options.recursive = true;
    } else if (arg == "-w") {
      options.wholeWord = true;
    } else if (arg == "-c") {
      options.caseMode = CaseMode::Exact;
    } else if (arg == "--windows-1252") {
      options.windows1252 = true;
    } else if (arg == "-y" && options.command == Command::Replace) {
      // -y and -n belong to replace; with search they fall through to the unknown switch below.
      options.confirmed = true;
    } else if ((arg == "-n" || arg == "--dry-run") && options.command == Command::Replace) {
      options.dryRun = true;
    } else if (arg == "-j") {
      // Steps onto the value before reading it, and the size test comes first so that a "-j" at
      // the end does not read past args. In "-j --help" the word --help is taken as the value and
      // refused.
      if (++i == args.size() || !ParseThreads(args[i], options.threads)) {
        error = "-j needs a number of readers from 1 to 256";
        return false;
      }
    } else if (arg == "-p") {
      // Whatever follows is the list, even if it looks like a switch: "-p -r" sets the pattern
      // "-r" and does not turn on subfolders.
      if (++i == args.size()) {
        error = "-p needs a pattern list";
        return false;
      }
      options.patterns = args[i];
    } else {
      // Switches are compared whole, so "-rw" and "-j4" land here, as does a text such as "-5"
      // given without "--" before it.
      error = "unknown switch " + std::string(arg) + " (put -- before a text that begins with -)";
      return false;
    }
    return true;
  });
  if (help) {
    options.command = Command::Help;
    return true;
  }
  if (!parsed) return false;

  const std::size_t wanted = options.command == Command::Search ? 2 : 3;
  // The number must match exactly, which also catches a text with spaces left unquoted: "search
  // C:\src two words" has three operands where two are wanted.
  if (operands.size() != wanted) {
    error = options.command == Command::Search ? "search needs FOLDER and TEXT"
                                               : "replace needs FOLDER, FIND and REPLACEMENT";
    return false;
  }
  options.folder = operands[0];
  if (!TakeUtf8(operands[1], options.command == Command::Search ? "TEXT" : "FIND", options.text,
                error))
    return false;
  if (options.text.empty()) {
    error = "the text to search for is empty";
    return false;
  }
  if (options.command == Command::Replace) {
    if (!TakeUtf8(operands[2], "REPLACEMENT", options.replacement, error)) return false;
    // With -n nothing is written, so a preview of the deletion needs no -y.
    if (options.replacement.empty() && !options.confirmed && !options.dryRun) {
      error = "an empty REPLACEMENT deletes every occurrence; add -y to confirm";
      return false;
    }
  }
  return true;
}

}  // namespace trovex::cli
