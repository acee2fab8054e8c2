// The streamed JSON writer against the library's dump: the same bytes for
// every text (valid UTF-8 or not, under each error handler), number, nesting
// and indent, and the plan's streamed form against dumping toJson(plan).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/json_stream.h"
#include "model/plan_json_writer.h"
#include "tests/model/tricky_plans.h"

namespace boxvane {
namespace {

using Handler = Json::error_handler_t;

// The handlers differ only for invalid UTF-8: strict throws, replace writes the replacement
// character U+FFFD and ignore leaves the bad bytes out.
const struct {
  Handler handler;
  const char* name;
} kHandlers[] = {{Handler::strict, "strict"}, {Handler::replace, "replace"},
                 {Handler::ignore, "ignore"}};

// In the library -1 means one compact line, while 0 still breaks lines but adds no spaces, so the
// two need separate cases.
const int kIndents[] = {-1, 0, 2, 4};

// The library's text, or "<throws>" when it refuses the value.
std::string dumped(const Json& value, int indent, Handler handler) {
  try {
    // The third argument turns off ASCII escaping, so non-ASCII text is expected as raw UTF-8.
    return value.dump(indent, ' ', false, handler);
  } catch (const Json::type_error&) {
    return "<throws>";
  }
}

// Output written before a throw is discarded and the same marker as in dumped is returned, so a
// refusal matches a refusal however much was already streamed. The writer lives inside the try
// block and is destroyed before the text is read, so whatever it writes by then is included.
template <typename Write>
std::string streamed(int indent, Handler handler, Write write) {
  std::ostringstream out;
  try {
    JsonStreamWriter writer(out, indent, handler);
    write(writer);
  } catch (const Json::type_error&) {
    return "<throws>";
  }
  return out.str();
}

// Writes a tree through the writer's calls, one per node.
void writeTree(JsonStreamWriter& out, const Json& value) {
  if (value.is_object()) {
    out.beginObject();
    for (const auto& [key, member] : value.items()) {
      out.key(key);
      writeTree(out, member);
    }
    out.end();
  } else if (value.is_array()) {
    out.beginArray();
    for (const auto& element : value) writeTree(out, element);
    out.end();
  } else if (value.is_string()) {
    out.string(value.get_ref<const std::string&>());
  } else if (value.is_number_float()) {
    // Floats need their own call to keep their form, as in 1.0 against 1. The integer test after
    // this also accepts unsigned values, which must fit a signed 64-bit integer to pass through
    // unchanged. Null and booleans are left to the last branch.
    out.real(value.get<double>());
  } else if (value.is_number_integer()) {
    out.integer(value.get<std::int64_t>());
  } else {
    out.value(value);
  }
}

std::vector<std::string> allTexts() {
  std::vector<std::string> texts = testing::validTrickyTexts();
  for (auto& text : testing::invalidTrickyTexts()) texts.push_back(text);
  // Random bytes, mostly high ones, so that every kind of broken sequence comes up.
  std::mt19937 random(20261220);
  // Length 0 is included, so empty texts occur among the random ones too.
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      const int b = byte(random);
      // Values below 64 stay as they are, which includes control characters and the double quote.
      // The other three quarters are moved to 0x80 and above: 100 becomes 228, and 200 stays 200.
      text.push_back(static_cast<char>(b < 64 ? b : 0x80 + b % 0x80));
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(JsonStreamWriter, TextsAsKeysAndValuesAreTheLibrarysBytes) {
  const std::vector<std::string> texts = allTexts();
  for (const auto& h : kHandlers) {
    for (const auto& text : texts) {
      const std::string value = streamed(-1, h.handler, [&](auto& w) { w.string(text); });
      // For invalid text under strict both sides give the "<throws>" marker, so the check also
      // covers which texts are refused.
      EXPECT_EQ(value, dumped(Json(text), -1, h.handler)) << h.name << " '" << text << "'";
      Json object = Json::object();
      // The text serves as key and value at once, so both ways of writing a string are checked
      // under the same handler.
      object[text] = text;
      const std::string member = streamed(2, h.handler, [&](auto& w) {
        w.beginObject();
        w.key(text);
        w.string(text);
        w.end();
      });
      EXPECT_EQ(member, dumped(object, 2, h.handler)) << h.name << " '" << text << "'";
    }
  }
}

TEST(JsonStreamWriter, NumbersAreTheLibrarysBytes) {
  std::vector<Json> numbers;
  for (double d : testing::trickyNumbers()) numbers.emplace_back(d);
  // 4278234305 is above the signed 32-bit maximum, so narrowing would show. The smallest 64-bit
  // value has no positive counterpart in its type, so a writer that negates before printing digits
  // must treat it with care.
  for (std::int64_t i : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{4278234305},
                         std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max()}) {
    numbers.emplace_back(i);
  }
  for (const Json& number : numbers) {
    EXPECT_EQ(streamed(-1, Handler::strict, [&](auto& w) { writeTree(w, number); }),
              number.dump());
  }
}

TEST(JsonStreamWriter, NestingAndIndentAreTheLibrarysBytes) {
  // Empty objects and arrays appear at the top and inside others because they are written as {}
  // and [] without a line break, even when indenting.
  const std::vector<Json> trees = {
      Json::object(),
      Json::array(),
      Json::parse(R"({"a":{},"b":[],"c":[[],{}],"d":[1,2.5,"x",null,true,false]})"),
      Json::parse(R"([[[{"深":{"更深":[{"a":[1,[2,[3]]]}]}}]],{"k":"v"},[]])"),
      Json::parse(R"({"only":{"one":{"each":[0.0]}}})"),
  };
  for (const Json& tree : trees) {
    for (int indent : kIndents) {
      EXPECT_EQ(streamed(indent, Handler::strict, [&](auto& w) { writeTree(w, tree); }),
                tree.dump(indent))
          << indent << " " << tree.dump();
      // The same tree with its inner values written whole at their depth.
      const std::string mixed = streamed(indent, Handler::strict, [&](auto& w) {
        // Scalars and empty containers are written whole, leaving at least one member for the loop
        // below.
        if (!tree.is_structured() || tree.empty()) return w.value(tree);
        tree.is_object() ? w.beginObject() : w.beginArray();
        for (const auto& [key, member] : tree.items()) {
          // Iterating over an array with items() yields its indexes as keys, so the key is written
          // only for objects.
          if (tree.is_object()) w.key(key);
          // A value written whole must take its indentation from the writer's current depth, not
          // start again from zero. The nested trees with a positive indent would show the
          // difference.
          w.value(member);
        }
        w.end();
      });
      EXPECT_EQ(mixed, tree.dump(indent)) << indent << " " << tree.dump();
    }
  }
}

TEST(PlanJsonWriter, EveryPlanIsTheDumpOfItsTree) {
  std::vector<PackingPlan> plans = testing::trickyPlans();
  for (auto& plan : testing::invalidUtf8Plans()) plans.push_back(plan);
  for (const auto& plan : plans) {
    // Building the tree doesn't check the UTF-8; that happens when it is dumped. The tree can
    // therefore be made once, even for invalid plans, and compared under each handler.
    const Json tree = toJson(plan);
    for (const auto& h : kHandlers) {
      for (int indent : kIndents) {
        // The comparison is byte for byte, so writePlanJson has to emit the same keys in the same
        // order and the same number forms as toJson. A field added to one must be added to the
        // other at the same place.
        EXPECT_EQ(streamed(indent, h.handler, [&](auto& w) { writePlanJson(w, plan); }),
                  dumped(tree, indent, h.handler))
            << "plan '" << plan.name() << "', " << h.name << ", indent " << indent;
      }
    }
  }
}

}  // namespace
}  // namespace boxvane
