// malorix-check: runs a class's programs with one script, each as a bounded process of its own,
// and compares the pictures they leave with the reference; one line per program, then a summary.
//   malorix-check --script S.txt --reference R.png [--tolerance N] [--report DIR]
//                 [--seconds N] [--memory MB] [--jobs N] PROGRAM...
#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "tools/check/CheckProgram.h"
#include "tools/check/Report.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* Usage =
    "usage: malorix-check --script S.txt --reference R.png [--tolerance N] [--report DIR]\n"
    "                     [--seconds N] [--memory MB] [--jobs N] PROGRAM...\n";

struct TOptions {
  std::string Script;
  std::string Reference;
  std::string Report;
  TCheckSettings Settings;
  // 0 stands for no --jobs given; Check then takes the number of processors.
  int Jobs = 0;
  std::vector<std::string> Programs;
};

// The whole text must be a number: "5x" stops before its end, and an empty or overflowing text
// sets an error status. The value may have been written even when the result is false, so use it
// only after true.
bool Number(const char* text, std::int64_t minimum, std::int64_t maximum, std::int64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, status] = std::from_chars(text, end, value);
  return status == std::errc() && stop == end && value >= minimum && value <= maximum;
}

// Empty when the command line is good, otherwise what is wrong with it.
std::string ParseOptions(int argc, char** argv, TOptions& options) {
  int i = 1;
  // The first argument without a dash ends the options; whatever follows it counts as a program,
  // even if it begins with a dash.
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const std::string option = argv[i];
    // Lets the first program's name begin with a dash.
    if (option == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return option + " needs a value";
    // The next argument is taken as the value whatever it looks like, so "--tolerance -1" is
    // answered with the allowed range.
    const char* value = argv[++i];
    std::int64_t number = 0;
    const auto numberIn = [&](std::int64_t minimum, std::int64_t maximum) {
      return Number(value, minimum, maximum, number);
    };
    const std::string range = " takes a whole number from ";
    if (option == "--script") {
      options.Script = value;
    } else if (option == "--reference") {
      options.Reference = value;
    } else if (option == "--report") {
      options.Report = value;
    } else if (option == "--tolerance") {
      if (!numberIn(0, MaxTolerance))
        return option + range + "0 to " + std::to_string(MaxTolerance);
      options.Settings.Tolerance = static_cast<std::int32_t>(number);
    } else if (option == "--seconds") {
      if (!numberIn(1, 86400)) return option + range + "1 to 86400";
      options.Settings.Limits.Seconds = static_cast<double>(number);
    } else if (option == "--memory") {
      if (!numberIn(0, 1 << 20)) return option + range + "0 (no limit) to 1048576";
      options.Settings.Limits.MemoryMb = number;
    } else if (option == "--jobs") {
      if (!numberIn(1, 1024)) return option + range + "1 to 1024";
      options.Jobs = static_cast<int>(number);
    } else {
      return "unknown option " + option;
    }
  }
  options.Programs.assign(argv + i, argv + argc);
  if (options.Script.empty()) return "--script is missing";
  if (options.Reference.empty()) return "--reference is missing";
  if (options.Programs.empty()) return "no PROGRAM to check";
  return {};
}

// A folder of our own for the programs' folders and output, removed at the end.
fs::path MakeWorkFolder(std::string& error) {
  // create_directory returns false without an error when the folder is already there, and the loop
  // tries another number. A real error sets code and ends the loop, as does a failure to find the
  // temporary folder before it starts.
  std::error_code code;
  const fs::path base = fs::temp_directory_path(code);
  std::random_device random;
  for (int attempt = 0; attempt < 100 && !code; ++attempt) {
    const fs::path folder = base / ("malorix-check-" + std::to_string(random()));
    if (fs::create_directory(folder, code)) {
      fs::permissions(folder, fs::perms::owner_all, code);
      return folder;
    }
  }
  error = code ? code.message() : "no free name";
  return {};
}

// The nested choice yields the counter itself, which is then raised, so each result counts once:
// "3 programs: 1 same, 1 differ, 1 failed".
std::string Summary(const std::vector<TProgramResult>& results) {
  std::size_t same = 0, differs = 0, failed = 0;
  for (const TProgramResult& result : results)
    (result.Kind == vkSame ? same : result.Kind == vkDiffers ? differs : failed)++;
  return std::to_string(results.size()) + (results.size() == 1 ? " program: " : " programs: ") +
         std::to_string(same) + " same, " + std::to_string(differs) + " differ, " +
         std::to_string(failed) + " failed";
}

// The pictures' pixels are in the report's files now; only what the page needs stays.
void KeepOnlyVerdicts(TProgramResult& result) {
  // The picture's width and height and the comparison's counts stay.
  for (TPictureResult& picture : result.Pictures) {
    picture.Picture.Pixels = {};
    picture.Comparison.Difference = {};
  }
}

// Returns 2 when the check could not begin, 1 when a program differs or failed or the report could
// not be written, and 0 when all are the same.
int Check(const TOptions& options) {
  TCheckedScript script;
  const std::string problems = LoadCheckedScript(options.Script, options.Reference, script);
  if (!problems.empty()) {
    // Each problem already ends its own line.
    std::fputs(problems.c_str(), stderr);
    return 2;
  }
  std::string error;
  const fs::path work = MakeWorkFolder(error);
  if (work.empty()) {
    std::fprintf(stderr, "malorix-check: cannot make a working folder: %s\n", error.c_str());
    return 2;
  }
  TCheckSettings settings = options.Settings;
  // Under the teacher's own name, so that the programs' messages about its lines name it.
  settings.ScriptPath = (work / fs::path(options.Script).filename()).string();
  // This copy holds the added snapshot-at-end line; without it the programs would leave no end
  // picture to compare.
  error = WriteFileAtomically(settings.ScriptPath, script.Text.data(), script.Text.size());
  std::error_code code;
  // error keeps the first failure, and each step runs only if it is still empty. The references
  // are written before any program runs, so a report folder that cannot be used shows up at once.
  if (error.empty() && !options.Report.empty()) {
    fs::create_directories(options.Report, code);
    error = code ? code.message() : WriteReferences(options.Report, script);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "malorix-check: %s\n", error.c_str());
    fs::remove_all(work, code);
    return 2;
  }
  // Has to come before the workers start, since they call RunBounded.
  PrepareSandbox();

  const std::size_t count = options.Programs.size();
  // Sized in advance, so workers fill their own places without the vector growing under the
  // others.
  std::vector<TProgramResult> results(count);
  // Flags in a vector<bool> share bytes, so even different ones may be set only under the mutex.
  std::vector<bool> done(count, false);
  std::vector<std::string> reportErrors;
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next = 0;
  const auto workOn = [&] {
    // Each worker claims the next index in one atomic step. With 3 programs and 2 workers, 0 and 1
    // go first, whoever is free takes 2, and the numbers 3 and 4 end the two loops.
    for (std::size_t i; (i = next++) < count;) {
      const fs::path folder = work / std::to_string(i);
      std::error_code ignored;
      fs::create_directories(folder / "run", ignored);
      TProgramResult result = CheckProgram(options.Programs[i], folder.string(), script, settings);
      // The order counts: the report's files need the pixels, which KeepOnlyVerdicts drops, and
      // the program's folder, which is removed after that.
      const std::string reportError =
          options.Report.empty() ? "" : WriteProgramFiles(options.Report, i, count, result);
      KeepOnlyVerdicts(result);
      fs::remove_all(folder, ignored);
      // Locked only now, so the programs run and are compared side by side.
      const std::lock_guard lock(mutex);
      if (!reportError.empty()) reportErrors.push_back(reportError);
      results[i] = std::move(result);
      done[i] = true;
      finished.notify_all();
    }
  };
  const int jobs = options.Jobs > 0 ? options.Jobs : ProcessorCount();
  std::vector<std::thread> workers;
  // No more workers than programs: 8 processors and 3 programs make 3 threads.
  for (int j = 0; j < std::min<int>(jobs, static_cast<int>(count)); ++j)
    workers.emplace_back(workOn);
  // The lines come in the programs' order, each as soon as it and those before it are done.
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_lock lock(mutex);
    // The condition is tested before sleeping too, so a program that finished earlier is not
    // waited for.
    finished.wait(lock, [&] { return done[i]; });
    std::printf("%s: %s\n", results[i].Name.c_str(), results[i].Verdict.c_str());
    // Flushed line by line, so that progress shows even when stdout is a pipe.
    std::fflush(stdout);
  }
  // A worker may still be leaving its loop after the last line is printed, and it uses locals of
  // this function. Once all are joined, results and reportErrors can be read without the lock.
  for (std::thread& worker : workers) worker.join();
  fs::remove_all(work, code);

  const std::string summary = Summary(results);
  std::printf("%s\n", summary.c_str());
  // The page is left out when a program's report files could not be written.
  if (!options.Report.empty() && reportErrors.empty()) {
    const std::string pageError = WriteReportPage(options.Report, script, results, summary);
    if (!pageError.empty()) reportErrors.push_back(pageError);
  }
  for (const std::string& reportError : reportErrors)
    std::fprintf(stderr, "malorix-check: the report: %s\n", reportError.c_str());
  const bool allSame = std::all_of(results.begin(), results.end(),
                                   [](const TProgramResult& r) { return r.Kind == vkSame; });
  return allSame && reportErrors.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  // Answered before ParseOptions, which would say that "--help" needs a value.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  const std::string problem = ParseOptions(argc, argv, options);
  if (!problem.empty()) {
    std::fprintf(stderr, "malorix-check: %s\n%s", problem.c_str(), Usage);
    return 2;
  }
  return Check(options);
}
