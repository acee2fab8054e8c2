/*
 * Exercises the data folder from end to end on real scratch directories: where it lies, how it
 * reads text and JSON objects, how it writes whole or streamed content, and how it copies
 * unreadable files aside. ProfileFolder supplies a folder with its fake environment, and files put
 * there directly are compared with what the folder's methods return. The rules that recur are that
 * a failed write keeps the old file, leaves no dot file behind and explains itself in the result's
 * message.
 */
#include "storage/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <filesystem>
#include <ostream>

#include "storage/utf8.h"
#include "tests/storage/test_folder.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;
using testing::FakeEnvironment;
using testing::ProfileFolder;
using testing::TempDir;

TEST(DataFolderPath, ReadOfAFreshInstallationCreatesTheFolderWithItsParents) {
  ProfileFolder p;
  ASSERT_FALSE(fs::exists(p.root.path() / "profile"));
  // The read finds no file, yet it is this call that creates the folder and its parents; the line
  // above shows that not even the profile existed before.
  EXPECT_FALSE(p.folder->readText("settings.json").has_value());
  EXPECT_TRUE(fs::is_directory(p.dataDir()));
  EXPECT_EQ(p.folder->dataFolderPath(), p.dataDir().string());
}

TEST(DataFolderPath, EmptyProfileGivesBoxvaneUnderTheCurrentDirectory) {
  ProfileFolder p;
  // Set but empty counts the same as having no profile, so the path starts at the current
  // directory.
  p.env->variables["USERPROFILE"] = "";
  const WriteResult result = p.folder->writeText("boxes.json", "{}");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.path, (p.root.path() / "cwd" / "Boxvane" / "boxes.json").string());
}

TEST(DataFolderPath, DisplayPathDoesNotCreateTheFolder) {
  ProfileFolder p;
  EXPECT_EQ(p.folder->dataFolderDisplayPath(), p.dataDir().string());
  // Asked after the call on purpose: unlike a read or a write, getting the path for display must
  // leave the disk untouched.
  EXPECT_FALSE(fs::exists(p.dataDir()));
}

TEST(DataFolderPath, NonAsciiProfileRoundTrips) {
  ProfileFolder p;
  p.env->variables["USERPROFILE"] = utf8FromPath(p.root.path() / u8"用户 资料");
  const WriteResult result = p.folder->writeText("货物.json", "{\"名\":\"纸箱\"}");
  ASSERT_TRUE(result.ok) << result.message;
  // Compared as paths built from u8 literals, so a conversion through the system's narrow code
  // page would show up as a different name.
  EXPECT_EQ(fs::path(pathFromUtf8(result.path)),
            p.root.path() / u8"用户 资料" / "Boxvane" / u8"货物.json");
  EXPECT_EQ(p.folder->readText("货物.json"), "{\"名\":\"纸箱\"}");
}

struct Utf8Case {
  const char* label;
  std::string bytes;
  bool valid;
};

TEST(Utf8, StrictValidation) {
  // The rejected rows follow the UTF-8 standard: a character must use its shortest form, must not
  // be a surrogate and must not exceed U+10FFFF. F4 90 80 80, for one, would give 0x110000, the
  // first value past that limit.
  const Utf8Case cases[] = {
      {"ascii", "{\"a\":1}", true},
      {"chinese and a 4-byte emoji", "标准纸箱 60×40×40 \xF0\x9F\x93\xA6", true},
      {"byte-order mark is a character", "\xEF\xBB\xBF{}", true},
      {"lone continuation byte", "a\x80z", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte NUL", "\xE0\x80\x80", false},
      {"surrogate half", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"truncated at the end", "ab\xE6\xA0", false},
      {"latin-1 text", "caf\xE9", false},
      {"0xFF lead", "\xFF", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.label;
  }
}

struct ReadCase {
  const char* label;
  std::string content;
  bool text;    // readText gives the content
  bool object;  // readJsonObject gives an object
};

TEST(ReadFile, TextAndObjectRules) {
  // The two rules build on each other: bytes that are not valid UTF-8 are neither text nor object,
  // while valid text need not be an object. An empty file is readable text, so it has status ok
  // although it holds no JSON.
  const ReadCase cases[] = {
      {"object", "{\"a\":1}", true, true},
      {"empty file", "", true, false},
      {"broken JSON", "{\"a\":", true, false},
      {"array", "[1,2]", true, false},
      {"string", "\"x\"", true, false},
      {"invalid UTF-8 inside an object", "{\"a\":\"\xC3\x28\"}", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProfileFolder p;
    p.put("f.json", c.content);
    EXPECT_EQ(p.folder->readText("f.json").has_value(), c.text);
    // Guards the dereference, as the invalid row has no text.
    if (c.text) {
      EXPECT_EQ(*p.folder->readText("f.json"), c.content);
    }
    EXPECT_EQ(p.folder->readJsonObject("f.json").has_value(), c.object);
    EXPECT_EQ(p.folder->readFile("f.json").status,
              c.text ? ReadStatus::ok : ReadStatus::unreadable);
  }
}

TEST(ReadFile, MissingAndDirectoryAreTold) {
  ProfileFolder p;
  EXPECT_EQ(p.folder->readFile("none.json").status, ReadStatus::missing);
  fs::create_directories(p.dataDir() / "dir.json");
  // Something that exists but cannot be read must not pass for missing, since a missing file may
  // be created while an unreadable one has to be kept.
  EXPECT_EQ(p.folder->readFile("dir.json").status, ReadStatus::unreadable);
  EXPECT_FALSE(p.folder->readText("dir.json").has_value());
}

TEST(WriteFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ProfileFolder p;
  // The old content is 5000 bytes and the new one 13, so writing over the start without cutting
  // the rest would leave a visible tail.
  p.put("boxes.json", std::string(5000, 'x'));
  const WriteResult result = p.folder->writeText("boxes.json", "{\"version\":2}");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.path, p.file("boxes.json").string());
  EXPECT_TRUE(result.message.empty());
  EXPECT_EQ(p.get("boxes.json"), "{\"version\":2}");
  EXPECT_EQ(p.filesStartingWith(".").size(), 0u);
}

TEST(WriteFile, BytesAreWrittenAsGiven) {
  ProfileFolder p;
  // Explicit lengths keep the NUL in the string. The bytes cover what text handling tends to
  // alter: a byte-order mark, \r\n and a NUL at the end.
  const std::string bytes = std::string("\xEF\xBB\xBF", 3) + "a,b\r\n" + std::string(1, '\0');
  ASSERT_TRUE(p.folder->writeBytes("list.csv", bytes).ok);
  EXPECT_EQ(p.get("list.csv"), bytes);
}

TEST(WriteFile, StreamedContentReplacesTheFileWhole) {
  ProfileFolder p;
  p.put("plan.json", std::string(5000, 'x'));
  // The 6 takes in the literal's own terminator, so the content has two NULs. With 3 << 20 bytes
  // after it the total is 3145734, and a bare 0xE7 is no valid UTF-8, so streamed content must
  // pass unchecked.
  const std::string bytes = std::string("a\0b\r\n", 6) + std::string(3 << 20, '\xE7');
  const WriteResult result = p.folder->writeStreamed("plan.json", [&](std::ostream& out) {
    // Sent in two pieces by two ways of writing, cut just after the first 0xE7, to show that the
    // pieces join without loss.
    out << bytes.substr(0, 7);
    out.write(bytes.data() + 7, static_cast<std::streamsize>(bytes.size() - 7));
  });
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.path, p.file("plan.json").string());
  EXPECT_EQ(p.get("plan.json"), bytes);
  EXPECT_EQ(p.filesStartingWith(".").size(), 0u);
}

TEST(WriteFile, FailuresCarryThePrefixAndTheirOwnDescription) {
  struct Case {
    const char* label;
    bool profileIsAFile;
    const char* name;
  };
  const Case cases[] = {
      {"folder cannot be created under a regular file", true, "boxes.json"},
      {"name climbing out of the folder", false, "../boxes.json"},
      {"name with a separator", false, "sub/boxes.json"},
      {"name with a backslash", false, "sub\\boxes.json"},
      {"empty name", false, ""},
      {"dot-dot", false, ".."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProfileFolder p;
    // A regular file stands where the profile folder belongs, so the data folder cannot be created
    // below it.
    if (c.profileIsAFile) testing::writeWholeFile(p.root.path() / "profile", "not a folder");
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(streamed ? "streamed" : "whole");
      const WriteResult result =
          streamed ? p.folder->writeStreamed(c.name, [](std::ostream& out) { out << "{}"; })
                   : p.folder->writeText(c.name, "{}");
      EXPECT_FALSE(result.ok);
      EXPECT_TRUE(result.path.empty());
      ASSERT_EQ(result.message.rfind(kWriteFailedPrefix, 0), 0u) << result.message;
      // Longer than the prefix means that a description really follows it.
      EXPECT_GT(result.message.size(), kWriteFailedPrefix.size());
      // This is where "../boxes.json" would land, one level above the data folder.
      EXPECT_FALSE(fs::exists(p.root.path() / "profile" / "boxes.json"));
      // Reading refuses the same names as writing.
      EXPECT_FALSE(p.folder->readText(c.name).has_value());
    }
  }
}

TEST(WriteFile, WebHasNoFileSystem) {
  TempDir root;
  auto env = std::make_shared<FakeEnvironment>();
  env->cwd = root.str();
  // The profile and current directory are both usable, so a write that ignored the platform would
  // leave something in the root and fail the last check.
  env->variables["USERPROFILE"] = root.str();
  const DataFolder web(AppPlatform::web, env);
  EXPECT_FALSE(web.dataFolderPath().has_value());
  for (const auto& write :
       {web.writeText("settings.json", "{}"), web.writeBytes("a.csv", "x"),
        web.writeStreamed("plan.json", [](std::ostream& out) { out << "{}"; })}) {
    EXPECT_FALSE(write.ok);
    EXPECT_EQ(write.message, "浏览器本地存储不可用");
  }
  EXPECT_FALSE(web.readText("settings.json").has_value());
  EXPECT_FALSE(web.readJsonObject("settings.json").has_value());
  EXPECT_TRUE(fs::is_empty(root.path()));
}

#if !defined(_WIN32)
// Limits the size of files this process may write, so that a write fails
// part-way through exactly as a full disk would make it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process when a file passes the limit; ignored, it lets the write
    // fail with an ordinary error instead.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Lowers the soft limit only. The hard limit stays as it was, so the destructor may raise the
    // soft one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler returns, so no write can meet the limit with the
    // signal active.
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};
#endif

TEST(WriteFile, AWriteCutOffHalfwayLeavesTheOldFileIntact) {
  ProfileFolder p;
  const std::string old = "{\"version\":2,\"items\":[]}";
  p.put("boxes.json", old);
  const std::string content(64 * 1024, 'y');
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole");
    const auto write = [&] {
      return streamed ? p.folder->writeStreamed("boxes.json",
                                                [&](std::ostream& out) { out << content; })
                      : p.folder->writeText("boxes.json", content);
    };
    WriteResult result;
#if defined(_WIN32)
    // Windows has no limit on the size of a process's files: the disk-fault
    // seam of the data folder fills the disk after as many bytes instead.
    p.withFaults()->setSpaceLeft(4096);
    result = write();
#else
    {
      // Its own scope lifts the limit before the checks below, which may write output of their
      // own. 4096 of 65536 bytes get through, so the failure comes in mid-write.
      FileSizeLimit limit(4096);
      result = write();
    }
#endif
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.rfind(kWriteFailedPrefix, 0), 0u) << result.message;
    EXPECT_EQ(p.get("boxes.json"), old);
    EXPECT_EQ(p.filesStartingWith(".").size(), 0u) << "temporary file left behind";
  }
}

TEST(UnreadableCopy, KeepsEachCopyBesideTheFile) {
  ProfileFolder p;
  // Standing still, the clock gives both copies the same time stamp, which forces the second to
  // take the suffix -2 and not overwrite the first.
  testing::FixedClock clock(1766222105000000);  // 2025-12-20 09:15:05 UTC
  ScopedClock scoped(clock);
  p.put("boxes.json", "{broken");
  const auto first = p.folder->keepUnreadableCopy("boxes.json");
  const auto second = p.folder->keepUnreadableCopy("boxes.json");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(fs::path(*first).filename(), "boxes.json.unreadable-20251220-091505");
  EXPECT_EQ(fs::path(*second).filename(), "boxes.json.unreadable-20251220-091505-2");
  EXPECT_EQ(testing::readWholeFile(*first), "{broken");
  EXPECT_FALSE(p.folder->keepUnreadableCopy("missing.json").has_value());
}

}  // namespace
}  // namespace boxvane::storage
