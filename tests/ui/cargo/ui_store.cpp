/*
 * Builds what the cargo page tests run on: a store put straight into its loaded state with given
 * boxes and options, and boxes made from centimetre sizes.
 */
#include "tests/ui/cargo/ui_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

namespace boxvane::testing {

UiStore::UiStore(std::vector<BoxType> boxes, PackOptions options)
    : store_(folder_.folder, io_, ui_) {
  store::LoadedState state;
  state.boxes = std::move(boxes);
  state.options = options;
  store_.finishLoading(std::move(state));
}

BoxType makeBox(const std::string& name, double lengthCm, double widthCm, double heightCm,
                double grossKg) {
  BoxType::Fields f;
  f.name = name;
  // Centimetres to millimetres: 60 becomes 600. Loading sizes are left unset.
  f.realLengthMm = lengthCm * 10;
  f.realWidthMm = widthCm * 10;
  f.realHeightMm = heightCm * 10;
  f.grossWeightKg = grossKg;
  f.stackClass = 80;
  return BoxType(f);
}

void makeRuntimeFolder() {
  const QString path = QStringLiteral("/tmp/boxvane-ui-xdg");
  QDir().mkpath(path);
  // Owner-only access, as XDG requires of a runtime folder.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Delivers only deleteLater events, for every object, without running other pending events.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

PackOptions optionsWithMode(PackingMode mode) {
  PackOptions::Changes changes;
  changes.mode = mode;
  return PackOptions::initial().copyWith(changes);
}

}  // namespace boxvane::testing
