#pragma once
// CSV text as the exports write it: UTF-8 behind a byte-order mark, every
// field quoted, CR LF between rows and no line end after the last row.

#include <string>
#include <string_view>
#include <vector>

namespace boxvane::exports {

class CsvWriter {
 public:
  CsvWriter();

  void addRow(const std::vector<std::string>& fields);

  // The bytes written so far, starting with EF BB BF.
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
  bool empty_ = true;
};

// The field in double quotes, each quote inside doubled.
std::string quoteField(std::string_view field);

}  // namespace boxvane::exports
