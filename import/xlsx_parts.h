#pragma once
// The small parts of an xlsx package that lead to the sheets: package and
// workbook relationships, the sheet list, the shared strings.

#include <string>
#include <string_view>
#include <vector>

namespace boxvane::import {

class ZipPackage;

struct Relationship {
  std::string id;
  std::string type;    // the type URI
  std::string target;  // as written, relative to the part's folder or absolute
};

std::vector<Relationship> parseRelationships(std::string_view xml, const std::string& what);

struct SheetEntry {
  std::string name;
  std::string relationshipId;
};
std::vector<SheetEntry> parseWorkbookSheets(std::string_view xml, const std::string& what);

// The archive path of `target`, seen from a part in `folder` ("xl/" for
// "xl/workbook.xml"): "/xl/a.xml" is absolute, "../" climbs.
std::string resolvePartPath(const std::string& folder, const std::string& target);

// Office writes characters XML cannot hold as "_xHHHH_".
std::string decodeEscapes(std::string text);

// Every string item in order; rich text runs joined, phonetic guides left out.
std::vector<std::string> readSharedStrings(const ZipPackage& package, const std::string& part);

}  // namespace boxvane::import
