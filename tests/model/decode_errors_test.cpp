// Every record decoder fails with a DecodeError naming the key path when a
// value has the wrong JSON type, and never fails in any other way.

#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane {
namespace {

using Decoder = std::function<void(const Json&)>;

// Ties a decoder to the short name that the case table and the failure messages use for it.
struct Record {
  const char* name;
  Decoder decode;
};

// Both tests draw on this table, so a decoder is covered only once it is listed here. The lambdas
// drop the decoded result, which lets decoders with different return types share one signature.
const Record kRecords[] = {
    {"box", [](const Json& v) { boxTypeFromJson(v); }},
    {"rule", [](const Json& v) { orientationRuleFromJson(v); }},
    {"rules", [](const Json& v) { orientationRulesFromJson(v); }},
    {"container", [](const Json& v) { containerSpecFromJson(v); }},
    {"options", [](const Json& v) { packOptionsFromJson(v); }},
    {"item", [](const Json& v) { planItemFromJson(v); }},
    {"placed", [](const Json& v) { placedBoxFromJson(v); }},
    {"unplaced", [](const Json& v) { unplacedEntryFromJson(v); }},
    {"load", [](const Json& v) { containerLoadFromJson(v); }},
    {"plan", [](const Json& v) { packingPlanFromJson(v); }},
};

// Compares characters, not pointers, because the argument is a string_view. An unknown name throws
// logic_error, which the DecodeError handler in the test doesn't catch, so a misspelt case fails
// the test instead of passing as a decode failure. The returned reference points into the static
// table and stays valid.
const Decoder& decoderFor(std::string_view name) {
  for (const auto& r : kRecords) {
    if (r.name == name) return r.decode;
  }
  throw std::logic_error("no decoder " + std::string(name));
}

// The message is the full expected error text, key path included, and is compared exactly.
struct BadRecord {
  const char* record;
  const char* json;
  const char* message;
};

TEST(DecodeErrors, WrongTypesFailNamingTheKey) {
  const BadRecord cases[] = {
      {"box", R"({"realLengthMm": "600"})", "realLengthMm: expected a number"},
      {"box", R"({"stackClass": 2.5})", "stackClass: expected an integer"},
      {"box", R"({"stackClass": 2.0})", "stackClass: expected an integer"},
      {"box", R"({"stackClass": 3000000000})", "stackClass: integer out of range"},
      {"box", R"({"colorValue": 4294967296})", "colorValue: integer out of range"},
      {"box", R"({"name": 5})", "name: expected a string"},
      {"box", R"({"lengthUnit": 1})", "lengthUnit: expected a string"},
      {"box", R"({"updatedAt": 20260307})", "updatedAt: expected a string"},
      {"box", R"({"rules": {"id": "A"}})", "rules: expected an array"},
      {"box", R"({"rules": "A"})", "rules: expected an array"},
      {"box", R"({"rules": [{"id": "A"}, 5]})", "rules[1]: expected an object"},
      {"box", R"({"rules": [{}, {}, {"allow": "no"}]})", "rules[2].allow: expected a boolean"},
      {"box", R"({"rules": [{"maxPlaceVert": 1.5}]})",
       "rules[0].maxPlaceVert: expected an integer"},
      {"box", R"({"rules": [{"top": "1"}]})", "rules[0].top: expected an integer"},
      {"box", R"({"rules": [{"id": 1}]})", "rules[0].id: expected a string"},
      {"box", R"([])", "box: expected an object"},
      {"container", R"({"builtIn": "true"})", "builtIn: expected a boolean"},
      {"container", R"({"innerLengthMm": [1]})", "innerLengthMm: expected a number"},
      {"container", R"({"type": 0})", "type: expected a string"},
      {"options", R"({"computeLevel": 2.5})", "computeLevel: expected an integer"},
      {"options", R"({"timeBudgetMs": 3000000000})", "timeBudgetMs: integer out of range"},
      {"options", R"({"mode": 1})", "mode: expected a string"},
      {"options", R"({"minSupportRatio": "0.6"})", "minSupportRatio: expected a number"},
      {"options", R"([{}])", "options: expected an object"},
      {"item", R"({})", "box: missing"},
      {"item", R"({"box": null})", "box: missing"},
      {"item", R"({"box": []})", "box: expected an object"},
      {"item", R"({"box": "box_1"})", "box: expected an object"},
      {"item", R"({"box": {"price": "free"}})", "box.price: expected a number"},
      {"item", R"({"box": {}, "quantity": 2.0})", "quantity: expected an integer"},
      {"placed", R"({"x": "1"})", "x: expected a number"},
      {"placed", R"({"orientation": 0})", "orientation: expected a string"},
      {"unplaced", R"({"remainder": 1.5})", "remainder: expected an integer"},
      {"load", R"({"placed": []})", "container: missing"},
      {"load", R"({"container": {}, "unplaced": {}})", "unplaced: expected an array"},
      {"plan", R"("plan")", "plan: expected an object"},
      {"plan", R"({"computeMs": "5"})", "computeMs: expected an integer"},
      {"plan", R"({"containers": {}})", "containers: expected an array"},
      {"plan", R"({"containers": [{"placed": []}]})", "containers[0].container: missing"},
      {"plan", R"({"containers": [{"container": {}, "placed": [{"sequence": 1.5}]}]})",
       "containers[0].placed[0].sequence: expected an integer"},
      {"plan", R"({"containers": [{"container": {"freightCost": true}}]})",
       "containers[0].container.freightCost: expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    try {
      // Parsing happens inside the try as well, but bad JSON in the table raises the library's own
      // exception, which isn't caught here and so can't be mistaken for the expected error.
      decoderFor(c.record)(Json::parse(c.json));
      ADD_FAILURE() << "decoded without error";
    } catch (const DecodeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A random JSON value, biased toward the keys the records use so that the
// decoders get past their first checks.
Json randomValue(std::mt19937& rng, int depth) {
  static const char* const kKeys[] = {
      "id", "name", "box", "rules", "allow", "top", "stackClass", "colorValue", "container",
      "placed", "unplaced", "containers", "orientation", "createdAt", "updatedAt", "mode",
      "quantity", "innerLengthMm", "realLengthMm", "sequence", "computeMs", "type", "builtIn"};
  // Both bounds are inclusive. Below depth 4 all eight kinds can occur; from depth 4 on only the
  // scalar kinds 0 to 5 remain. This ends the recursion, with at most four arrays or objects
  // nested in each other.
  std::uniform_int_distribution<int> kind(0, depth > 3 ? 5 : 7);
  switch (kind(rng)) {
    case 0: return nullptr;
    case 1: return std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    // The range goes well past 32 bits on both sides, so fields of type int meet values that are
    // too small and too large as well as ones that fit.
    case 2: return std::uniform_int_distribution<std::int64_t>(-5'000'000'000, 5'000'000'000)(rng);
    // Covers the full unsigned range, about half of which doesn't fit a signed 64-bit integer.
    case 3: return std::uniform_int_distribution<std::uint64_t>()(rng);
    case 4: return std::uniform_real_distribution<double>(-1e4, 1e4)(rng);
    // Key names double as string values, giving valid UTF-8 that often lands where a number, array
    // or object is expected.
    case 5: return std::string(kKeys[rng() % std::size(kKeys)]);
    case 6: {
      Json array = Json::array();
      const int n = static_cast<int>(rng() % 4);
      for (int i = 0; i < n; ++i) array.push_back(randomValue(rng, depth + 1));
      return array;
    }
    default: {
      Json obj = Json::object();
      const int n = static_cast<int>(rng() % 6);
      for (int i = 0; i < n; ++i) {
        // Keys are drawn with repetition and a repeated key overwrites the earlier member, so the
        // object can end up with fewer than n members.
        obj[kKeys[rng() % std::size(kKeys)]] = randomValue(rng, depth + 1);
      }
      return obj;
    }
  }
}

TEST(DecodeErrors, AnyJsonValueDecodesOrFailsWithDecodeError) {
  const unsigned seed = 20260307;
  // One generator serves all rounds, so a given round depends on every draw before it and can't be
  // replayed by itself. Adding a key or a kind changes all later values. The standard doesn't fix
  // the distributions' algorithms, so another standard library may produce other values from the
  // same seed.
  std::mt19937 rng(seed);
  for (int round = 0; round < 3000; ++round) {
    const Json value = randomValue(rng, 0);
    // Every value goes to every decoder, whatever its shape, so a decoder also meets arrays,
    // scalars and null at the top level. Decoding without an error is a valid outcome too.
    for (const auto& record : kRecords) {
      try {
        record.decode(value);
      } catch (const DecodeError&) {
        // the expected failure
      } catch (const std::exception& e) {
        ADD_FAILURE() << "seed " << seed << " round " << round << " " << record.name << " "
                      << value.dump() << ": " << e.what();
        // Stops at the first unexpected exception, since the message already holds the value
        // needed to reproduce it and further rounds could repeat the same failure many times.
        return;
      }
    }
  }
}

}  // namespace
}  // namespace boxvane
