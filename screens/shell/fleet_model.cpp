/*
 * Presents a shared packing plan as table rows, one per container in plan order. data() computes a
 * container's figures and answers by role: text for display, raw numbers for sorting, and an
 * overweight flag with its error colour. setPlan() swaps the plan inside a model reset, so
 * attached views and proxies drop their old rows.
 */
#include "screens/shell/fleet_model.h"

#include <QBrush>
#include <QGuiApplication>

#include "model/number_text.h"
#include "screens/shell/result_figures.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Expects a figure that is already a percentage; nothing is multiplied by 100 here.
QString percentText(double percent) { return fromUtf8(fixedText(percent, 1) + "%"); }

}  // namespace

void FleetModel::setPlan(std::shared_ptr<const PackingPlan> plan) {
  // Compares pointers, not contents: a plan with equal contents in another object still resets the
  // rows.
  if (plan == plan_) return;
  beginResetModel();
  plan_ = std::move(plan);
  endResetModel();
}

int FleetModel::rowCount(const QModelIndex& parent) const {
  // Without a plan there are no rows, which is what lets data() use plan_ without a null check of
  // its own. A valid parent gives 0 because table rows have no children.
  return parent.isValid() || !plan_ ? 0 : static_cast<int>(plan_->containers().size());
}

int FleetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columnCount_;
}

QVariant FleetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ContainerLoad& load = plan_->containers()[static_cast<std::size_t>(index.row())];
  // Worked out on demand: a few sums over one container's boxes for the
  // rows on screen, and never a second copy of the plan to go stale.
  const LoadFigures figures = loadFigures(load);
  // A payload limit of zero or less counts as none: the cell shows a dash and has no tooltip.
  const bool hasPayload = load.container().maxPayloadKg() > 0;
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case container:
          return fromUtf8(std::to_string(index.row() + 1) + " · " + load.container().name());
        case boxes: return static_cast<int>(load.placed().size());
        case volume: return percentText(figures.utilisation);
        case weight: return fromUtf8(fixedText(figures.totalWeightKg, 0));
        case payload: return hasPayload ? percentText(figures.loadRatio) : QStringLiteral("—");
        default: return {};
      }
    case Qt::ToolTipRole:
      if (index.column() == boxes && figures.leftOver > 0) {
        return fromUtf8(leftOverText(figures.leftOver));
      }
      if (index.column() == payload && hasPayload) {
        return fromUtf8(weightBarText(load, figures));
      }
      if (index.column() == volume) return fromUtf8(volumeBarText(load, figures));
      if (index.column() == container) return fromUtf8(load.container().name());
      return {};
    case kSortRole:
      switch (index.column()) {
        // Sorting by position puts container 10 after 9; as text, "10 · …" would come before "2 ·
        // …".
        case container: return index.row();
        case boxes: return static_cast<int>(load.placed().size());
        case volume: return figures.utilisation;
        case weight: return figures.totalWeightKg;
        // Without a payload limit the row gets -1, so ascending order puts it before a container
        // loaded to 0 %.
        case payload: return hasPayload ? figures.loadRatio : -1.0;
        default: return {};
      }
    case kOverweightRole: return figures.overweight;
    case Qt::ForegroundRole:
      // Only the payload cell turns red; the other cells keep the view's colour.
      if (index.column() == payload && figures.overweight) {
        return QBrush(coloursOf(QGuiApplication::palette()).error);
      }
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (index.column() == container ? Qt::AlignLeft : Qt::AlignRight));
    default: return {};
  }
}

QVariant FleetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) return {};
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter |
                               (section == container ? Qt::AlignLeft : Qt::AlignRight));
  }
  if (role != Qt::DisplayRole) return {};
  // The order must match the Column enum, as the section number indexes this array. columnCount_
  // is the enum's last entry, so a new column needs a header here.
  static const char* const kHeaders[] = {"集装箱", "件数", "体积利用率", "重量 (kg)",
                                         "载重利用率"};
  return QString::fromUtf8(kHeaders[section]);
}

}  // namespace boxvane::screens
