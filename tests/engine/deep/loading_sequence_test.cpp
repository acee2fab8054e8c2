// The loading sequence of a deep-search load.

#include <gtest/gtest.h>

#include <vector>

#include "engine/deep/loading_sequence.h"

namespace boxvane::engine::deep {
namespace {

DeepBox at(double x, double z, double dx) {
  return DeepBox{GeometryBox{Cuboid{x, 0, z, dx, 400, 400}}, 0, OrientationId::A};
}

// Side view; the search placed a, then c on a, then b at the back wall:
//        +------c-----+
//   +-b--+  +----a----+
//   0   300 500      1000
// b comes first (nearest the back), then a, and c only after a, which
// carries it, although c starts nearer the back than a.
TEST(LoadingSequence, BackToDoorButNeverBeforeWhatABoxStandsOn) {
  const std::vector<DeepBox> boxes{at(500, 0, 500), at(400, 400, 600), at(0, 0, 300)};
  EXPECT_EQ(loadingSequence(boxes), (std::vector<std::size_t>{2, 0, 1}));
}

TEST(LoadingSequence, AStackGoesBottomToTop) {
  const std::vector<DeepBox> boxes{at(0, 800, 500), at(0, 0, 500), at(0, 400, 500)};
  EXPECT_EQ(loadingSequence(boxes), (std::vector<std::size_t>{1, 2, 0}));
}

}  // namespace
}  // namespace boxvane::engine::deep
