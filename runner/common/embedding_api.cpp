/*
 * Fills the table of embedding functions by expanding the shared function list into one lookup per
 * row, stopping at the first symbol not found.
 */
#include "runner/common/embedding_api.h"

namespace boxvane::runner {

bool resolveEmbeddingApi(const SymbolLookup& lookup, EmbeddingApi& api, std::string& missing) {
#define BOXVANE_EMBEDDING_RESOLVE(member, symbol)                      \
  api.member = reinterpret_cast<decltype(api.member)>(lookup(#symbol)); \
  if (!api.member) {                                                   \
    missing = #symbol;                                                 \
    return false;                                                      \
  }
  // Members before the missing one stay set, so the table is complete only after true.
  BOXVANE_EMBEDDING_FUNCTIONS(BOXVANE_EMBEDDING_RESOLVE)
#undef BOXVANE_EMBEDDING_RESOLVE
  return true;
}

}  // namespace boxvane::runner
