// Writes the report of the three-container test plan to a PDF file, for
// check_report_pdf.py to read back with poppler.

#include <QGuiApplication>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "report/report_document.h"
#include "tests/report/report_fixtures.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: report_fixture_writer OUT.pdf [a4|letter] [finer | big N | compare]\n";
    return 2;
  }
  QGuiApplication app(argc, argv);
  boxvane::report::ReportInput input{.plan = boxvane::report::testing::threeContainerPlan(),
                                     .mode = boxvane::PackingMode::multiCargo};
  if (argc >= 3 && std::string(argv[2]) == "letter") input.paper = boxvane::report::PaperSize::letter;
  if (argc >= 4 && std::string(argv[3]) == "finer") input.finerSteps = true;
  // "compare": one container of each of three types, as maxLoad gives them.
  if (argc >= 4 && std::string(argv[3]) == "compare") {
    input.plan = boxvane::report::testing::comparisonPlan();
    input.mode = boxvane::PackingMode::maxLoad;
  }
  // "big N": a plan of N containers.
  if (argc >= 5 && std::string(argv[3]) == "big") {
    input.plan = boxvane::report::testing::bigPlan(std::stoi(argv[4]));
  }
  try {
    std::ofstream out(argv[1], std::ios::binary);
    out << boxvane::report::reportPdf(input);
    return out.good() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
