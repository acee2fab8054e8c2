#pragma once
// A small seeded generator for the engine's generated-job tests.

#include <initializer_list>
#include <random>

namespace boxvane::engine_test {

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T>
  T pick(std::initializer_list<T> values) {
    return *(values.begin() + between(0, static_cast<int>(values.size()) - 1));
  }

 private:
  std::mt19937 engine_;
};

}  // namespace boxvane::engine_test
