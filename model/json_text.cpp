/*
 * Parses JSON through the library's SAX events and builds the tree itself, so it knows which key
 * or index is being read. Scalars go through put and containers through open and close; put and
 * open both take their target from slot. The stack of open containers names the value on which a
 * number overflowed and supplies the steps handed to the close callback. parseText turns a failed
 * parse into a DecodeError built from that state.
 */
#include "model/json_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace boxvane::json {
namespace {

// Builds the value like the library's own parser does, and keeps the key
// path of the value being read, so a failure can name it.
class PathBuilder {
 public:
  PathBuilder(Json& root, const ClosedObject* onClose) : root_(root), onClose_(onClose) {}

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool v) { return put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
  bool string(Json::string_t& v) { return put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Json::string_t& k) {
    open_.back().key = std::move(k);
    return true;
  }

  // Returning false stops the parse and leaves open_ as it was, which is what lets parseText still
  // ask path() for the failing value.
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    failure_ = e.id;
    message_ = plainMessage(e);
    return false;
  }

  int failure() const { return failure_; }
  const std::string& message() const { return message_; }

  // The key path of the value being read: "items[1].box.lengthMm".
  std::string path() const {
    std::string text;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Frame& frame = open_[i];
      if (frame.value->is_array()) {
        // An open child is already in the array; a value being read is not yet.
        const std::size_t size = frame.value->size();
        // While the second object of an array is open, the size is already 2, so 2 - 1 gives [1].
        // A number failing as the second element finds size 1 and also gives [1].
        text += "[" + std::to_string(i + 1 < open_.size() ? size - 1 : size) + "]";
      } else if (frame.key) {
        if (!text.empty()) text += ".";
        text += *frame.key;
      }
    }
    return text;
  }

 private:
  struct Frame {
    // Points into the tree under root_. Only the innermost container grows, so an array never
    // reallocates while one of its elements is open and pointed to.
    Json* value;
    std::optional<std::string> key;  // objects: the key last read
  };

  // Makes the place for the next value: the root when nothing is open, a new last element in an
  // array, or the member under the last key. A repeated key finds the existing member, so the
  // later value wins.
  Json& slot() {
    if (open_.empty()) return root_;
    Frame& frame = open_.back();
    if (frame.value->is_array()) return frame.value->emplace_back();
    return (*frame.value)[*frame.key];
  }
  bool put(Json&& v) {
    slot() = std::move(v);
    return true;
  }
  bool open(Json&& empty) {
    Json& target = slot();
    target = std::move(empty);
    open_.push_back({&target, std::nullopt});
    return true;
  }
  bool close() {
    if (onClose_ != nullptr && *onClose_ && open_.back().value->is_object()) {
      // Frame i+1 sits in frame i: at its last index, or under its last key.
      steps_.clear();
      for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
        const Frame& parent = open_[i];
        if (parent.value->is_array()) {
          steps_.push_back({{}, parent.value->size() - 1, true});
        } else {
          // The view refers to the key held in the frame, which the parent's next key overwrites.
          // A callback that needs the name later must copy it.
          steps_.push_back({parent.key ? std::string_view(*parent.key) : std::string_view(), 0,
                            false});
        }
      }
      (*onClose_)(*open_.back().value, steps_);
    }
    // Popped only after the callback, which works on the object through this frame.
    open_.pop_back();
    return true;
  }

  Json& root_;
  const ClosedObject* onClose_;
  std::vector<Frame> open_;
  std::vector<PathStep> steps_;
  int failure_ = 0;
  std::string message_;
};

constexpr int kNumberOverflow = 406;

}  // namespace

Json parseText(std::string_view text, std::string_view what) {
  // An empty function tests false in close(), so no steps are gathered.
  return parseText(text, what, ClosedObject());
}

Json parseText(std::string_view text, std::string_view what, const ClosedObject& onClose) {
  Json value;
  PathBuilder builder(value, &onClose);
  if (Json::sax_parse(text, &builder)) return value;
  if (builder.failure() == kNumberOverflow) {
    const std::string path = builder.path();
    // The path is empty when the whole text is a single number, such as 1e999; then `what` names
    // it instead.
    throw DecodeError((path.empty() ? std::string(what) : path) + ": number out of range");
  }
  throw DecodeError(std::string(what) + ": invalid JSON: " + builder.message());
}

std::string plainMessage(const std::exception& e) {
  std::string_view text = e.what();
  // The type check leaves other exceptions alone even if their text happens to start with a
  // bracket.
  if (dynamic_cast<const nlohmann::json::exception*>(&e) != nullptr && text.starts_with("[")) {
    if (const auto close = text.find("] "); close != std::string_view::npos) {
      text.remove_prefix(close + 2);
    }
  }
  return std::string(text);
}

}  // namespace boxvane::json
