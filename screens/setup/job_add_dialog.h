#pragma once
// Asked when an opened job carries cargo types or containers the libraries
// lack: add them, or open the job without them.

#include <optional>

#include "store/job_opening.h"

class QWidget;

namespace boxvane::screens {

// Dialog "jobAddDialog" with buttons "jobAddAccept" ("添加"), "jobAddDecline"
// ("不添加") and "jobAddCancel" ("取消"). True: add; false: open without
// them; nothing: cancelled, the job stays as it was. A test preset answers
// with kJobAddAnswer / kJobDeclineAnswer (0 cancels).
std::optional<bool> askAddJobRecords(QWidget* parent, const store::JobMatch& match);

inline constexpr int kJobAddAnswer = 1;
inline constexpr int kJobDeclineAnswer = 2;

}  // namespace boxvane::screens
