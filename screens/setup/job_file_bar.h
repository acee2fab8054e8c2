#pragma once
// The job's file actions at the top of the setup panel: "打开任务…" reads a
// job file (off the UI thread), asks before adding cargo types or containers
// the libraries lack, and only then replaces the job; "保存任务…" writes the
// job with its cargo types to a file of the user's choice.

#include <QWidget>

class QPushButton;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class JobFileBar : public QWidget {
  Q_OBJECT

 public:
  explicit JobFileBar(store::AppStore& store, QWidget* parent = nullptr);

  QPushButton* openButton() const { return open_; }
  QPushButton* saveButton() const { return save_; }

  void openJob();
  void saveJob();

 private:
  QString startFolder() const;

  store::AppStore& store_;
  QPushButton* open_;
  QPushButton* save_;
};

}  // namespace boxvane::screens
