#pragma once
// A coarse index of block sizes for the scan that looks for the blocks
// fitting a space. For each axis a few size levels each hold a bit set of
// the blocks not longer than the level along that axis; a space's three
// sets, taken at the smallest levels not below its size, are ANDed 64
// blocks at a time. That gives every block that fits the space and a few
// more, in block order, so the scan tests the exact sizes of few blocks
// instead of all of them and finds the same blocks in the same order.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace boxvane::engine::deep {

class BlockFitIndex {
 public:
  // The most levels kept per axis: the bit sets of 18,000 blocks then take
  // about 0.9 MB.
  static constexpr std::size_t kMaxLevels = 128;

  BlockFitIndex() = default;
  // sizes[i] = the block's {dx, dy, dz}, as the scan compares them.
  explicit BlockFitIndex(std::span<const std::array<float, 3>> sizes);

  // The blocks that may fit a space of the given room along each axis.
  class Query {
   public:
    // The first block at or after `from` that may fit; the block count when
    // none does.
    std::size_t next(std::size_t from) const {
      std::size_t word = from >> 6;
      if (word >= words_) return count_;
      std::uint64_t bits = at(word) & (~std::uint64_t{0} << (from & 63));
      while (bits == 0) {
        if (++word >= words_) return count_;
        bits = at(word);
      }
      return (word << 6) + static_cast<std::size_t>(std::countr_zero(bits));
    }

   private:
    friend class BlockFitIndex;
    std::uint64_t at(std::size_t word) const {
      return x_[word] & y_[word] & z_[word] & also_[word];
    }
    const std::uint64_t* x_ = nullptr;
    const std::uint64_t* y_ = nullptr;
    const std::uint64_t* z_ = nullptr;
    const std::uint64_t* also_ = nullptr;
    std::size_t words_ = 0;
    std::size_t count_ = 0;
  };

  // Every block longer than the room along an axis is left out: the room is
  // compared as the scan compares it (a block fits when its size is not
  // above the room). With `also` (words() words, a bit per block), the
  // blocks whose bit is clear are left out too.
  Query query(float roomX, float roomY, float roomZ, const std::uint64_t* also = nullptr) const;

  std::size_t size() const { return count_; }
  // The 64-bit words of a set with a bit per block.
  std::size_t words() const { return words_; }
  // Every block's bit set, the bits past the last block clear.
  const std::vector<std::uint64_t>& all() const { return all_; }

 private:
  struct Axis {
    std::vector<float> levels;        // ascending; the last is the largest size
    std::vector<std::uint64_t> bits;  // levels.size() sets of words_ words
  };
  const std::uint64_t* setFor(const Axis& axis, float room) const;

  std::array<Axis, 3> axes_;
  std::vector<std::uint64_t> all_;
  std::size_t count_ = 0;
  std::size_t words_ = 0;
};

}  // namespace boxvane::engine::deep
