/*
 * Collects relationships, sheet entries and shared strings from XML events, and holds the path and
 * escape helpers used along the way. Each reader ties a handler to an XmlStream, feeds it, calls
 * finish and only then takes the result out of the handler. Relationships and the sheet list come
 * as whole strings, while shared strings are fed in chunks as the package delivers them.
 */
#include "import/xlsx_parts.h"

#include "import/import_error.h"
#include "import/import_limits.h"
#include "import/xml_stream.h"
#include "import/zip_package.h"

namespace boxvane::import {
namespace {

class RelationshipsHandler final : public XmlHandler {
 public:
  std::vector<Relationship> found;
  void start(std::string_view name, const std::vector<XmlAttribute>& a) override {
    if (name != "Relationship") return;
    found.push_back({std::string(attributeValue(a, "Id")), std::string(attributeValue(a, "Type")),
                     std::string(attributeValue(a, "Target"))});
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}
};

// Keeps the sheets in document order. The id is only a key, which XlsxWorkbook matches against the
// relationships to learn the path of the part.
class WorkbookHandler final : public XmlHandler {
 public:
  std::vector<SheetEntry> found;
  void start(std::string_view name, const std::vector<XmlAttribute>& a) override {
    if (name != "sheet") return;
    found.push_back({std::string(attributeValue(a, "name")), std::string(attributeValue(a, "id"))});
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}
};

// The place of an item in the list is the number by which cells refer to it. Empty items are
// therefore stored as well; leaving one out would shift all later strings.
class SharedStringsHandler final : public XmlHandler {
 public:
  std::vector<std::string> strings;

  void start(std::string_view name, const std::vector<XmlAttribute>&) override {
    if (name == "si") {
      inItem_ = true;
      current_.clear();
    } else if (name == "rPh") {
      ++inPhonetic_;
    } else if (name == "t" && inItem_ && inPhonetic_ == 0) {
      inText_ = true;
    }
  }
  void end(std::string_view name) override {
    if (name == "si") {
      if (strings.size() >= kMaxCells) throw ImportError("表格过大：共享字符串过多");
      // Decoded only when the item is complete, because an escape such as "_x000A_" may be split
      // over several text events.
      strings.push_back(decodeEscapes(std::move(current_)));
      current_.clear();
      inItem_ = false;
    } else if (name == "rPh") {
      if (inPhonetic_ > 0) --inPhonetic_;
    } else if (name == "t") {
      inText_ = false;
    }
  }
  void text(std::string_view chars) override {
    // Appends, since one item can have several runs and its text can arrive in pieces.
    if (inText_) current_.append(chars);
  }

 private:
  bool inItem_ = false;
  bool inText_ = false;
  int inPhonetic_ = 0;
  std::string current_;
};

void parseWhole(XmlHandler& handler, std::string_view xml, const std::string& what) {
  XmlStream stream(handler, what);
  stream.feed(xml);
  stream.finish();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<Relationship> parseRelationships(std::string_view xml, const std::string& what) {
  RelationshipsHandler handler;
  parseWhole(handler, xml, what);
  // The explicit move avoids a copy: a member of a local object is not moved automatically on
  // return.
  return std::move(handler.found);
}

std::vector<SheetEntry> parseWorkbookSheets(std::string_view xml, const std::string& what) {
  WorkbookHandler handler;
  parseWhole(handler, xml, what);
  return std::move(handler.found);
}

// Joins folder and target, then drops empty and "." parts and lets ".." remove the part before it.
// "xl/" with "../media/a.png" becomes "media/a.png"; a ".." at the root is ignored, so the result
// never contains one.
std::string resolvePartPath(const std::string& folder, const std::string& target) {
  std::string joined = !target.empty() && target.front() == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    const std::size_t slash = joined.find('/', start);
    const std::string part =
        joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

std::string decodeEscapes(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The pattern is seven characters long, so the index of the closing "_" must lie inside the
    // text.
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      int value = 0;
      bool hex = true;
      for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int h = hexValue(text[k]);
        if (h < 0) hex = false;
        value = value * 16 + std::max(h, 0);
      }
      // "_x000A_" becomes a line feed. In "_x005F_x000A_" the first seven characters become "_"
      // and the scan goes on after them, so the result is the literal text "_x000A_".
      if (hex && value < 0x80) {
        // Control characters and "_" itself; others are written plainly.
        out += static_cast<char>(value);
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::vector<std::string> readSharedStrings(const ZipPackage& package, const std::string& part) {
  SharedStringsHandler handler;
  XmlStream stream(handler, part);
  package.stream(part, kMaxSharedStringsBytes, "表格过大：共享字符串超过 256 MB",
                 [&](std::string_view chunk) { stream.feed(chunk); });
  stream.finish();
  return std::move(handler.strings);
}

}  // namespace boxvane::import
