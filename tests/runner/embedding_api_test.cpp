/*
 * Checks that the table of engine functions is filled by looking up each one by its exported name.
 * The tests pass in a lookup of their own, so no library is loaded.
 */
#include "runner/common/embedding_api.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace boxvane::runner {
namespace {

// Any non-null address serves: the table is only filled, never called.
void* present(const char*) {
  // Static, so that the address stays valid after the function returns.
  static int anything;
  return &anything;
}

TEST(EmbeddingApi, ResolvesEveryFunctionByItsExportedName) {
  std::set<std::string> asked;
  EmbeddingApi api;
  std::string missing;
  ASSERT_TRUE(resolveEmbeddingApi(
      [&asked](const char* symbol) {
        asked.insert(symbol);
        return present(symbol);
      },
      api, missing));
  // A set counts a repeated name once, so this is the number of different names asked for.
  EXPECT_EQ(asked.size(), 19u);
  EXPECT_TRUE(asked.count("boxvane_engine_create"));
  EXPECT_TRUE(asked.count("boxvane_view_controller_handle_top_level_window_message"));
  EXPECT_TRUE(asked.count("boxvane_run_event_loop"));
  EXPECT_NE(api.engineCreate, nullptr);
  EXPECT_NE(api.runEventLoop, nullptr);
}

TEST(EmbeddingApi, NamesTheFirstMissingFunction) {
  for (const char* absent : {"boxvane_engine_create", "boxvane_get_dpi_for_monitor",
                             "boxvane_run_event_loop"}) {
    EmbeddingApi api;
    std::string missing;
    const bool resolved = resolveEmbeddingApi(
        [absent](const char* symbol) {
          // Fails for exactly one name, so that name is the only one that can be reported missing.
          return std::string(symbol) == absent ? nullptr : present(symbol);
        },
        api, missing);
    EXPECT_FALSE(resolved) << absent;
    EXPECT_EQ(missing, absent);
  }
}

}  // namespace
}  // namespace boxvane::runner
