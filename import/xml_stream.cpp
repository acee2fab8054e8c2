/*
 * Turns expat's C callbacks into calls on an XmlHandler. The constructor registers three static
 * functions and passes the Impl as user data, which is how a callback finds its handler. feed and
 * finish run the parser, and the handler is called before they return. An exception from the
 * handler waits in failure until expat has returned, and check then rethrows it. Chunks go to feed
 * in document order, and finish comes last.
 */
#include "import/xml_stream.h"

#include <climits>
#include <exception>
#include <new>

#include <expat.h>

#include "import/import_error.h"

namespace boxvane::import {
namespace {

constexpr char kNamespaceSeparator = '\x01';

// "urn:x", the separator and "row" give "row", and so does "p:row". The result is a view into
// expat's string, so a handler must copy what it keeps past the callback.
std::string_view localName(const XML_Char* name) {
  std::string_view full(name);
  const auto cut = full.rfind(kNamespaceSeparator);
  if (cut != std::string_view::npos) full = full.substr(cut + 1);
  const auto colon = full.rfind(':');
  if (colon != std::string_view::npos) full = full.substr(colon + 1);
  return full;
}

}  // namespace

std::string_view attributeValue(const std::vector<XmlAttribute>& attributes,
                                std::string_view name) {
  // The first match wins when two attributes differ only in their namespace.
  for (const auto& a : attributes) {
    if (a.name == name) return a.value;
  }
  return {};
}

struct XmlStream::Impl {
  XmlHandler& handler;
  std::string what;
  XML_Parser parser = nullptr;
  std::exception_ptr failure;
  std::vector<XmlAttribute> attributes;

  // Expat cannot unwind through C frames: a throw from the handler is kept
  // and the parse stopped.
  template <typename F>
  void guarded(F&& f) {
    // Expat may still deliver some callbacks after XML_StopParser; they must neither reach the
    // handler nor replace the first exception.
    if (failure) return;
    try {
      f();
    } catch (...) {
      failure = std::current_exception();
      XML_StopParser(parser, XML_FALSE);
    }
  }

  static void onStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* self = static_cast<Impl*>(data);
    self->guarded([&] {
      self->attributes.clear();
      // Names and values alternate in atts, and a null name ends the list.
      for (int i = 0; atts[i] != nullptr; i += 2) {
        self->attributes.push_back({localName(atts[i]), std::string_view(atts[i + 1])});
      }
      self->handler.start(localName(name), self->attributes);
    });
  }
  static void onEnd(void* data, const XML_Char* name) {
    auto* self = static_cast<Impl*>(data);
    self->guarded([&] { self->handler.end(localName(name)); });
  }
  // One run of text may arrive in several calls, and s has no terminating zero.
  static void onText(void* data, const XML_Char* s, int len) {
    auto* self = static_cast<Impl*>(data);
    self->guarded([&] { self->handler.text(std::string_view(s, static_cast<std::size_t>(len))); });
  }

  void check(XML_Status status) {
    // Tested before the status, because a stopped parse also returns an error and would be
    // reported as malformed XML.
    if (failure) std::rethrow_exception(failure);
    if (status == XML_STATUS_ERROR) {
      throw ImportError("文件已损坏：" + what + " 不是有效的 XML（第 " +
                        std::to_string(XML_GetCurrentLineNumber(parser)) + " 行：" +
                        XML_ErrorString(XML_GetErrorCode(parser)) + "）");
    }
  }
};

XmlStream::XmlStream(XmlHandler& handler, std::string what)
    : impl_(new Impl{handler, std::move(what), nullptr, nullptr, {}}) {
  impl_->parser = XML_ParserCreateNS("UTF-8", kNamespaceSeparator);
  // The destructor does not run when the constructor throws, so the Impl is freed here.
  if (impl_->parser == nullptr) {
    delete impl_;
    throw std::bad_alloc();
  }
  XML_SetUserData(impl_->parser, impl_);
  XML_SetElementHandler(impl_->parser, &Impl::onStart, &Impl::onEnd);
  XML_SetCharacterDataHandler(impl_->parser, &Impl::onText);
}

XmlStream::~XmlStream() {
  XML_ParserFree(impl_->parser);
  delete impl_;
}

void XmlStream::feed(std::string_view chunk) {
  // XML_Parse takes its length as an int.
  if (chunk.size() > static_cast<std::size_t>(INT_MAX)) throw ImportError("文件过大");
  impl_->check(XML_Parse(impl_->parser, chunk.data(), static_cast<int>(chunk.size()), XML_FALSE));
}

// The empty final call marks the end of input, so an element left open is reported here.
void XmlStream::finish() { impl_->check(XML_Parse(impl_->parser, "", 0, XML_TRUE)); }

}  // namespace boxvane::import
