// A plan file read back: what the export wrote opens as the same plan; a
// file that is not a plan, or a plan no load can be, is refused with its
// fault named, and no damage to a file makes the reader fail otherwise.

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "export/plan_file.h"
#include "export/plan_file_reader.h"
#include "storage/utf8.h"
#include "tests/export/fixtures.h"
#include "tests/storage/test_folder.h"

namespace boxvane::exports {
namespace {

using testing::Box;
using testing::load;
using testing::plan;

// The refusal cases below change this plan by index, so its shape matters: containers[0] has two
// placed boxes, and containers[1] has one unplaced entry with 4 of 30 left over. The second box
// starts at x = 600, right where the first one ends.
PackingPlan samplePlan() {
  ContainerLoad first = load("40HQ 高柜", {Box{"box_a", "纸箱 A", 600, 400, 400, 18.5},
                                           Box{"box_b", "木箱", 1200, 800, 900, 240, OrientationId::C,
                                               600, 0, 0}});
  // Reuses the container and boxes of the first load, so the two differ only in the cargo left
  // out.
  ContainerLoad second(first.container(), first.placed(),
                       {UnplacedEntry("box_b", "木箱", 30, 4, std::string(kReasonNoRoom))});
  return plan({first, second});
}

// Makes the round trip twice, once from text in memory and once through a file whose name is not
// ASCII, which also exercises the path conversion.
TEST(PlanFileReader, AWrittenPlanOpensAsTheSamePlan) {
  const PackingPlan written = samplePlan();
  const PlanReading reading = planFromFileText(planFileText(written));
  // An assertion that ends the test, because the next line dereferences the plan.
  ASSERT_TRUE(reading.plan) << reading.problem;
  EXPECT_EQ(*reading.plan, written);

  boxvane::testing::TempDir dir;
  const auto path = dir.path() / storage::pathFromUtf8("装柜方案_20260307_091505.json");
  boxvane::testing::writeWholeFile(path, planFileText(written));
  const PlanReading fromFile = readPlanFile(storage::utf8FromPath(path));
  ASSERT_TRUE(fromFile.plan) << fromFile.problem;
  EXPECT_EQ(*fromFile.plan, written);
  // Reading it again writes nothing: the file is as the export left it.
  EXPECT_EQ(boxvane::testing::readWholeFile(path), planFileText(written));
}

// An empty container list is valid, whereas a missing one is refused, as the "{}" case further
// down shows.
TEST(PlanFileReader, APlanWithoutContainersIsAPlan) {
  const PlanReading reading = planFromFileText(planFileText(plan({})));
  ASSERT_TRUE(reading.plan) << reading.problem;
  EXPECT_TRUE(reading.plan->containers().empty());
}

// Changes the parsed form and writes it out again, so the text stays valid JSON and the reader has
// to find the fault in the content, not in the syntax.
std::string mutated(const std::function<void(Json&)>& change) {
  Json j = toJson(samplePlan());
  change(j);
  return j.dump(2);
}

// Returns a reference into `j`, so assigning through it changes the document that mutated() writes
// out.
Json& firstBox(Json& j) { return j["containers"][0]["placed"][0]; }

TEST(PlanFileReader, FilesThatAreNoPlanAreRefusedWithTheirFaultNamed) {
  const std::string whole = planFileText(samplePlan());
  // `problem` need only be part of the reported text. The sizes are chosen against the fixture's
  // container of 12032 × 2352 × 2698 mm: a box 400 high at z = 2400 reaches 2800, above the roof,
  // and one 1200 long at x = 11000 reaches 12200, past the door. A remainder of 31 exceeds the 30
  // requested by one.
  const struct {
    const char* name;
    std::string text;
    const char* problem;
  } cases[] = {
      {"empty", "", "文件内容不是有效的 JSON"},
      {"text", "装柜方案", "文件内容不是有效的 JSON"},
      {"cut short", whole.substr(0, whole.size() / 2), "文件内容不是有效的 JSON"},
      {"a number", "42", "这不是装柜方案文件"},
      {"an array of loads", "[{\"container\":{}}]", "这不是装柜方案文件"},
      {"an empty object", "{}", "这不是装柜方案文件：缺少柜子列表（containers）"},
      {"containers not a list", mutated([](Json& j) { j["containers"] = "40HQ"; }),
       "缺少柜子列表"},
      {"a job file", R"({"format":"boxvane-job","version":1,"job":{}})",
       "这是装柜任务文件，请用「打开任务…」打开"},
      {"the command line's job", R"({"candidates":[],"items":[],"options":{}})",
       "这不是装柜方案文件"},
      {"a load that is no object", mutated([](Json& j) { j["containers"][1] = 7; }),
       "containers[1] 应为对象"},
      {"a load without its container",
       mutated([](Json& j) { j["containers"][0].erase("container"); }),
       "containers[0].container 缺失"},
      {"a size as text", mutated([](Json& j) { firstBox(j)["dx"] = "600"; }),
       "containers[0].placed[0].dx 应为数字"},
      {"a sequence with a fraction", mutated([](Json& j) { firstBox(j)["sequence"] = 1.5; }),
       "containers[0].placed[0].sequence 应为整数"},
      {"computeMs as text", mutated([](Json& j) { j["computeMs"] = "12"; }), "computeMs 应为整数"},
      {"a negative compute time", mutated([](Json& j) { j["computeMs"] = -1; }),
       "计算用时（computeMs）不能为负数"},
      {"a container of no length",
       mutated([](Json& j) { j["containers"][1]["container"]["innerLengthMm"] = 0.0; }),
       "第 2 柜「40HQ 高柜」的内长 必须大于 0"},
      {"a negative payload",
       mutated([](Json& j) { j["containers"][0]["container"]["maxPayloadKg"] = -1.0; }),
       "最大载重 不能为负数"},
      {"a box of no height", mutated([](Json& j) { firstBox(j)["dz"] = 0.0; }),
       "第 1 柜「40HQ 高柜」第 1 件货物「纸箱 A」的尺寸必须大于 0"},
      {"a box through the roof", mutated([](Json& j) { firstBox(j)["z"] = 2400.0; }),
       "第 1 件货物「纸箱 A」超出柜内空间"},
      {"a box behind the far end", mutated([](Json& j) { firstBox(j)["x"] = -10.0; }),
       "超出柜内空间"},
      {"a box past the door",
       mutated([](Json& j) { j["containers"][0]["placed"][1]["x"] = 11000.0; }),
       "第 2 件货物「木箱」超出柜内空间"},
      {"a negative weight", mutated([](Json& j) { firstBox(j)["weightKg"] = -18.0; }),
       "的重量不能为负数"},
      {"more left over than asked for",
       mutated([](Json& j) { j["containers"][1]["unplaced"][0]["remainder"] = 31; }),
       "第 2 柜「40HQ 高柜」未装货物「木箱」的未装数量大于需求数量"},
      {"a negative count",
       mutated([](Json& j) { j["containers"][1]["unplaced"][0]["requested"] = -3; }),
       "的数量不能为负数"},
      {"a position beyond any double",
       [&] {
         // A double cannot hold 1e400, so the value cannot be set through the Json object. A
         // marker number is written first and then replaced in the text.
         std::string text = mutated([](Json& j) { firstBox(j)["y"] = 123.0; });
         // The 5 is the length of "123.0". The marker must be a number that appears nowhere
         // earlier in the text, or another field would be changed.
         text.replace(text.find("123.0"), 5, "1e400");
         return text;
       }(),
       "containers[0].placed[0].y 数值超出范围"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanReading reading = planFromFileText(c.text);
    EXPECT_FALSE(reading.plan);
    // On failure the full reported problem is printed, so a changed wording can be told from a
    // wrong refusal.
    EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
  }
}

TEST(PlanFileReader, FilesThatCannotBeReadAreNamedSo) {
  boxvane::testing::TempDir dir;
  EXPECT_EQ(readPlanFile(storage::utf8FromPath(dir.path() / "gone.json")).problem, "找不到文件");
  EXPECT_EQ(readPlanFile(dir.str()).problem, "这是一个文件夹，不是文件");
  const auto binary = dir.path() / "plan.xlsx";
  // The length is given because the data contains a zero byte, at which a plain C string would
  // end. The bytes FF and FE never occur in UTF-8, which is what the expected problem rests on.
  boxvane::testing::writeWholeFile(binary, std::string("PK\x03\x04\xff\xfe\x00\x01", 8));
  EXPECT_EQ(readPlanFile(storage::utf8FromPath(binary)).problem, "文件不是 UTF-8 文本");
}

// Any damage gives a plan or a refusal with a reason, never a failure of
// the reader itself: every cut of the file, and seeded byte changes.
TEST(PlanFileReader, DamagedFilesNeverFailTheReader) {
  const std::string whole = planFileText(samplePlan());
  // Takes prefixes of 0, 7, 14 and so on bytes, starting with the empty text. A cut may fall
  // inside a multi-byte character, so broken UTF-8 is tried as well.
  for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
    const PlanReading reading = planFromFileText(whole.substr(0, cut));
    EXPECT_TRUE(reading.plan || !reading.problem.empty()) << "cut at " << cut;
  }
  const unsigned seed = 18017;
  // The standard fixes the output of mt19937 for a given seed, so a failure can be repeated. The
  // generator runs on across the rounds: to repeat round 50, the rounds before it have to run too.
  std::mt19937 random(seed);
  // Mostly characters with a meaning in JSON, so that a change tends to hit structure, strings or
  // numbers instead of just altering a letter in a name.
  const char replacements[] = {'-', '9', 'e', '"', '{', ']', ',', '.', ' ', '0', 'x', '\\'};
  for (int round = 0; round < 400; ++round) {
    std::string text = whole;
    // One to four changes. Two may hit the same place, or a byte may be replaced by itself, so a
    // text can come out undamaged; that is why a plan is accepted as well as a refusal.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // sizeof gives the number of entries here because each one is a single char.
      text[random() % text.size()] = replacements[random() % sizeof(replacements)];
    }
    const PlanReading reading = planFromFileText(text);
    EXPECT_TRUE(reading.plan || !reading.problem.empty()) << "seed " << seed << " round " << round;
    if (reading.plan) {
      // What is taken is a plan the views can show: boxes inside their containers.
      for (const ContainerLoad& l : reading.plan->containers()) {
        // A positive volume rules out a container with a side of zero.
        EXPECT_GT(l.container().innerVolumeMm3(), 0) << "round " << round;
        for (const PlacedBox& b : l.placed()) {
          // Checks the far end along the length only, with half a millimetre of slack.
          EXPECT_LE(b.x() + b.dx(), l.container().innerLengthMm() + 0.5) << "round " << round;
        }
      }
    }
  }
}

}  // namespace
}  // namespace boxvane::exports
