#include "cli/qt_report_writer.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <memory>

#include "cli/file_text.h"
#include "model/job_enums.h"
#include "report/report_document.h"

namespace boxvane::cli {
namespace {

// Qt's fonts and painting need an application object. The command makes
// one only for the report, on the offscreen platform unless the caller chose
// one, and ends it with the report, before the program's own teardown.
class ScopedGuiApplication {
 public:
  ScopedGuiApplication() {
    if (QCoreApplication::instance()) return;
    // Qt's notes about the headless platform (no runtime folder and the like)
    // are not the command's business; real failures still reach stderr.
    installed_ = true;
    previousHandler_ = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
          if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "boxvane: %s\n", message.toLocal8Bit().constData());
          }
        });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~ScopedGuiApplication() {
    app_.reset();
    if (installed_) qInstallMessageHandler(previousHandler_);
  }
  ScopedGuiApplication(const ScopedGuiApplication&) = delete;
  ScopedGuiApplication& operator=(const ScopedGuiApplication&) = delete;

 private:
  bool installed_ = false;
  QtMessageHandler previousHandler_ = nullptr;
  char name_[8] = "boxvane";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace

ReportWriter qtReportWriter() {
  return [](const PackingPlan& plan, const ReportRequest& request) {
    const ScopedGuiApplication app;
    report::ReportInput input;
    input.plan = plan;
    input.mode = packingModeFromName(request.modeName);
    input.paper = request.letter ? report::PaperSize::letter : report::PaperSize::a4;
    input.finerSteps = request.finerSteps;
    std::string bytes;
    try {
      bytes = report::reportPdf(input);
    } catch (const std::exception& e) {
      throw CliFailure("cannot make the report: " + std::string(e.what()));
    }
    writeFileText(request.path, bytes);
  };
}

}  // namespace boxvane::cli
