/*
 * Builds CSV text in one growing string, each row passing its fields through quoteField.
 */
#include "export/csv_writer.h"

namespace boxvane::exports {

CsvWriter::CsvWriter() : out_("\xEF\xBB\xBF") {}

void CsvWriter::addRow(const std::vector<std::string>& fields) {
  // The separator precedes every row but the first, so the text ends without one.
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

}  // namespace boxvane::exports
