#include "export/csv_writer.h"

#include <array>
#include <charconv>

#include "model/rounding.h"

namespace boxvane::exports {

CsvWriter::CsvWriter() : out_("\xEF\xBB\xBF") {}

void CsvWriter::addRow(const std::vector<std::string>& fields) {
  if (!empty_) out_ += "\r\n";
  empty_ = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out_ += ',';
    out_ += quoteField(fields[i]);
  }
}

std::string quoteField(std::string_view field) {
  std::string out;
  out.reserve(field.size() + 2);
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string fixedDecimals(double value, int decimals) {
  // Adding zero turns a rounded -0 into 0, so no "-0.00" appears.
  const double rounded = roundHalfAway(value, decimals) + 0.0;
  // to_chars, unlike printf, never takes a comma from the locale.
  std::array<char, 400> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return std::string();
  return std::string(buffer.data(), result.ptr);
}

}  // namespace boxvane::exports
