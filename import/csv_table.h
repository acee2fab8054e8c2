#pragma once
// A CSV text (already UTF-8) as a table: the separator (comma, semicolon or
// tab) is told from the first lines, fields may be quoted with double quotes
// (a doubled quote inside stands for one), and line ends may be LF, CRLF or
// CR.

#include <string_view>

#include "import/source_table.h"

namespace boxvane::import {

// The separator the text most plausibly uses; ',' when nothing tells.
char detectSeparator(std::string_view text);

SourceTable parseCsv(std::string_view text, char separator);

}  // namespace boxvane::import
