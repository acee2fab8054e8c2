#pragma once
// Lookups shared by the enumeration tables: each table is a constexpr array
// of info rows, one per member, in the member order.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace boxvane {

template <typename Row, std::size_t N, typename Member>
constexpr const Row& rowOf(const std::array<Row, N>& table, Member member) {
  return table[static_cast<std::size_t>(member)];
}

// Exact, case-sensitive match on the row's `name` field.
template <typename Row, std::size_t N>
constexpr auto memberByName(const std::array<Row, N>& table, std::string_view name)
    -> std::optional<decltype(Row::member)> {
  for (const auto& row : table) {
    if (row.name == name) return row.member;
  }
  return std::nullopt;
}

}  // namespace boxvane
