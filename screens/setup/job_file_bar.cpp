/*
 * Saves the store's job to a file the user picks and opens such a file in its place. Each action
 * picks a path on the widget's side, hands the file work to the store's executor through
 * runInBackground(), and reports in a snack bar from a second callback. Saving takes its copy of
 * the job before the work starts. Opening touches the store only in that second callback, once the
 * file has been read and a question about unknown records, if there is one, has been answered.
 */
#include "screens/setup/job_file_bar.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "screens/cargo/glyph_icon.h"
#include "screens/setup/job_add_dialog.h"
#include "screens/widgets/background_task.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/file_chooser.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/snack_bar.h"
#include "storage/job_document_file.h"
#include "storage/user_file.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

const QString kFilter = QStringLiteral("装柜任务 (*.json);;所有文件 (*)");

QString q(const std::string& text) { return QString::fromStdString(text); }

void tell(QWidget* widget, const QString& text, const QString& detail = {}) {
  SnackBarHost::of(widget)->show({text, detail, {}, {}});
}

}  // namespace

JobFileBar::JobFileBar(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("jobFileBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 6, 8, 0);
  row->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("任务"), this);
  setTextMeaning(title, Meaning::muted);
  row->addWidget(title, 1);
  open_ = textButton(QStringLiteral("打开任务…"), this);
  open_->setObjectName(QStringLiteral("openJobButton"));
  setLeadingGlyph(open_, Glyph::folder, GlyphOn::surface);
  connect(open_, &QPushButton::clicked, this, &JobFileBar::openJob);
  row->addWidget(open_);
  save_ = textButton(QStringLiteral("保存任务…"), this);
  save_->setObjectName(QStringLiteral("saveJobButton"));
  setLeadingGlyph(save_, Glyph::save, GlyphOn::surface);
  connect(save_, &QPushButton::clicked, this, &JobFileBar::saveJob);
  row->addWidget(save_);
}

// Both choosers start here. The folder is looked up on each call, so a changed data folder counts
// at the next click; without one the home folder is used.
QString JobFileBar::startFolder() const {
  const auto folder = store_.dataFolder()->dataFolderPath();
  return folder ? q(*folder) : QDir::homePath();
}

void JobFileBar::saveJob() {
  const QString suggested =
      QDir(startFolder())
          .filePath(QStringLiteral("装柜任务_%1.json")
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
  // The suggested name carries the time down to the second with zero-padded fields, so saved jobs
  // sort by age in a folder listing.
  const QString path =
      chooseFileToSave(this, QStringLiteral("保存任务"), suggested, kFilter, QStringLiteral("json"));
  if (path.isEmpty()) return;
  // Made here, from the job as it is now; only the finished record crosses.
  const JobDocument document = store_.jobDocument();
  // The work owns its path and document by value and captures no widget or store, so edits made
  // while the file is being written cannot reach it.
  std::function<storage::WriteResult()> work = [path = path.toStdString(), document] {
    return storage::writeJobDocument(path, document);
  };
  std::function<void(storage::WriteResult)> done = [this](storage::WriteResult result) {
    if (result.ok) {
      tell(this, QStringLiteral("任务已保存"), q(result.path));
    } else {
      tell(this, q(result.message));
    }
  };
  runInBackground(this, store_.ioExecutor(), std::move(work), std::move(done));
}

void JobFileBar::openJob() {
  const QString path = chooseFileToOpen(this, QStringLiteral("打开任务"), startFolder(), kFilter);
  if (path.isEmpty()) return;
  const std::string file = path.toStdString();
  // Captures the path alone, for the same reason as in saveJob(): the reading must not touch the
  // store or the widgets.
  std::function<storage::JobDocumentReading()> work = [file] {
    return storage::readJobDocument(file);
  };
  std::function<void(storage::JobDocumentReading)> done = [this, file](
                                                              storage::JobDocumentReading reading) {
    // A file that could not be read ends here with the reader's problem text, before the store is
    // asked for anything, so the current job stays.
    if (!reading.document) {
      tell(this, QStringLiteral("无法打开任务：") + q(reading.problem));
      return;
    }
    // Nothing changes before the user has answered.
    bool add = true;
    // Matched only now, when the reading is back, so the comparison uses the libraries as they are
    // at this moment and not as they were at the click.
    const store::JobMatch match = store_.matchJobDocument(*reading.document);
    if (match.needsAnswer()) {
      const std::optional<bool> answer = askAddJobRecords(this, match);
      // An empty answer and false differ: empty leaves the current job in place, while false still
      // opens the file, only without adding its records. When no question was needed, add keeps
      // its initial true.
      if (!answer) return;
      add = *answer;
    }
    const store::JobOpened opened = store_.openJob(*reading.document, add);
    tell(this, q(store::jobOpenedText(opened, storage::fileNameOf(file))));
  };
  runInBackground(this, store_.ioExecutor(), std::move(work), std::move(done));
}

}  // namespace boxvane::screens
