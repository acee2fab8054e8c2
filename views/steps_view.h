#pragma once
// The loading steps of one container: playback bar, the 3D view limited to
// the boxes loaded up to the selected step, and the step list; side by side
// in a wide window, stacked in a narrow one.

#include <memory>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "model/packing_plan.h"
#include "views/icon_font.h"
#include "views/load_steps.h"
#include "views/step_playback.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace boxvane::views {

class LoadView3D;
class PlaybackBar;
class StepList;

inline constexpr int kSideBySideMinWidth = 900;

class StepsView : public QWidget {
  Q_OBJECT

 public:
  explicit StepsView(QWidget* parent = nullptr);

  // A different load object stops playback and clears the selection.
  void setLoad(std::shared_ptr<const ContainerLoad> load);

  // Steps cut into the walls, layers and rows a loader places ("细分步骤").
  void setFinerSteps(bool finer);
  bool finerSteps() const { return finer_; }
  QPushButton* finerToggle() const { return finerToggle_; }

  const StepPlayback& playback() const { return playback_; }
  const std::vector<LoadStep>& steps() const { return steps_; }
  // The playback timer, so that tests can fire it without waiting.
  QTimer* playbackTimer() { return &timer_; }
  LoadView3D* loadView() const { return view3d_; }
  StepList* stepList() const { return list_; }
  bool isSideBySide() const { return sideBySide_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void togglePlayback();
  void onTick();
  void stopPlayback();
  // After any state change: bar, list and 3D view follow the state.
  void refresh();
  void updateArrangement();
  void rebuildSteps();

  IconFont icons_;
  std::shared_ptr<const ContainerLoad> load_;
  std::vector<LoadStep> steps_;
  StepPlayback playback_;
  QTimer timer_;

  QStackedLayout* pages_;
  QLabel* emptyText_;
  PlaybackBar* bar_;
  QBoxLayout* body_;
  QWidget* viewCard_;
  LoadView3D* view3d_;
  StepList* list_;
  bool sideBySide_ = true;
  bool finer_ = false;
  QPushButton* finerToggle_;
};

}  // namespace boxvane::views
