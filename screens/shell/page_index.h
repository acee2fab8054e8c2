#pragma once
// The page on show, as an observable index: 0 plan, 1 cargo library,
// 2 container library, 3 settings. Created once per run, starting at 0.

#include <QObject>

namespace boxvane::screens {

enum PageId : int { kPlanPage = 0, kCargoPage = 1, kContainerPage = 2, kSettingsPage = 3 };
inline constexpr int kPageCount = 4;

class PageIndex : public QObject {
  Q_OBJECT

 public:
  explicit PageIndex(QObject* parent = nullptr) : QObject(parent) {}

  int value() const { return value_; }
  // Out-of-range values are ignored; setting the current value changes nothing.
  void set(int index);

 signals:
  void changed(int index);

 private:
  int value_ = 0;
};

}  // namespace boxvane::screens
