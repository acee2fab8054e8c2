// A build without libxlsxwriter (the Windows cross build of the core) still
// links the Excel export; asking for it fails, and the export reports the
// failure like any other.

#include <stdexcept>

#include "export/packing_list_xlsx.h"

namespace boxvane::exports {

std::string packingListXlsx(const PackingPlan&) {
  throw std::runtime_error("this build has no Excel export (built without libxlsxwriter)");
}

}  // namespace boxvane::exports
