#pragma once
// The plan page "装柜方案": an app bar ("打开方案…", and "清除结果" while a
// plan is held) and a body that holds the setup panel and the result area,
// side by side with a splitter from a body width of 1000 px, stacked below
// that.

#include <functional>

#include <QWidget>

#include "store/app_store.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;

namespace boxvane::screens {

class Card;
class PanelSplitter;
class ResultArea;

using SetupPanelMaker = std::function<QWidget*(store::AppStore& store, QWidget* parent)>;

class PlanPage : public QWidget {
  Q_OBJECT

 public:
  // Without a maker the setup card stays empty.
  PlanPage(store::AppStore& store, SetupPanelMaker makeSetupPanel, QWidget* parent = nullptr);

  double panelWidth() const { return panelWidth_; }
  bool sideBySide() const { return sideBySide_; }
  QWidget* body() const { return body_; }
  // The page's one scroll area; it scrolls only in the stacked layout.
  QScrollArea* scrollArea() const { return scroll_; }
  Card* setupCard() const { return setupCard_; }
  PanelSplitter* splitter() const { return splitter_; }
  ResultArea* resultArea() const { return resultArea_; }
  QToolButton* clearButton() const { return clear_; }
  QPushButton* openPlanButton() const { return openPlan_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void arrange();
  void dragBy(double dx);
  void dragEnded();

  store::AppStore& store_;
  SetupPanelMaker makeSetupPanel_;
  store::Subscription subscription_;
  double panelWidth_;
  bool dragged_ = false;
  bool sideBySide_ = true;
  bool built_ = false;

  QToolButton* clear_;
  QPushButton* openPlan_;
  QWidget* body_;
  QStackedLayout* bodyPages_;
  QScrollArea* scroll_;
  QWidget* content_;
  QWidget* setupPanel_ = nullptr;
  QBoxLayout* contentLayout_;
  Card* setupCard_;
  PanelSplitter* splitter_;
  Card* resultCard_;
  ResultArea* resultArea_ = nullptr;
};

}  // namespace boxvane::screens
