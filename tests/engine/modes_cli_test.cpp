// The boxvane command driven in process: help, answers identical to the
// worker entry's, and one "error: " line per kind of bad input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#endif

#include "cli/boxvane_command.h"
#include "cli/progress_line.h"
#include "engine/engine_limits.h"
#include "engine/worker.h"
#include "tests/engine/modes_test_support.h"
#include "tests/support/scratch_folder.h"

namespace boxvane::cli {
namespace {

using modes_test::box;
using modes_test::builtIn;

// What a run leaves behind, copied out of the streams so that tests can compare it after they are
// gone.
struct CommandRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Feeds input as standard input and captures both outputs. The cancel token keeps its default
// here; tests that stop a run build their own CliIo. The terminal flag decides whether progress
// lines are expected on standard error.
CommandRun boxvane(std::vector<std::string> args, const std::string& input = "",
                   bool terminal = false) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliIo io{.in = in, .out = out, .err = err, .errIsTerminal = terminal};
  const int code = runBoxvane(args, io);
  return {code, out.str(), err.str()};
}

// Two container types and two box types. Other tests lean on that: the alternatives hold one entry
// beside the plan, the progress line counts 40 trials for two types, and the errors name items[1].
// The quantity applies to the cubes alone.
std::string jobText(int quantity = 30, PackingMode mode = PackingMode::multiCargo) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const std::vector<PlanItem> items = {PlanItem(box("cube", 1000, 1000, 1000), quantity),
                                       PlanItem(box("small", 500, 500, 500), 4)};
  return engine::buildJobMessage(candidates, items, modes_test::options(mode));
}

// Binary mode keeps line ends as written, so answers compare byte for byte. A file that cannot be
// opened reads as empty text.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Removes the folder with all its content when the test ends, including when an ASSERT returns
// early.
class TempDir {
 public:
  TempDir() : path_(boxvane::testing::makeScratchFolder("boxvane_cli_")) {}
  ~TempDir() { std::filesystem::remove_all(path_); }
  // An empty name gives the folder itself, which tests use to pass a directory as a job and to
  // list what is left in it.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

TEST(BoxvaneCommand, HelpForTheCommandAndEachSubcommand) {
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"-h"}, {"plan", "--help"}, {"presets", "-h"}};
  for (const auto& args : cases) {
    const CommandRun run = boxvane(args);
    EXPECT_EQ(run.code, 0) << args.front();
    // Searching backwards from position 0 can match nowhere else, so this tests how the text
    // starts.
    EXPECT_EQ(run.out.rfind("usage: boxvane", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
  const std::string planHelp = boxvane({"plan", "--help"}).out;
  for (const char* part :
       {"--pretty", "\ntuning options", "--geometry scan|index", "--threads N", "Ctrl-C"}) {
    EXPECT_NE(planHelp.find(part), std::string::npos) << part;
  }
  // The tuning options come under their own heading.
  EXPECT_GT(planHelp.find("--threads N  "), planHelp.find("\ntuning options"));
}

TEST(BoxvaneCommand, EveryTuningAnswersAsTheWorkerEntry) {
  // Answers carry a creation time and a computing time. Without the frozen clock two correct runs
  // would differ in those fields, so it must be installed before the expected answer is computed
  // and stay for all the runs.
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const std::string job = jobText();
  // The command ends the answer with a newline, which the worker entry does not.
  const std::string expected = engine::runWorkerJob(job) + "\n";
  // Covers both ends of the accepted thread range, 0 and 64. Neither the geometry nor the thread
  // count may change a byte of the answer.
  const std::vector<std::vector<std::string>> cases = {
      {"plan", "--geometry", "scan"},
      {"plan", "--geometry", "index"},
      {"plan", "--threads", "1"},
      {"plan", "--threads", "0"},
      {"plan", "--threads", "3", "--geometry", "scan"},
      {"plan", "-", "--threads", "64"},
  };
  for (const auto& args : cases) {
    const CommandRun run = boxvane(args, job);
    EXPECT_EQ(run.code, 0) << args.back() << ": " << run.err;
    EXPECT_EQ(run.out, expected) << args[1] << " " << args.back();
  }
}

TEST(BoxvaneCommand, PlanAnswersExactlyAsTheWorkerEntry) {
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const std::string job = jobText();
  const std::string expected = engine::runWorkerJob(job) + "\n";

  EXPECT_EQ(boxvane({"plan"}, job).out, expected);
  EXPECT_EQ(boxvane({"plan", "-"}, job).out, expected);

  TempDir dir;
  // The temporary stream closes at the end of this statement, so the whole job is on disk before
  // the command opens it.
  std::ofstream(dir.file("job.json"), std::ios::binary) << job;
  const CommandRun toFile = boxvane({"plan", dir.file("job.json"), "-o", dir.file("answer.json")});
  EXPECT_EQ(toFile.code, 0);
  // With an output file, nothing goes to standard output as well.
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(readFile(dir.file("answer.json")), expected);

  const CommandRun pretty = boxvane({"plan", "--pretty"}, job);
  // Pretty printing may change the layout alone: parsing the compact answer and writing it with an
  // indent of 2 must give the same text.
  EXPECT_EQ(pretty.out, Json::parse(expected).dump(2) + "\n");
}

TEST(BoxvaneCommand, NormalisedTimesForAnswersComparedAsText) {
  // No frozen clock here, so the fixed times below can come from the option alone.
  const CommandRun run = boxvane({"plan", "--normalize-times"}, jobText());
  ASSERT_EQ(run.code, 0) << run.err;
  const Json answer = Json::parse(run.out);
  EXPECT_EQ(answer["plan"]["createdAt"], "2000-01-01T00:00:00.000");
  EXPECT_EQ(answer["plan"]["computeMs"], 0);
  // Has to be an ASSERT, since the next lines read element 0. Of the two candidates one becomes
  // the plan and the other the alternative.
  ASSERT_EQ(answer["alternatives"].size(), 1u);
  EXPECT_EQ(answer["alternatives"][0]["createdAt"], "2000-01-01T00:00:00.000");
  EXPECT_EQ(answer["alternatives"][0]["computeMs"], 0);
}

TEST(BoxvaneCommand, PresetsListsTheBuiltInContainers) {
  const CommandRun run = boxvane({"presets"});
  ASSERT_EQ(run.code, 0);
  const Json list = Json::parse(run.out);
  // Pins the number, the first and the last entry, so adding, removing or moving a preset at
  // either end needs a change here.
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ(list[0]["id"], "iso_20gp");
  EXPECT_EQ(list[16]["id"], "air_pmc");
  EXPECT_EQ(boxvane({"presets", "--pretty"}).out, list.dump(2) + "\n");
}

TEST(BoxvaneCommand, BadInputGivesOneErrorLineAndAFailingExit) {
  TempDir dir;
  Json wrongType = Json::parse(jobText());
  // A string where a number belongs: the error must name the path down to the second item.
  wrongType["items"][1]["quantity"] = "4";
  // Past the range of a double: the library itself names no key for it.
  std::string overflowOption = jobText();
  // 14 is the length of the text being replaced. If the margin were written in another form, find
  // would return npos and replace would throw.
  overflowOption.replace(overflowOption.find("\"marginMm\":0.0"), 14, "\"marginMm\":1e400");
  std::string overflowBox = jobText();
  // Searching from the end picks the last box, hence items[1] in the expected error. The 16
  // characters of the key are replaced and the old value stays, now under the extra key x, so the
  // text remains valid JSON.
  overflowBox.replace(overflowBox.rfind("\"grossWeightKg\":"), 16, "\"grossWeightKg\":-1e400,\"x\":");
  Json overCap = Json::parse(jobText());
  // The second item adds 4 more boxes, so the total is just past the cap while neither quantity
  // exceeds it alone.
  overCap["items"][0]["quantity"] = engine::kMaxPlacedBoxes;
  // A billion 1 mm cubes offered to a 1 km hall: the count alone does not
  // say how many fit, the hall does (refused before any box is placed).
  const std::vector<ContainerSpec> hall = {
      modes_test::container("千米库", 1e6, 1e6, 1e6)};
  const std::vector<PlanItem> cubes = {PlanItem(box("mm", 1, 1, 1, 0.001), 1000000000)};
  const std::string tinyCubes =
      engine::buildJobMessage(hall, cubes, modes_test::options(PackingMode::maxLoad));
  const std::string missing = dir.file("missing.json");
  // The parent folders do not exist, and the command is expected to report that and not create
  // them.
  const std::string unwritable = dir.file("no/such/dir/answer.json");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string error;  // the start of the line on standard error
  };
  // Exit code 1 stands for input or files that cannot be used, 2 for a wrong command line. The
  // rows with code 2 pass empty input, which would give an invalid JSON error if the job were read
  // before the arguments are checked.
  const std::vector<Case> cases = {
      {"unreadable file", {"plan", missing}, "", 1, "error: cannot read " + missing + ": "},
      {"a directory", {"plan", dir.file("")}, "", 1, "error: cannot read "},
      {"invalid JSON",
       {"plan", "-"},
       "{\"candidates\": [",
       1,
       "error: <stdin>: job: invalid JSON: "},
      {"empty input", {"plan"}, "", 1, "error: <stdin>: job: invalid JSON: "},
      {"not an object", {"plan"}, "[]", 1, "error: <stdin>: job: expected an object"},
      {"wrong type",
       {"plan"},
       wrongType.dump(),
       1,
       "error: <stdin>: items[1].quantity: expected an integer"},
      {"number past double range",
       {"plan"},
       overflowOption,
       1,
       "error: <stdin>: options.marginMm: number out of range"},
      {"negative number past double range",
       {"plan"},
       overflowBox,
       1,
       "error: <stdin>: items[1].box.grossWeightKg: number out of range"},
      {"over the box cap",
       {"plan"},
       overCap.dump(),
       1,
       "error: <stdin>: items: the job would place more than 200000 boxes"},
      {"more boxes fit than one computation may place",
       {"plan"},
       tinyCubes,
       1,
       "error: <stdin>: items: the job would place more than 200000 boxes"},
      {"unwritable answer",
       {"plan", "-", "-o", unwritable},
       jobText(),
       1,
       "error: cannot write " + unwritable + ": "},
      {"unknown option", {"plan", "--fast"}, "", 2, "error: plan: unknown option '--fast'"},
      {"-o without a file", {"plan", "-o"}, "", 2, "error: plan: -o needs a file name"},
      {"--geometry without a kind",
       {"plan", "--geometry"},
       "",
       2,
       "error: plan: --geometry needs 'scan' or 'index'"},
      {"unknown geometry",
       {"plan", "--geometry", "grid"},
       "",
       2,
       "error: plan: --geometry takes 'scan' or 'index', not 'grid'"},
      {"--threads without a number", {"plan", "--threads"}, "", 2, "error: plan: --threads needs"},
      {"negative threads",
       {"plan", "--threads", "-1"},
       "",
       2,
       "error: plan: --threads takes a whole number from 0 to 64, not '-1'"},
      {"threads not a number",
       {"plan", "--threads", "four"},
       "",
       2,
       "error: plan: --threads takes"},
      {"too many threads", {"plan", "--threads", "65"}, "", 2, "error: plan: --threads takes"},
      {"threads past an int",
       {"plan", "--threads", "99999999999"},
       "",
       2,
       "error: plan: --threads takes"},
      {"two job files", {"plan", "a.json", "b.json"}, "", 2, "error: plan: more than one job"},
      {"unknown command", {"pack"}, "", 2, "error: unknown command 'pack'"},
      {"presets argument", {"presets", "all"}, "", 2, "error: presets: unknown argument 'all'"},
  };
  for (const auto& c : cases) {
    const CommandRun run = boxvane(c.args, c.input);
    EXPECT_EQ(run.code, c.code) << c.what;
    // Compares the start alone, because the rest of a message can hold wording from the system or
    // the JSON library.
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << c.what << ": " << run.err;
    // The first newline must also be the last character. Empty text would pass here, as both sides
    // wrap to the same value, but the check above refuses it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": one line";
    // The library's own exception prefix must not reach the user.
    EXPECT_EQ(run.err.find("json.exception"), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.what;
  }
}

#if !defined(_WIN32)
// Limits the size of files this process may write, so that a write fails
// part-way through exactly as a full disk would make it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which the
    // command can then report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Lowers the soft limit and keeps the hard one, so an unprivileged process can raise it again
    // afterwards. The limit covers every file this process writes while the object lives.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so no write can meet the low limit with the default
    // action in place.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

TEST(BoxvaneCommand, AnAnswerCutOffHalfwayLeavesThePreviousFileWhole) {
  TempDir dir;
  const std::string answer = dir.file("answer.json");
  const std::string previous = "{\"plan\":{\"name\":\"earlier\"}}\n";
  std::ofstream(answer, std::ios::binary) << previous;
  // 200 cubes and the indented output bring the answer well past the 4096 bytes allowed below.
  const std::string job = jobText(200);
  CommandRun run;
  {
    // The inner scope lifts the limit before the checks and before the second run, which needs to
    // write the full answer.
    FileSizeLimit limit(4096);  // the answer is far longer
    run = boxvane({"plan", "-", "-o", answer, "--pretty"}, job);
  }
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err.rfind("error: cannot write " + answer + ": ", 0), 0u) << run.err;
  EXPECT_EQ(readFile(answer), previous);
  std::vector<std::string> names;
  // The folder must hold the earlier answer and nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(dir.file(""))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"answer.json"}) << "temporary file left behind";

  // The same job without the limit must now replace the file, so the failed attempt left nothing
  // in its way.
  const CommandRun again = boxvane({"plan", "-", "-o", answer}, job);
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(readFile(answer).rfind("{\"plan\":", 0), 0u);
}
#endif

TEST(BoxvaneCommand, ProgressLineOnlyOnATerminal) {
  // Answers with and without a progress line are compared as text below, which needs equal times
  // in both.
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const CommandRun quiet = boxvane({"plan"}, jobText(8), false);
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");

  // One thread: the first type's search reports first.
  const CommandRun shown = boxvane({"plan", "--threads", "1"}, jobText(8), true);
  EXPECT_EQ(shown.code, 0);
  // Trials done of the 2 x 20 planned, and the best so far.
  EXPECT_EQ(shown.err.rfind("\r\x1b[Ksearching: 0/40 trials\r", 0), 0u) << shown.err;
  EXPECT_NE(shown.err.find("searching: 1/40 trials; 20'GP 标准干货箱: best 1 container(s)"),
            std::string::npos)
      << shown.err;
  // In parallel the reports of the two types interleave; each is whole.
  const CommandRun parallel = boxvane({"plan", "--threads", "4"}, jobText(8), true);
  // The order of reports depends on the threads, so these checks look for the first and last
  // counts anywhere in the text and not at a fixed place.
  EXPECT_EQ(parallel.code, 0);
  EXPECT_NE(parallel.err.find("searching: 1/40 trials; "), std::string::npos) << parallel.err;
  EXPECT_NE(parallel.err.find("searching: 40/40 trials; "), std::string::npos) << parallel.err;
  EXPECT_EQ(parallel.out, quiet.out);
  // The line is wiped at the end, so the shell prompt starts clean.
  const std::string wipe = "\r\x1b[K";
  // Guards the subtraction below: with a shorter text the unsigned result would wrap and substr
  // would throw.
  ASSERT_GE(shown.err.size(), wipe.size());
  EXPECT_EQ(shown.err.substr(shown.err.size() - wipe.size()), wipe);
  // Watching the search does not change its answer.
  EXPECT_EQ(shown.out, quiet.out);

  // One trial per container type: the boxes it has placed.
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp")};
  const std::vector<PlanItem> items = {PlanItem(box("cube", 1000, 1000, 1000), 30)};
  const std::string oneItem =
      engine::buildJobMessage(candidates, items, modes_test::options(PackingMode::multiCargo));
  const CommandRun boxes = boxvane({"plan", "--threads", "1"}, oneItem, true);
  EXPECT_EQ(boxes.code, 0) << boxes.err;
  EXPECT_NE(boxes.err.find("placing: 30 boxes placed; 20'GP 标准干货箱: best 2 container(s)"),
            std::string::npos)
      << boxes.err;
}

TEST(ProgressLine, TellsTheBestUtilisationAndTimeLeftOfASearchThatKeepsThem) {
  engine::SearchProgress progress;
  progress.trialsDone = 2;
  progress.trialsPlanned = 9;
  // Trials are counted, but without a report there is no best container to name.
  EXPECT_EQ(progressText(progress, std::nullopt), "searching: 2/9 trials");
  // Level 4 counts no trials: its line is the fullest load so far and the
  // time left, whatever the trial figures and the trial hook's best say.
  const engine::TrialReport fleet{.container = "40'HQ", .bestContainers = 1};
  // A missing value leaves out its part of the line. Seconds round up, so 12001 ms reads 13 s and
  // 0 s appears when no time is left. Utilisation rounds to one decimal with halves going up:
  // 87.25 gives 87.3, and 99.95 gives 100.0.
  struct Case {
    std::optional<double> best;
    std::optional<std::int64_t> msLeft;
    const char* text;
  } cases[] = {{87.25, 12'001, "searching: best 87.3%; 13 s left"},
               {std::nullopt, 4'000, "searching: 4 s left"},
               {61.0, std::nullopt, "searching: best 61.0%"},
               {99.95, 0, "searching: best 100.0%; 0 s left"}};
  // Runs with and without planned trials, as the text must not depend on that count once a
  // utilisation or time left is present.
  for (const int planned : {0, 9}) {
    for (const Case& c : cases) {
      progress.trialsPlanned = planned;
      progress.bestUtilisation = c.best;
      progress.msLeft = c.msLeft;
      EXPECT_EQ(progressText(progress, fleet), c.text);
    }
  }
  // Before its first report with either (a fixed effort has no time left).
  progress = {};
  EXPECT_EQ(progressText(progress, std::nullopt), "searching");
}

#if !defined(_WIN32)
// Whether the process has a handler for SIGINT, by the caught-signal mask
// Linux shows in /proc; false when the mask cannot be read.
bool catchesSigint(pid_t pid) {
  // If the process is gone or the system has no /proc, the stream fails, the loop does not run and
  // the answer is false.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      // Skips the 7 characters of the label; stoull passes over the white space and reads the rest
      // as hexadecimal.
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      // Signal n is bit n - 1 of the mask. SIGINT is 2, so a mask of 2 (binary 10) has it set.
      return ((mask >> (SIGINT - 1)) & 1u) != 0;
    }
  }
  return false;
}

// Checks every 5 ms and gives up after a minute, so a program that never gets ready fails the test
// and does not hang it.
bool waitUntilCatchingSigint(pid_t pid) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (catchesSigint(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The built program under a real SIGINT, as a terminal's Ctrl-C sends it.
TEST(BoxvaneProgram, CtrlCEndsALongSearchCleanly) {
  TempDir dir;
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40gp"),
                                                 builtIn("iso_40hq")};
  // The quantities are large so that the search is still running when the signal arrives; a search
  // that had finished would exit with another code and leave an answer file.
  const std::vector<PlanItem> items = {PlanItem(box("a", 300, 200, 150), 3000),
                                       PlanItem(box("b", 450, 350, 300), 900)};
  std::ofstream(dir.file("job.json"), std::ios::binary)
      << engine::buildJobMessage(candidates, items, modes_test::options(PackingMode::multiCargo));
  const std::string exe = BOXVANE_EXE;
  const std::string job = dir.file("job.json");
  const std::string answer = dir.file("answer.json");
  const std::string errors = dir.file("err.txt");
  std::vector<std::string> args = {exe, "plan", job, "-o", answer, "--threads", "1"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change until the program has been
  // started. The list has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Standard error goes to a file, which is no terminal, so no progress line is mixed into the
  // text compared at the end.
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, and 0 for success; errno is not the place to
  // look.
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  // A busy machine may take longer than any fixed wait to start the
  // program, and a signal before its handler is set would simply kill it.
  ASSERT_TRUE(waitUntilCatchingSigint(pid)) << "the program never set its Ctrl-C handler";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // searching by now
  // Taken just before the signal, so the measured time covers the whole way from Ctrl-C to the end
  // of the process.
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(pid, SIGINT), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const auto took = std::chrono::steady_clock::now() - sent;
  // The exit status is meaningful only after a normal exit, so this has to be settled before
  // WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), kExitStopped);
  EXPECT_LT(took, std::chrono::seconds(5)) << "the search went on";
  EXPECT_FALSE(std::filesystem::exists(answer));
  EXPECT_EQ(readFile(errors), "stopped: no answer written\n");
}
#endif

TEST(BoxvaneCommand, CtrlCStopsTheSearchAndWritesNothing) {
  TempDir dir;
  const std::string answer = dir.file("answer.json");
  const std::string previous = "earlier answer\n";
  std::ofstream(answer, std::ios::binary) << previous;
  for (const bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "terminal" : "not a terminal");
    // Declared before the CliIo whose token is made from it, so it outlives the run. Each pass has
    // its own flag.
    engine::StopFlag interrupted;
    interrupted.request();  // Ctrl-C before the first check
    std::istringstream in(jobText(500));
    std::ostringstream out;
    std::ostringstream err;
    // Built by hand and not through boxvane(), which has no way to pass a cancel token.
    CliIo io{.in = in,
             .out = out,
             .err = err,
             .errIsTerminal = terminal,
             .cancel = engine::CancelToken(interrupted)};
    const std::vector<std::string> args = {"plan", "-", "-o", answer};
    EXPECT_EQ(runBoxvane(args, io), kExitStopped);
    EXPECT_EQ(out.str(), "");
    const std::string stopped = "stopped: no answer written\n";
    ASSERT_GE(err.str().size(), stopped.size()) << err.str();
    // Compares the end of the text, since on a terminal progress output may come before the
    // message.
    EXPECT_EQ(err.str().substr(err.str().size() - stopped.size()), stopped);
    if (terminal) {
      // The message must follow the erase sequence directly, or it would be appended to a
      // half-drawn progress line.
      EXPECT_NE(err.str().find("\r\x1b[Kstopped: "), std::string::npos) << "line wiped";
    }
    // A stopped run must leave the earlier answer byte for byte, in both passes.
    EXPECT_EQ(readFile(answer), previous);
  }
}

}  // namespace
}  // namespace boxvane::cli
