#pragma once
// The runtime folder CTest points XDG_RUNTIME_DIR at; Qt wants it private.

#include <QDir>
#include <QFile>

namespace boxvane::testing {

inline void prepareRuntimeDir() {
  const QString path = QStringLiteral("/tmp/boxvane-ui-xdg");
  QDir().mkpath(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
}

}  // namespace boxvane::testing
