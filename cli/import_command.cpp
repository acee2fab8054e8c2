/*
 * Turns a spreadsheet or CSV file into cargo library JSON. The arguments are parsed first, then
 * the file is read into a table, a column mapping is detected and overridden by the --map options,
 * and the rows are converted with the default units. The JSON goes to the output stream before the
 * row problems go to the error stream. Wrong arguments and unreadable files leave by CliFailure,
 * while skipped rows only change the exit code.
 */
#include "cli/import_command.h"

#include <optional>
#include <ostream>
#include <vector>

#include "import/cargo_records.h"
#include "import/cargo_rows.h"
#include "import/column_mapping.h"
#include "import/import_error.h"
#include "import/import_source.h"
#include "import/unit_text.h"
#include "model/number_text.h"

namespace boxvane::cli {

const char* const kImportHelp =
    "usage: boxvane import FILE [--sheet N] [--map field=column ...]\n"
    "                      [--length-unit mm|cm|m|in] [--weight-unit kg|lb] [--pretty]\n"
    "\n"
    "Reads a cargo list from an .xlsx workbook or a CSV file (UTF-8 or GB18030;\n"
    "comma, semicolon or tab) and writes {\"version\": 2, \"items\": [box types]} as\n"
    "the cargo library file holds them, with \"quantities\" (box id to number) when\n"
    "the sheet has a quantity column. Each row that cannot be imported is reported\n"
    "on standard error in its own words (\"第 12 行：高度不是数字\").\n"
    "\n"
    "  --sheet N           the N-th worksheet (1 is the first, the default)\n"
    "  --map field=column  read the field from this column: a letter (C), a number\n"
    "                      (3) or a header text; 'field=' reads it from no column.\n"
    "                      fields: name description length width height size\n"
    "                      lengthUnit grossWeight weightUnit quantity stackClass\n"
    "                      uprightOnly color; size is one column of the three sizes\n"
    "                      (60×40×40, 60x40x40 cm) for those without a column.\n"
    "  --length-unit U     unit of sizes that name none (default cm)\n"
    "  --weight-unit U     unit of weights that name none (default kg)\n"
    "  --pretty            indent by two spaces\n"
    "  -h, --help          show this help\n"
    "\n"
    "exit status: 0 all rows imported, 3 some rows skipped, 1 nothing could be read,\n"
    "2 a wrong argument.\n";

namespace {

struct MapOption {
  import::ImportField field;
  std::string column;  // empty: no column
};

struct ImportArgs {
  std::optional<std::string> file;
  // Unset when --sheet is not given, and handed to the reader that way.
  std::optional<int> sheet;  // 0-based
  std::vector<MapOption> maps;
  import::UnitDefaults units;
  bool pretty = false;
  bool help = false;
};

[[noreturn]] void usage(const std::string& what) { throw CliFailure("import: " + what, kExitUsage); }

MapOption parseMap(const std::string& text) {
  // Split at the first '=', so a header text may hold one itself: "name=a=b" gives the field
  // "name" and the column "a=b".
  const auto eq = text.find('=');
  if (eq == std::string::npos) usage("--map takes field=column, not '" + text + "'");
  const auto field = import::importFieldByKey(text.substr(0, eq));
  if (!field) usage("--map: no field '" + text.substr(0, eq) + "' (see boxvane import --help)");
  return {*field, text.substr(eq + 1)};
}

ImportArgs parseArgs(std::span<const std::string> args) {
  ImportArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i onto it, so the loop's own step then passes over both.
    // The value is taken whatever it looks like, even with a leading dash.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) usage(arg + " needs a value");
      return args[++i];
    };
    if (arg == "-h" || arg == "--help") {
      // Only a flag: parsing goes on, so a wrong argument after --help is still reported as a
      // usage error.
      out.help = true;
    } else if (arg == "--pretty") {
      out.pretty = true;
    } else if (arg == "--sheet") {
      const auto n = parseInteger(value());
      if (!n || *n < 1 || *n > 100000) usage("--sheet takes a number from 1");
      // Users count sheets from 1 and the reader from 0, so "--sheet 1" becomes 0. The upper bound
      // tested above keeps the cast to int in range.
      out.sheet = static_cast<int>(*n - 1);
    } else if (arg == "--map") {
      out.maps.push_back(parseMap(value()));
    } else if (arg == "--length-unit") {
      const auto unit = import::lengthUnitFromText(value());
      if (!unit) usage("--length-unit takes mm, cm, m or in");
      out.units.length = *unit;
    } else if (arg == "--weight-unit") {
      const auto unit = import::weightUnitFromText(value());
      if (!unit) usage("--weight-unit takes kg or lb");
      out.units.weight = *unit;
    } else if (!arg.empty() && arg.front() == '-' && arg != "-") {
      // A lone "-" does not come here; it is taken as a file name below.
      usage("unknown option '" + arg + "'");
    } else if (out.file) {
      usage("one file at a time");
    } else {
      out.file = arg;
    }
  }
  return out;
}

import::ColumnMapping mappingFor(const import::ImportSource& source, const ImportArgs& args) {
  import::ColumnMapping mapping = import::detectMapping(source.table);
  // Applied in the order given, on top of the detected mapping, so the last --map for a field
  // wins. The header units are refreshed after the loop, when every override is in place.
  for (const MapOption& m : args.maps) {
    // Stays so when the option's text is empty or blank: "color=" drops a colour column that
    // detection had found.
    int column = import::kNoColumn;
    if (!trimBlanks(m.column).empty()) {
      const auto found = import::findColumn(source.table, mapping, m.column);
      if (!found) {
        throw CliFailure("import: --map " + std::string(info(m.field).key) + ": no column '" +
                             m.column + "'",
                         kExitUsage);
      }
      column = *found;
    }
    mapping.columns[import::indexOf(m.field)] = column;
  }
  import::refreshHeaderUnits(mapping, source.table);
  return mapping;
}

}  // namespace

int runImportCommand(std::span<const std::string> args, CliIo& io) {
  const ImportArgs parsed = parseArgs(args);
  if (parsed.help) {
    io.out << kImportHelp;
    return kExitOk;
  }
  // Asked only after the help case, so that --help works without a file.
  if (!parsed.file) usage("which file? (boxvane import FILE)");
  import::ImportSource source;
  try {
    source = import::readImportFile(*parsed.file, parsed.sheet);
  } catch (const import::ImportError& e) {
    // Only import errors get the file name put in front; other exceptions pass through to
    // runBoxvane.
    throw CliFailure(*parsed.file + ": " + e.what());
  }
  const import::ColumnMapping mapping = mappingFor(source, parsed);
  const import::CargoRows rows = import::readCargoRows(source.table, mapping, parsed.units);
  // A blocker ends the command before anything is written to the output stream.
  if (rows.blocker) throw CliFailure(*parsed.file + ": " + *rows.blocker);

  const auto cargo = import::buildImportedCargo(rows, 0);
  Json items = Json::array();
  Json quantities = Json::object();
  for (const auto& c : cargo) {
    items.push_back(toJson(c.box));
    // Keyed by box id and set only for boxes that carry a quantity; if none does, the key
    // "quantities" is left out of the library altogether.
    if (c.quantity) quantities[c.box.id()] = *c.quantity;
  }
  Json library = Json::object();
  library["version"] = 2;
  library["items"] = std::move(items);
  if (!quantities.empty()) library["quantities"] = std::move(quantities);
  io.out << (parsed.pretty ? library.dump(2) : library.dump()) << "\n" << std::flush;
  // The flush before this test matters: a write error may show only once buffered text is pushed
  // out.
  if (!io.out) throw CliFailure("cannot write to standard output");

  // Problems go to err, so the output stream holds nothing but the JSON.
  for (const auto& row : rows.rows) {
    for (const auto& problem : row.problems) io.err << problem << "\n";
  }
  // The count of skipped rows alone decides the exit code, not whether problem lines were printed.
  if (rows.skippedCount > 0) {
    io.err << import::importSummary(rows.okCount, rows.skippedCount) << "\n" << std::flush;
    return kExitRowsSkipped;
  }
  return kExitOk;
}

}  // namespace boxvane::cli
