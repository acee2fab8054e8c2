/*
 * Checks the exact bytes a CSV writer builds from rows of text, and the fixed-decimal text of
 * numbers. Both tests walk a table of cases and compare the full output, so a change in quoting,
 * line ends or rounding makes a case fail. The two share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/csv_writer.h"
#include "model/number_text.h"

namespace boxvane::exports {
namespace {

TEST(CsvWriter, WritesBomQuotedFieldsAndCrLfBetweenRows) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::string bytes;
  };
  // The escaped quote after \xBF also ends that escape: a hex escape takes in every hex digit that
  // follows, so a bare letter a there would be read as part of it.
  const Case cases[] = {
      {"no rows", {}, "\xEF\xBB\xBF"},
      {"header alone has no line end", {{"a", "b"}}, "\xEF\xBB\xBF\"a\",\"b\""},
      {"rows joined by CR LF, none after the last",
       {{"h1", "h2"}, {"1", "2"}, {"3", "4"}},
       "\xEF\xBB\xBF\"h1\",\"h2\"\r\n\"1\",\"2\"\r\n\"3\",\"4\""},
      {"quote inside is doubled", {{"12\" 箱"}}, "\xEF\xBB\xBF\"12\"\" 箱\""},
      {"only quotes", {{"\"\""}}, "\xEF\xBB\xBF\"\"\"\"\"\""},
      {"comma and line break stay inside the field",
       {{"立放,正向", "a\r\nb"}},
       "\xEF\xBB\xBF\"立放,正向\",\"a\r\nb\""},
      {"empty field", {{"", "x"}}, "\xEF\xBB\xBF\"\",\"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new writer for each case, because rows add up in it.
    CsvWriter csv;
    for (const auto& row : c.rows) csv.addRow(row);
    EXPECT_EQ(csv.bytes(), c.bytes);
  }
}

TEST(FixedDecimals, RoundsHalfAwayAndKeepsEveryDecimal) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.096, 3, "0.096"},
      {18, 2, "18.00"},
      {2.675, 2, "2.68"},    // stored as 2.67499..., rounded as the 2.675 it stands for
      {0.0005, 3, "0.001"},
      {-2.5, 0, "-3"},
      {-0.001, 2, "0.00"},   // no "-0.00"
      {60.005, 2, "60.01"},
      {1234567.891, 2, "1234567.89"},  // no thousands separators
      {0, 3, "0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
    EXPECT_EQ(fixedText(c.value, c.decimals), c.text);
  }
}

}  // namespace
}  // namespace boxvane::exports
