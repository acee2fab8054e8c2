// Peak memory of the app's compute path for one job file: a real store over
// a scratch data folder, the job's cargo and container in its library, the
// worker computing on its own thread, and the answer read and taken over on
// the store's thread, as in the app (less the windows). Each task the worker
// posts back is run with the peak reset before it, so the figure of the
// task that takes the plan over is what receiving a plan costs, the answer
// text included.
//
//   build/bin/boxvane_app_plan_peak JOB.json
//
// Linux only: the peak is VmHWM of /proc/self/status, reset through
// /proc/self/clear_refs.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/worker.h"
#include "storage/files.h"
#include "storage/library_files.h"
#include "store/app_store.h"
#include "store/start_up.h"
#include "store/worker_compute_runner.h"

namespace {

using namespace boxvane;

// The kilobytes of one line of /proc/self/status ("VmHWM:", "VmRSS:").
long statusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  }
  return -1;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// Tasks posted from the worker's thread, run on this one when asked.
class QueuedExecutor final : public store::Executor {
 public:
  void post(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  std::function<void()> next() {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return {};
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

class ScratchEnvironment final : public storage::Environment {
 public:
  explicit ScratchEnvironment(std::string base) : base_(std::move(base)) {}
  std::optional<std::string> variable(std::string_view name) const override {
    if (name == "XDG_DOCUMENTS_DIR" || name == "HOME") return base_;
    return std::nullopt;
  }
  std::string currentDirectory() const override { return base_; }
  bool directoryExists(const std::string& path) const override {
    return std::filesystem::is_directory(path);
  }
  std::optional<std::string> hostDocumentsPath() const override { return base_; }

 private:
  std::string base_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: boxvane_app_plan_peak JOB.json\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const engine::Job job = engine::decodeJob(text.str());

  char pattern[] = "/tmp/boxvane_app_peak_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string base = pattern;
  auto folder = std::make_shared<storage::DataFolder>(
      AppPlatform::linux, std::make_shared<ScratchEnvironment>(base));
  std::vector<BoxType> boxes;
  for (const PlanItem& item : job.items) boxes.push_back(item.box());
  folder->writeText("boxes.json", storage::boxesFileText(boxes));

  store::InlineExecutor io;
  QueuedExecutor ui;
  {
    store::AppStore app(folder, io, ui);
    store::startUp(app);
    while (auto task = ui.next()) task();
    app.setOptions(job.options);
    for (const PlanItem& item : job.items) {
      if (!app.isSelected(item.box().id())) app.toggleBoxSelection(item.box().id());
      app.setQuantity(item.box().id(), item.quantity());
    }
    for (const ContainerSpec& spec : job.candidates) {
      if (!app.isCandidate(spec.id())) app.toggleCandidateContainer(spec.id());
    }
    for (const std::string& id : std::vector<std::string>(app.candidateIds())) {
      bool wanted = false;
      for (const ContainerSpec& spec : job.candidates) wanted = wanted || spec.id() == id;
      if (!wanted) app.toggleCandidateContainer(id);
    }
    store::installWorkerComputeRunner(app);

    const long before = statusKb("VmRSS:");
    resetPeak();
    const auto started = std::chrono::steady_clock::now();
    app.compute();
    long computePeak = 0;
    long receiveBefore = 0;
    long receivePeak = 0;
    double receiveSeconds = 0;
    while (app.computing()) {
      auto task = ui.next();
      if (!task) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      computePeak = std::max(computePeak, statusKb("VmHWM:"));
      const long rss = statusKb("VmRSS:");
      resetPeak();
      const auto taskStart = std::chrono::steady_clock::now();
      task();
      const long peak = statusKb("VmHWM:");
      if (!app.computing()) {
        receiveBefore = rss;
        receivePeak = peak;
        receiveSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - taskStart).count();
      }
      computePeak = std::max(computePeak, peak);
      resetPeak();
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!app.plan()) {
      std::cerr << "no plan: " << app.error().value_or("?") << "\n";
      return 1;
    }
    std::printf(
        "boxes %d  rss before compute %.1f MB  peak of the whole run %.1f MB  "
        "receiving: rss %.1f MB, peak %.1f MB (+%.1f), %.2f s  after %.1f MB  total %.2f s\n",
        app.plan()->placedCount(), mb(before), mb(computePeak), mb(receiveBefore),
        mb(receivePeak), mb(receivePeak - receiveBefore), receiveSeconds, mb(statusKb("VmRSS:")),
        total);
  }
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
  return 0;
}
