// One rule per orientation, kept in insertion order, and what counts as a
// restriction.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/orientation_rule.h"

namespace boxvane {
namespace {

// Gives the insertion order as one string, such as "BEACDF", so a wrong order shows whole in a
// failure.
std::string orderOf(const OrientationRules& rules) {
  std::string order;
  for (const auto& rule : rules.inOrder()) order += memberName(rule.id);
  return order;
}

// The lookup by id and the written order must agree.
void expectConsistent(const OrientationRules& rules) {
  // This catches a lookup that still points at an old position or an old copy after a rule was
  // replaced.
  for (const auto& rule : rules.inOrder()) EXPECT_EQ(rules.rule(rule.id), rule);
}

TEST(OrientationRule, RestrictedWhenAnyFieldDiffersFromTheDefault) {
  // Each row changes one field of a default rule. The id only says which orientation the rule is
  // for, so changing it restricts nothing. Even a limit of 10000000 counts as a restriction,
  // because it differs from the default.
  const struct {
    const char* name;
    std::function<void(OrientationRule&)> change;
    bool restricted;
  } cases[] = {
      {"default", [](OrientationRule&) {}, false},
      {"other id", [](OrientationRule& r) { r.id = OrientationId::F; }, false},
      {"not allowed", [](OrientationRule& r) { r.allow = false; }, true},
      {"support 99", [](OrientationRule& r) { r.supportStackClass = 99; }, true},
      {"deep 10", [](OrientationRule& r) { r.maxPlaceDeep = 10; }, true},
      {"horz 10000000", [](OrientationRule& r) { r.maxPlaceHorz = 10'000'000; }, true},
      {"vert 1", [](OrientationRule& r) { r.maxPlaceVert = 1; }, true},
      {"bottom required", [](OrientationRule& r) { r.bottom = FaceMark::required; }, true},
      {"top forbidden", [](OrientationRule& r) { r.top = FaceMark::forbidden; }, true},
      {"head required", [](OrientationRule& r) { r.head = FaceMark::required; }, true},
      {"tail forbidden", [](OrientationRule& r) { r.tail = FaceMark::forbidden; }, true},
  };
  for (const auto& c : cases) {
    OrientationRule rule;
    c.change(rule);
    EXPECT_EQ(rule.isRestricted(), c.restricted) << c.name;
    // fromList fills in the other five orientations with open rules, so the answer for the set
    // depends on this one rule alone.
    const auto rules = OrientationRules::fromList({rule});
    EXPECT_EQ(rules.anyRestricted(), c.restricted) << c.name;
  }
}

TEST(OrientationRules, DefaultSetIsSixOpenRulesAToF) {
  const OrientationRules rules;
  EXPECT_EQ(orderOf(rules), "ABCDEF");
  EXPECT_FALSE(rules.anyRestricted());
  EXPECT_TRUE(rules.anyAllowed());
  expectConsistent(rules);
  // An empty list restricts nothing: all the rules are filled in, in the order A to F.
  EXPECT_EQ(OrientationRules::fromList({}), rules);
}

TEST(OrientationRules, LaterRuleReplacesInPlaceAndMissingAreAppended) {
  // b1 limits maxPlaceVert and b2 leaves it at the default, so a merge of the two would keep the 3
  // and fail the comparison with b2.
  OrientationRule b1{.id = OrientationId::B, .maxPlaceVert = 3};
  OrientationRule e{.id = OrientationId::E, .allow = false};
  OrientationRule b2{.id = OrientationId::B, .supportStackClass = 7};
  const auto rules = OrientationRules::fromList({b1, e, b2});
  // B keeps the place of its first mention although b2 comes last, E follows, and the unmentioned
  // A, C, D and F are added in alphabetical order.
  EXPECT_EQ(orderOf(rules), "BEACDF");
  EXPECT_EQ(rules.rule(OrientationId::B), b2);  // whole rule replaced, not merged
  EXPECT_FALSE(rules.rule(OrientationId::E).allow);
  expectConsistent(rules);
}

TEST(OrientationRules, PresetsReplaceTheWholeSet) {
  EXPECT_EQ(rulesForPreset(RulePreset::all), OrientationRules());

  const auto upright = rulesForPreset(RulePreset::upright);
  EXPECT_EQ(orderOf(upright), "ABCDEF");
  // The preset forbids the orientations that are not upright but keeps their rules, so the set
  // still has all six and their stack class stays at the default.
  for (const auto& rule : upright.inOrder()) {
    EXPECT_EQ(rule.allow, isUpright(rule.id)) << memberName(rule.id);
    EXPECT_EQ(rule.supportStackClass, kDefaultStackClass);
  }

  // Stacking is ruled out by a support class of 0 alone; every orientation stays allowed and the
  // vertical limit stays open.
  const auto noStack = rulesForPreset(RulePreset::noStack);
  for (const auto& rule : noStack.inOrder()) {
    EXPECT_TRUE(rule.allow);
    EXPECT_EQ(rule.supportStackClass, 0);
    EXPECT_EQ(rule.maxPlaceVert, kNoLimit);
  }
}

TEST(OrientationRules, NoneAllowedWhenEveryRuleForbids) {
  // The list has to name every orientation. Any left out would be filled in with an open rule, and
  // anyAllowed would be true.
  std::vector<OrientationRule> list;
  for (const auto& o : kOrientations) list.push_back({.id = o.member, .allow = false});
  EXPECT_FALSE(OrientationRules::fromList(list).anyAllowed());
}

TEST(OrientationRulesJson, DecodesInOrderAndWritesInMapOrder) {
  const auto rules = orientationRulesFromJson(Json::parse(R"([{"id": "C", "allow": false}])"));
  // C comes first because the text names it; the five missing rules follow in their usual order.
  EXPECT_EQ(orderOf(rules), "CABDEF");
  EXPECT_FALSE(rules.rule(OrientationId::C).allow);
  EXPECT_TRUE(rules.rule(OrientationId::C).isRestricted());

  const Json written = toJson(rules);
  // The filled-in rules are written too, not just the one that was read. The array then carries
  // the full order, and reading it back gives an equal set.
  ASSERT_EQ(written.size(), 6u);
  std::string order;
  for (const auto& r : written) order += r["id"].get<std::string>();
  EXPECT_EQ(order, "CABDEF");
  EXPECT_EQ(orientationRulesFromJson(written), rules);
}

TEST(OrientationRulesJson, UnknownOrMissingIdStandsForA) {
  // The second entry has an unknown id, no id, or a lower-case one. Each is read as A, which the
  // first entry already holds, so it lands on that rule.
  const char* const cases[] = {R"([{"id": "A", "maxPlaceVert": 3}, {"id": "X", "allow": false}])",
                               R"([{"id": "A", "maxPlaceVert": 3}, {"allow": false}])",
                               R"([{"id": "A", "maxPlaceVert": 3}, {"id": "a", "allow": false}])"};
  for (const char* text : cases) {
    const auto rules = orientationRulesFromJson(Json::parse(text));
    EXPECT_EQ(orderOf(rules), "ABCDEF") << text;
    // The limit of 3 from the first entry is gone: the fallback to A replaces the whole rule, like
    // any repeated id.
    EXPECT_EQ(rules.rule(OrientationId::A), (OrientationRule{.allow = false})) << text;
  }
}

TEST(OrientationRuleJson, FaceCodesReadByCodeAndUnknownAsAny) {
  // 1 and 2 are the codes with a meaning here. 7 and -1 lie on either side of them and fall back
  // to any without an error.
  const auto rule = orientationRuleFromJson(
      Json::parse(R"({"id": "D", "bottom": 1, "top": 2, "head": 7, "tail": -1})"));
  EXPECT_EQ(rule.id, OrientationId::D);
  EXPECT_EQ(rule.bottom, FaceMark::required);
  EXPECT_EQ(rule.top, FaceMark::forbidden);
  EXPECT_EQ(rule.head, FaceMark::any);
  EXPECT_EQ(rule.tail, FaceMark::any);
  const Json written = toJson(rule);
  // Marks go out as numbers, not names, matching what the reader takes.
  EXPECT_EQ(written["bottom"], 1);
  EXPECT_EQ(written["top"], 2);
  // The comparison is with the decoded rule, not the first text: head 7 had already become any
  // when it was read.
  EXPECT_EQ(orientationRuleFromJson(written), rule);
}

}  // namespace
}  // namespace boxvane
