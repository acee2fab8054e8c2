#include "cli/qt_report_writer.h"

#include <QGuiApplication>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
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
