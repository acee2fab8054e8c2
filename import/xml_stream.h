#pragma once
// A streaming XML reader over expat: the document is fed in chunks and
// handed to a handler element by element, so a sheet of any size is read
// without holding its document in memory. Names are local names (the
// namespace and any prefix removed), because spreadsheet writers differ in
// the prefixes they use.

#include <string>
#include <string_view>
#include <vector>

namespace boxvane::import {

struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void start(std::string_view name, const std::vector<XmlAttribute>& attributes) = 0;
  virtual void end(std::string_view name) = 0;
  virtual void text(std::string_view chars) = 0;
};

// The value of an attribute by local name, empty when absent.
std::string_view attributeValue(const std::vector<XmlAttribute>& attributes, std::string_view name);

class XmlStream {
 public:
  // `what` names the document in error messages.
  XmlStream(XmlHandler& handler, std::string what);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Throws ImportError on malformed XML, and passes on what the handler
  // throws.
  void feed(std::string_view chunk);
  void finish();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace boxvane::import
