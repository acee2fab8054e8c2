#pragma once
// Runs one export off the UI thread and shows its outcome: the message, the
// written path under it and, on the desktop, the action "打开". Nothing is
// shown when the widget that asked is gone by then.

#include <functional>

#include "export/exports.h"
#include "store/executor.h"

class QWidget;

namespace boxvane::screens {

using ExportJob = std::function<exports::ExportOutcome()>;
// Starts opening a written file and returns at once, on the UI thread; the
// opening itself runs elsewhere, never on the io executor, so a viewer that
// stays open holds back no later save.
using FileOpener = std::function<void(const std::string& path)>;

void runExport(QWidget* requester, store::Executor& io, ExportJob job, FileOpener open);

}  // namespace boxvane::screens
