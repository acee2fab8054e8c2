// Mode, options, theme, panel width and the usage log: each is saved, and
// the listeners hear of it once the write is done.

#include <algorithm>
#include <cmath>

#include "model/clock.h"
#include "store/app_store.h"

namespace boxvane::store {

void AppStore::setMode(PackingMode mode) {
  if (mode == options_.mode()) return;
  if (mode == PackingMode::singleCargo) {
    // One cargo type at a time: the job's quantities wait until it is left.
    savedQuantities_ = quantities_;
    quantities_.clear();
    dropPlan();
    alternatives_.clear();
  } else if (savedQuantities_) {
    quantities_ = std::move(*savedQuantities_);
    savedQuantities_.reset();
    dropPlan();
    alternatives_.clear();
  }
  PackOptions::Changes changes;
  changes.mode = mode;
  options_ = options_.copyWith(changes);
  writeThenNotify({optionsWrite(), jobWrite()});
}

void AppStore::setOptions(const PackOptions& options) {
  const bool modeChanged = options.mode() != options_.mode();
  options_ = options;
  if (modeChanged) {
    writeThenNotify({optionsWrite(), jobWrite()});
  } else {
    writeThenNotify({optionsWrite()});
  }
}

void AppStore::setThemeMode(ThemeMode mode) {
  themeMode_ = mode;
  writeThenNotify({settingsWrite()});
}

void AppStore::setSetupPanelWidth(double width) {
  if (!std::isfinite(width)) return;
  const double v = std::clamp(width, kMinSetupPanelWidth, kMaxSetupPanelWidth);
  if (v == setupPanelWidth_) return;
  setupPanelWidth_ = v;
  writeThenNotify({settingsWrite()});
}

void AppStore::recordEvent(const std::string& name, const Json& props) {
  if (!usageLog_.enabled()) return;
  usage::UsageEvent::Fields f;
  f.name = name;
  f.atEpochMs = currentClock().epochMicros() / 1000;
  f.props = props;
  usageLog_ = usageLog_.recorded(usage::UsageEvent(std::move(f)));
  write({usageWrite()});
}

void AppStore::setUsageLogEnabled(bool on) {
  usageLog_ = usageLog_.withEnabled(on);
  writeThenNotify({usageWrite()});
}

void AppStore::clearUsageLog() {
  usageLog_ = usageLog_.cleared();
  writeThenNotify({usageWrite()});
}

}  // namespace boxvane::store
