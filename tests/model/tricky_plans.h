/*
 * Builds test plans from the bottom up: lists of awkward texts and numbers are spread over the
 * boxes and unplaced entries of a load, and loads are wrapped into plans with a fixed time and
 * duration. Two functions at the end give the finished sets. They stay apart because the library's
 * dump, by default, throws on text that is not valid UTF-8, so the second set needs different
 * expectations. Everything is made anew from constants on each call, so tests share no state and
 * see the same values.
 */
#pragma once
// Plans whose texts and figures are hard to write as JSON: quotes,
// backslashes, every control character, CJK, emoji, text that is not valid
// UTF-8, odd numbers; empty plans and loads with only unplaced cargo. For
// the tests that hold the streamed writers to the library's dump.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/packing_plan.h"

namespace boxvane::testing {

// The string starts with a NUL, so it must be handled by its length and not as a C string. 0x7f is
// added as the neighbour case: a control character that JSON does not require to be escaped.
inline std::string everyControlCharacter() {
  std::string text;
  for (int c = 0; c < 0x20; ++c) text.push_back(static_cast<char>(c));
  text.push_back('\x7f');
  return text;
}

// Valid UTF-8, each hard in its own way.
inline std::vector<std::string> validTrickyTexts() {
  // The length of 10 is needed for the text with a NUL inside; without it the string would end
  // after "nul".
  return {"",
          "plain",
          "引号\"内\"\"",
          "back\\slash\\\\",
          "\\\"",
          everyControlCharacter(),
          std::string("nul\0inside", 10),
          "\b\f\n\r\t/",
          "标准纸箱 60×40×40（易碎）",
          "emoji 📦🚚 and U+10FFFF \xF4\x8F\xBF\xBF",
          "é ß € \u2028\u2029 \uFEFF"};
}

// Not valid UTF-8: cut short, overlong, surrogate, past U+10FFFF, stray bytes.
inline std::vector<std::string> invalidTrickyTexts() {
  // The last text cuts a character short right before a quote, a backslash and a control
  // character, so bad bytes and escapes meet.
  return {"\xFF\xFE bad", "cut \xE4\xB8", "overlong \xC0\xAF", "surrogate \xED\xA0\x80",
          "too high \xF4\x90\x80\x80", "stray \x80 and \xBF", "箱\xE4\xB8\"\\\x01"};
}

// JSON has no form for NaN and infinity, and the library writes both as null. NaN is also unequal
// to itself, so compare the texts written from these values, not the values.
inline std::vector<double> trickyNumbers() {
  return {0.0,  -0.0,   600.0, 0.1,     1.0 / 3.0, 1e21,  1e-7, -12345.678, 2.5e-308,
          1e308, 123456789012345678.0, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity()};
}

inline ContainerSpec trickyContainer(const std::string& name) {
  ContainerSpec::Fields f;
  f.id = "ctn_1";
  f.name = name;
  f.innerLengthMm = 12032;
  f.innerWidthMm = 2352.5;
  f.innerHeightMm = 2698;
  f.note = "备注\n第二行";
  return ContainerSpec(std::move(f));
}

// One load with a box per text and per number, and unplaced entries.
inline ContainerLoad trickyLoad(const std::vector<std::string>& texts) {
  std::vector<PlacedBox> placed;
  const std::vector<double> numbers = trickyNumbers();
  // The cast relies on the six orientations being numbered 0 to 5.
  const auto orientationAt = [](std::size_t i) { return static_cast<OrientationId>(i % 6); };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The weight is taken three numbers further on than x, wrapping at the end of the list: box 0
    // has x 0.0 and weight 0.1. The colours alternate between all bits set and none, and the
    // indexes sit at the limits of int.
    placed.emplace_back(PlacedBox::Fields{.boxId = "box_" + std::to_string(i) + texts[i],
                                          .boxName = texts[i],
                                          .x = numbers[i % numbers.size()],
                                          .y = 100.0 * static_cast<double>(i),
                                          .dx = 600,
                                          .dy = 400.25,
                                          .dz = 0.5,
                                          .orientation = orientationAt(i),
                                          .colorValue = i % 2 == 0 ? 0xFFFFFFFFu : 0u,
                                          .weightKg = numbers[(i + 3) % numbers.size()],
                                          .sequence = static_cast<int>(i) + 1,
                                          .stackLevel = -1,
                                          .deepIndex = std::numeric_limits<int>::max(),
                                          .horzIndex = std::numeric_limits<int>::min()});
  }
  // This loop does not depend on the texts, so even a load made from one text or none carries
  // every number.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    placed.emplace_back(PlacedBox::Fields{.boxId = "n", .boxName = "数",
                                          .x = numbers[i], .y = -numbers[i], .z = numbers[i],
                                          .dx = numbers[i], .dy = 1, .dz = 1,
                                          .weightKg = numbers[i]});
  }
  std::vector<UnplacedEntry> unplaced;
  // The reason is the next text in the list, and the last entry wraps to the first. The remainders
  // are zero or negative, as entry 2 with 14 requested and -2 left, to exercise the sign. With no
  // texts the loop does not run, so the modulo never sees zero.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    unplaced.emplace_back("box_" + std::to_string(i), texts[i], static_cast<int>(i) * 7,
                          -static_cast<int>(i), texts[(i + 1) % texts.size()]);
  }
  // back() on an empty list is undefined, hence the check before it.
  return ContainerLoad(trickyContainer(texts.empty() ? "" : texts.back()), std::move(placed),
                       std::move(unplaced));
}

inline PackingPlan trickyPlan(std::string name, std::vector<ContainerLoad> loads,
                              std::vector<PackingPlan> alternatives = {}) {
  // The microseconds 006007 need their leading zeros kept when written, and the compute time is
  // too large for 32 bits.
  return PackingPlan({.name = std::move(name),
                      .createdAt = LocalDateTime::parseIso("2024-01-02T03:04:05.006007"),
                      .computeMs = 1234567890123,
                      .containers = std::move(loads),
                      .alternatives = std::move(alternatives)});
}

// Plans of valid UTF-8 only, alternatives included on some.
inline std::vector<PackingPlan> trickyPlans() {
  const std::vector<std::string> texts = validTrickyTexts();
  std::vector<PackingPlan> plans;
  // The first three plans cover empty lists: no loads at all, a load with only unplaced cargo, and
  // a load with nothing in it.
  plans.push_back(trickyPlan("", {}));
  plans.push_back(trickyPlan("只有未装", {ContainerLoad(trickyContainer("空柜"), {},
                                                         {UnplacedEntry("a", "甲\"", 3, 3,
                                                                        "空间不足")})}));
  plans.push_back(trickyPlan("空柜", {ContainerLoad(trickyContainer("x"), {}, {})}));
  // Each text also gets a plan of its own, as plan, container and box name at once, so a failure
  // points to a single text.
  for (const auto& text : texts) {
    plans.push_back(trickyPlan(text, {trickyLoad({text})}));
  }
  // The middle load has no texts, so it has boxes but no unplaced entries between two full loads.
  // One of the two alternatives has no loads.
  plans.push_back(trickyPlan("全部 \"引号\"", {trickyLoad(texts), trickyLoad({}), trickyLoad(texts)},
                             {trickyPlan("备选一", {trickyLoad(texts)}), trickyPlan("备选空", {})}));
  return plans;
}

// Plans that hold text that is not valid UTF-8 somewhere.
inline std::vector<PackingPlan> invalidUtf8Plans() {
  std::vector<PackingPlan> plans;
  for (const auto& text : invalidTrickyTexts()) {
    // The good text comes first, so a writer has already produced output when it meets the bad
    // one, which appears in a box, an unplaced entry and the container's name.
    plans.push_back(trickyPlan("名", {trickyLoad({"ok", text})}));
  }
  // Here the bad bytes are in the plan's own name, with no loads around them.
  plans.push_back(trickyPlan(invalidTrickyTexts().front(), {}));
  return plans;
}

}  // namespace boxvane::testing
