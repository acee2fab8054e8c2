#pragma once
// The candidate container types as chips, with a picker to choose them. The
// last candidate has no close icon: the job always keeps one.

#include <functional>
#include <vector>

#include <QWidget>

class QLabel;
class QToolButton;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class CandidateChip;
class ElidedLabel;

class CandidateSection : public QWidget {
  Q_OBJECT

 public:
  explicit CandidateSection(store::AppStore& store, QWidget* parent = nullptr);

  void refresh();

  // "pickContainers" opens the picker; chips are "candidateChip" with a
  // "removeCandidate" button; "noCandidates" stands in for none.
  const std::vector<CandidateChip*>& chips() const { return chips_; }

 private:
  void openPicker();

  store::AppStore& store_;
  QWidget* chipHolder_;
  QLabel* none_;
  std::vector<CandidateChip*> chips_;
};

// One candidate: its name, cut with an ellipsis, and an optional close icon.
class CandidateChip : public QWidget {
  Q_OBJECT

 public:
  CandidateChip(const QString& name, bool removable, std::function<void()> onRemove,
                QWidget* parent = nullptr);

  QString name() const { return name_; }
  bool removable() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  ElidedLabel* label_;
  QToolButton* close_;
};

}  // namespace boxvane::screens
