#pragma once
// The list of all loading steps under a fixed header; tapping a tile asks
// for it to be selected.

#include <vector>

#include <QWidget>

#include "views/icon_font.h"
#include "views/load_steps.h"

class QScrollArea;
class QVBoxLayout;

namespace boxvane::views {

class StepTile;

class StepList : public QWidget {
  Q_OBJECT

 public:
  StepList(const IconFont& icons, QWidget* parent = nullptr);

  void setSteps(const std::vector<LoadStep>& steps);
  void setSelection(int selectedStep);
  const std::vector<StepTile*>& tiles() const { return tiles_; }

 signals:
  void tileTapped(int index);

 private:
  IconFont icons_;
  QScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* tileLayout_;
  std::vector<StepTile*> tiles_;
};

}  // namespace boxvane::views
