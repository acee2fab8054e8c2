#pragma once
// How much one import may read. The sheet and the shared strings are
// streamed, so these bound the memory a file can take (a few hundred
// megabytes at worst), not a document tree.

#include <cstddef>

namespace boxvane::import {

inline constexpr std::size_t kMaxFileBytes = 256u << 20;           // the file on disk
inline constexpr std::size_t kMaxPartBytes = 16u << 20;            // relationships, workbook
inline constexpr std::size_t kMaxSharedStringsBytes = 256u << 20;  // inflated
inline constexpr std::size_t kMaxSheetBytes = 512u << 20;          // inflated
inline constexpr std::size_t kMaxCells = 4'000'000;                // non-empty cells kept
inline constexpr int kMaxRowNumber = 1'048'576;                    // Excel's own limits
inline constexpr int kMaxColumns = 16'384;

}  // namespace boxvane::import
