// The job file: what a save writes opens as the same job and cargo types,
// and a file that is not one, or not whole, is refused with its fault named.

#include <functional>

#include <gtest/gtest.h>

#include "storage/job_document_file.h"
#include "storage/utf8.h"
#include "tests/storage/test_folder.h"

namespace boxvane::storage {
namespace {

// The length argument feeds both lengths: 600 gives a real length of 600 and a load length of 610.
// The other values stay inside the limits that the refusal cases break one at a time, such as net
// 16 under gross 18.25. A value outside them would stop the unchanged sample from opening, and the
// mutated cases would then fail for the wrong reason.
BoxType box(const std::string& id, const std::string& name, double lengthMm) {
  BoxType::Fields f;
  f.id = id;
  f.name = name;
  f.description = "易碎，勿倒置";
  f.realLengthMm = lengthMm;
  f.realWidthMm = 400;
  f.realHeightMm = 300.5;
  f.loadLengthMm = lengthMm + 10;
  f.grossWeightKg = 18.25;
  f.netWeightKg = 16;
  f.price = 42;
  f.stackClass = 60;
  // The top bit is set, so the value is above 2147483647, the largest signed 32-bit integer.
  f.colorValue = 0xFF43A047;
  f.rules = rulesForPreset(RulePreset::upright);
  f.lengthUnit = LengthUnit::mm;
  // A writer that kept only milliseconds would bring 123456 back as 123000.
  f.updatedAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 123456};
  return BoxType(f);
}

ContainerSpec container(const std::string& id, const std::string& name) {
  ContainerSpec::Fields f;
  f.id = id;
  f.name = name;
  f.innerLengthMm = 7200;
  f.innerWidthMm = 2300;
  f.innerHeightMm = 2500;
  f.doorWidthMm = 2200;
  f.maxPayloadKg = 12000;
  f.tareWeightKg = 3100;
  f.freightCost = 5400;
  f.type = ContainerType::truck;
  f.note = "冷藏";
  return ContainerSpec(f);
}

// The valid document that the round trip and the refusal cases share. The quotes in the second
// cargo name need escaping in JSON, and the ratio and priority maps each leave one cargo type out,
// so partial maps must be accepted too.
JobDocument sampleDocument() {
  JobDocument d;
  d.cargo = {box("box_1", "纸箱 A", 600), box("box_2", "木箱 \"B\"", 1200)};
  d.containers = {container("ctn_7", "9.6 米厢车")};
  d.job.mode = PackingMode::multiCargo;
  // 9999999 is the largest quantity accepted; 10000000 is refused below. The priority of 999 sits
  // on its own limit in the same way.
  d.job.quantities = {{"box_1", 120}, {"box_2", 9999999}};
  d.job.volumeRatios = {{"box_2", 3}};
  d.job.priorities = {{"box_1", 999}};
  // One candidate is carried in the document and the other is not. The second is accepted because
  // it is a built-in container, while the unknown id ctn_9 is refused below.
  d.job.candidateIds = {"ctn_7", "iso_40hq"};
  // Differs from the current quantity of box_1, 5 against 120, so mixing up the two maps would
  // show.
  d.job.savedQuantities = std::map<std::string, int>{{"box_1", 5}};
  return d;
}

// Goes through the text alone first and then through a file, so a failure tells whether the format
// or the file access is at fault.
TEST(JobDocumentFile, ASavedJobOpensAsTheSameJobAndTypes) {
  const JobDocument saved = sampleDocument();
  const JobDocumentReading text = jobDocumentFromText(jobDocumentText(saved));
  // Stops here when there is no document, because the next line dereferences the optional.
  ASSERT_TRUE(text.document) << text.problem;
  EXPECT_EQ(*text.document, saved);

  // Through a real file with a Chinese name, written like the data folder's.
  boxvane::testing::TempDir dir;
  // The file functions take paths as UTF-8 strings, so the name is converted to a native path for
  // joining and back again for the call.
  const std::string path = utf8FromPath(dir.path() / pathFromUtf8("装柜 任务.json"));
  const WriteResult written = writeJobDocument(path, saved);
  ASSERT_TRUE(written.ok) << written.message;
  const JobDocumentReading read = readJobDocument(path);
  ASSERT_TRUE(read.document) << read.problem;
  EXPECT_EQ(*read.document, saved);

  // Saving again replaces the file whole and leaves no temporary file.
  JobDocument changed = saved;
  changed.job.quantities["box_1"] = 7;
  ASSERT_TRUE(writeJobDocument(path, changed).ok);
  EXPECT_EQ(readJobDocument(path).document->job.quantities.at("box_1"), 7);
  // The folder starts empty, so exactly one entry means that both saves used the same name and
  // nothing else stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Compares raw text, which ties down the key order, the two-space indent and the version number
// together. Parsing first would hide a change of layout.
TEST(JobDocumentFile, TheFileSaysWhatItIsFirst) {
  const std::string text = jobDocumentText(sampleDocument());
  EXPECT_TRUE(text.starts_with("{\n  \"format\": \"boxvane-job\",\n  \"version\": 1,\n  \"job\": {"))
      << text.substr(0, 80);
}

// Each call starts from a fresh sample, so changes never add up between cases. The dump is
// compact, without a space after the colon, and the out-of-range price case relies on that when it
// searches for the price key and its digit.
std::string mutated(const std::function<void(Json&)>& change) {
  Json j = toJson(sampleDocument());
  change(j);
  return j.dump();
}

TEST(JobDocumentFile, BadFilesAreRefusedWithTheirFaultNamed) {
  // Some changes cause a second fault, and the expected text then fixes which is reported.
  // Renaming cargo[1] to box_1 also orphans the quantities of box_2, yet the duplicate id must be
  // named. The price of 1e999 is put in as text: the key, quotes and colon take 8 characters, so
  // find plus 8 is the digit that gets replaced. Both calls there yield the same text, which keeps
  // the offset valid. The load length of 100001 mm is just 1 mm over 100 m.
  const struct {
    const char* name;
    std::string text;
    const char* problem;  // a part of the refusal
  } cases[] = {
      {"empty", "", "不是有效的 JSON"},
      {"not JSON", "装柜任务", "不是有效的 JSON"},
      {"cut short", jobDocumentText(sampleDocument()).substr(0, 200), "不是有效的 JSON"},
      {"an array", "[1, 2]", "这不是装柜任务文件"},
      {"an empty object", "{}", "这不是装柜任务文件"},
      {"another format", mutated([](Json& j) { j["format"] = "boxvane-plan"; }),
       "这不是装柜任务文件"},
      {"a plan file",
       R"({"name":"装柜方案","createdAt":"2026-03-07T09:15:05.000","computeMs":3,"containers":[]})",
       "这是装柜方案文件，请用「打开方案…」打开"},
      {"no version", mutated([](Json& j) { j.erase("version"); }), "缺少版本号"},
      {"version as text", mutated([](Json& j) { j["version"] = "1"; }), "版本号（version）无效"},
      {"version 0", mutated([](Json& j) { j["version"] = 0; }), "版本号（version）无效"},
      {"a newer version", mutated([](Json& j) { j["version"] = 2; }),
       "任务文件的版本为 2，比本程序能打开的版本 1 新"},
      {"no job", mutated([](Json& j) { j.erase("job"); }), "job 缺失"},
      {"job not an object", mutated([](Json& j) { j["job"] = 3; }), "job 应为对象"},
      {"cargo not a list", mutated([](Json& j) { j["cargo"] = "纸箱"; }), "cargo 应为列表"},
      {"a length as text", mutated([](Json& j) { j["cargo"][1]["realLengthMm"] = "abc"; }),
       "cargo[1].realLengthMm 应为数字"},
      {"a cargo type without id", mutated([](Json& j) { j["cargo"][0].erase("id"); }),
       "cargo[0].id 缺失"},
      {"a cargo type twice", mutated([](Json& j) { j["cargo"][1]["id"] = "box_1"; }),
       "cargo[1].id 重复出现"},
      {"a container twice",
       mutated([](Json& j) { j["containers"].push_back(j["containers"][0]); }),
       "containers[1].id 重复出现"},
      {"a negative quantity", mutated([](Json& j) { j["job"]["quantities"]["box_1"] = -5; }),
       "job.quantities.box_1 不能为负数"},
      {"a quantity with a fraction",
       mutated([](Json& j) { j["job"]["quantities"]["box_1"] = 2.5; }),
       "quantities.box_1 应为整数"},
      {"a quantity beyond the field",
       mutated([](Json& j) { j["job"]["quantities"]["box_1"] = 10000000; }),
       "job.quantities.box_1 不能大于 9999999"},
      {"a priority above 999", mutated([](Json& j) { j["job"]["priorities"]["box_1"] = 1000; }),
       "job.priorities.box_1 不能大于 999"},
      {"a quantity for cargo not carried",
       mutated([](Json& j) { j["job"]["quantities"]["box_9"] = 4; }),
       "job.quantities.box_9 所指的货物不在文件中"},
      {"a candidate neither carried nor built in",
       mutated([](Json& j) { j["job"]["candidateIds"].push_back("ctn_9"); }),
       "所指的柜型既不在文件中，也不是内置柜型"},
      {"an unknown mode", mutated([](Json& j) { j["job"]["mode"] = "fastest"; }),
       "job.mode 是未知的装柜方式"},
      {"a number beyond any double",
       mutated([](Json& j) { j["cargo"][0]["price"] = 1; }).replace(
           mutated([](Json& j) { j["cargo"][0]["price"] = 1; }).find("\"price\":1") + 8, 1,
           "1e999"),
       "数值超出范围"},
      {"a zero length", mutated([](Json& j) { j["cargo"][0]["realLengthMm"] = 0.0; }),
       "货物「纸箱 A」（cargo[0]）的长度 必须大于 0"},
      {"a negative weight", mutated([](Json& j) { j["cargo"][1]["grossWeightKg"] = -5.0; }),
       "货物「木箱 \"B\"」（cargo[1]）的毛重 不能为负数"},
      {"net over gross", mutated([](Json& j) { j["cargo"][0]["netWeightKg"] = 99.0; }),
       "净重 不能大于毛重"},
      {"a box longer than 100 m",
       mutated([](Json& j) { j["cargo"][0]["loadLengthMm"] = 100001.0; }), "装载长度 超过 100 m"},
      {"a container without inside",
       mutated([](Json& j) { j["containers"][0]["innerHeightMm"] = 0.0; }),
       "柜型「9.6 米厢车」（containers[0]）的内高 必须大于 0"},
      {"a negative freight", mutated([](Json& j) { j["containers"][0]["freightCost"] = -1.0; }),
       "单柜运费 不能为负数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const JobDocumentReading reading = jobDocumentFromText(c.text);
    // A refusal must give no document at all, not a partly read one beside a problem text.
    EXPECT_FALSE(reading.document);
    // Looks for a part of the message, so the wording around it may change without breaking the
    // case.
    EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
  }
}

// These faults lie before any JSON is looked at, and each has its own exact message, so the
// comparison is for equality rather than for a part.
TEST(JobDocumentFile, FilesThatCannotBeReadAreNamedSo) {
  boxvane::testing::TempDir dir;
  const std::string missing = utf8FromPath(dir.path() / "none.json");
  EXPECT_EQ(readJobDocument(missing).problem, "找不到文件");
  EXPECT_EQ(readJobDocument(dir.str()).problem, "这是一个文件夹，不是文件");
  const auto latin1 = dir.path() / "latin1.json";
  // The byte E9 opens a three-byte sequence in UTF-8, but a quote follows it, so the text is
  // invalid. The rest has the shape of a JSON object, which leaves the encoding as the fault to
  // name.
  boxvane::testing::writeWholeFile(latin1, "{\"format\":\"boxvane-job\xE9\"}");
  EXPECT_EQ(readJobDocument(utf8FromPath(latin1)).problem, "文件不是 UTF-8 文本");
}

TEST(JobDocumentFile, AFailedSaveSaysWhy) {
  boxvane::testing::TempDir dir;
  // The parent folder does not exist, and saving must report that rather than create it.
  const WriteResult nowhere =
      writeJobDocument(utf8FromPath(dir.path() / "no such folder" / "a.json"), sampleDocument());
  EXPECT_FALSE(nowhere.ok);
  EXPECT_TRUE(nowhere.message.starts_with("写入失败：")) << nowhere.message;
  // An empty path also comes back as a failed result, not as an exception.
  EXPECT_FALSE(writeJobDocument("", sampleDocument()).ok);
}

}  // namespace
}  // namespace boxvane::storage
