// What the data folder does so that nothing the user keeps is lost: files it
// cannot read are left alone, copies aside are proven whole, replacements
// keep permissions and links, and a full disk leaves the old file intact.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "storage/atomic_file.h"
#include "storage/library_files.h"
#include "storage/seeding.h"
#include "storage/utf8.h"
#include "tests/storage/test_folder.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <unistd.h>
#endif

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;
using testing::ProfileFolder;

// Well-formed on purpose: when this file is refused, the cause is the failed read and not its
// content. Its one box, "Mine", also differs from the sample box, so the two cannot be confused.
const std::string kUsersLibrary =
    R"({"version":2,"items":[{"id":"mine","name":"Mine","realLengthMm":500.0}]})";

std::vector<std::string> namesOf(const std::vector<BoxType>& boxes) {
  std::vector<std::string> names;
  for (const auto& b : boxes) names.push_back(b.name());
  return names;
}

// Start-up over a boxes.json it could not read: it goes on with the sample
// cargo in memory and the user's file stays exactly as it was.
// `restore` gives the test back access to the file before it looks.
void expectLeftAlone(const ProfileFolder& p, const std::string& original,
                     const std::function<void()>& restore = [] {}) {
  FileTroubles troubles;
  std::optional<WriteResult> written;
  const auto boxes = loadAndSeedBoxes(*p.folder, &troubles, &written);
  // The sample's name and not "Mine" proves that start-up went on without the file's content.
  EXPECT_EQ(namesOf(boxes), std::vector<std::string>{"标准纸箱 60×40×40"});
  EXPECT_FALSE(written.has_value()) << "boxes.json was written";
  // The empty second field is the path of the copy aside. Without a copy the trouble blocks
  // boxes.json, and that block is what keeps start-up from writing the sample over it.
  EXPECT_EQ(troubles.all(), (std::vector<FileTrouble>{{"boxes.json", std::nullopt}}));
  EXPECT_TRUE(troubles.blocks("boxes.json"));
  EXPECT_TRUE(p.filesStartingWith("boxes.json.unreadable").empty());
  // Temporary files start with a dot, so this shows that no write was even left half done.
  EXPECT_TRUE(p.filesStartingWith(".").empty());
  // Must come before the read below, which would fail on a file whose permissions were taken away.
  restore();
  EXPECT_EQ(testing::readWholeFile(p.file("boxes.json")), original);
}

TEST(UnreadableFile, IsNeverReplaced) {
  ProfileFolder p;
  p.put("boxes.json", kUsersLibrary);
  // The fault sits in the data folder and not on the disk, so the test can still read the file
  // directly and needs no restore step.
  p.withFaults()->denyReading("boxes.json");
  expectLeftAlone(p, kUsersLibrary);
}

TEST(UnreadableFile, WithoutReadPermissionIsNeverReplaced) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows files have no permission bits to take away";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
  ProfileFolder p;
  p.put("boxes.json", kUsersLibrary);
  fs::permissions(p.file("boxes.json"), fs::perms::none);
  // Start-up runs while the mode is still none; the callback gives the owner access again just
  // before the content is compared.
  expectLeftAlone(p, kUsersLibrary,
                  [&] { fs::permissions(p.file("boxes.json"), fs::perms::owner_all); });
#endif
}

TEST(CopyAside, ACopyCutShortOrNotMadeCountsAsNotMade) {
  // 22 bytes of opening, 3000 spaces and "oops" make 3026 bytes, more than each amount of space
  // below. With 2999 bytes the copy gets most of the way and lacks the end, which must count the
  // same as no copy.
  const std::string damaged = "{\"version\":2,\"items\":[" + std::string(3000, ' ') + "oops";
  for (const long long space : {0LL, 100LL, 2999LL}) {
    SCOPED_TRACE(space);
    ProfileFolder p;
    p.put("boxes.json", damaged);
    p.withFaults()->setSpaceLeft(space);
    EXPECT_FALSE(p.folder->keepUnreadableCopy("boxes.json").has_value());
    // Start-up meets the same full disk, so its own attempt at a copy fails too and the file stays
    // blocked.
    expectLeftAlone(p, damaged);
  }
}

// The counterpart of the test above: once a complete copy exists, the trouble is still reported
// but no longer blocks the file, and start-up writes boxes.json anew.
TEST(CopyAside, AWholeCopyLetsTheFileBeRewritten) {
  ProfileFolder p;
  const std::string damaged = "{\"version\":2,\"items\":[";
  p.put("boxes.json", damaged);
  FileTroubles troubles;
  std::optional<WriteResult> written;
  loadAndSeedBoxes(*p.folder, &troubles, &written);
  ASSERT_EQ(troubles.all().size(), 1u);
  const FileTrouble& trouble = troubles.all()[0];
  ASSERT_TRUE(trouble.copyPath.has_value());
  EXPECT_FALSE(troubles.blocks("boxes.json"));
  EXPECT_EQ(testing::readWholeFile(pathFromUtf8(*trouble.copyPath)), damaged);
  // Two conditions: a write was attempted at all, and it succeeded.
  ASSERT_TRUE(written && written->ok);
  EXPECT_NE(p.get("boxes.json"), damaged);
}

TEST(Replace, KeepsThePermissionBitsOfTheFileItReplaces) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows keeps access in lists inherited from the folder, not in mode bits";
#else
  // The modes are 0600, 0640 and 0444. None is 0644, which a new file gets under the common umask
  // of 022, so a replacement that forgot to carry the mode over would show. The last one has no
  // write bit even for the owner, and the write must still succeed.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read,
                               fs::perms::owner_read | fs::perms::group_read |
                                   fs::perms::others_read}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ProfileFolder p;
    p.put("boxes.json", "{}");
    fs::permissions(p.file("boxes.json"), mode, fs::perm_options::replace);
    ASSERT_TRUE(p.folder->writeText("boxes.json", "{\"version\":2}").ok);
    EXPECT_EQ(fs::status(p.file("boxes.json")).permissions(), mode);
    EXPECT_EQ(p.get("boxes.json"), "{\"version\":2}");
  }
#endif
}

TEST(Replace, ALinkedFileIsWrittenThroughToItsTarget) {
  struct Case {
    const char* label;
    bool relative;
    int hops;
  };
  const Case cases[] = {
      {"absolute link", false, 1},
      {"relative link", true, 1},
      {"a link to a link", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProfileFolder p;
    // Writing any file brings the data folder into being, and the links below need it to exist.
    p.put("placeholder", "");
    const fs::path elsewhere = p.root.path() / "synced";
    fs::create_directories(elsewhere);
    const fs::path real = elsewhere / "boxes.json";
    testing::writeWholeFile(real, "{}");
    std::error_code ec;
    // A relative link is resolved from the folder it lies in, so two steps up from the data folder
    // reach the scratch root and then synced/boxes.json.
    fs::path next = c.relative ? fs::path("..") / ".." / "synced" / "boxes.json" : real;
    if (c.hops == 2) {
      fs::create_symlink(next, p.file("middle.json"), ec);
      // The chain is now boxes.json, then middle.json, then the real file; a writer that followed
      // one link only would replace middle.json.
      next = "middle.json";
    }
    if (!ec) fs::create_symlink(next, p.file("boxes.json"), ec);
    if (ec) GTEST_SKIP() << "this system does not let the test make links: " << ec.message();

    const WriteResult result = p.folder->writeText("boxes.json", "{\"version\":2}");
    ASSERT_TRUE(result.ok) << result.message;
    // Renaming a new file onto the link would put a plain file in its place and leave the synced
    // one stale.
    EXPECT_TRUE(fs::is_symlink(p.file("boxes.json")));
    EXPECT_EQ(testing::readWholeFile(real), "{\"version\":2}");
    EXPECT_TRUE(p.filesStartingWith(".").empty());
    // The check above covers the data folder; this one counts the target's folder, where the real
    // file alone may remain.
    std::size_t leftovers = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(elsewhere)) ++leftovers;
    EXPECT_EQ(leftovers, 1u) << "temporary file left beside the target";
  }
}

TEST(Replace, AFullDiskLeavesTheOldFileIntactAndSaysWhy) {
  // With 0 the first byte already fails; with 4096 the write stops part-way through its 65536
  // bytes.
  for (const long long space : {0LL, 4096LL}) {
    SCOPED_TRACE(space);
    ProfileFolder p;
    const std::string old = "{\"version\":2,\"items\":[]}";
    p.put("boxes.json", old);
    p.withFaults()->setSpaceLeft(space);
    const WriteResult result = p.folder->writeText("boxes.json", std::string(64 * 1024, 'y'));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, std::string(kWriteFailedPrefix) + result.reason);
    EXPECT_NE(result.reason.find("boxes.json"), std::string::npos) << result.reason;
    EXPECT_EQ(p.get("boxes.json"), old);
    EXPECT_TRUE(p.filesStartingWith(".").empty()) << "temporary file left behind";
  }
}

#if defined(_WIN32)
// What a virus scanner or a sync client does: it holds the file open for a
// moment without letting anyone replace it.
class HeldOpen {
 public:
  // Shares reading only. While the handle is open others can read the file, but replacing or
  // deleting it is refused by Windows.
  explicit HeldOpen(const fs::path& file)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() { release(); }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  // May be called more than once: the handle is marked invalid after closing, so the destructor
  // does nothing after an explicit release.
  void release() {
    if (held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

TEST(Replace, AFileHeldOpenForAMomentIsReplacedOnceLetGo) {
  ProfileFolder p;
  p.put("boxes.json", "{}");
  HeldOpen scanner(p.file("boxes.json"));
  ASSERT_TRUE(scanner.held());
  // The write starts while the file is still held, so it can succeed only by trying again until
  // the handle is closed after about 300 ms.
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    scanner.release();
  });
  const WriteResult result = p.folder->writeText("boxes.json", "{\"version\":2}");
  // Joined before the ASSERT, which returns from the test on failure; destroying a thread that is
  // still joinable would end the whole process.
  letGo.join();
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(p.get("boxes.json"), "{\"version\":2}");
}

TEST(Replace, AFileHeldOpenForGoodFailsWithTheOldContentKept) {
  ProfileFolder p;
  p.put("boxes.json", "{}");
  HeldOpen scanner(p.file("boxes.json"));
  ASSERT_TRUE(scanner.held());
  // The handle stays open for the entire call, so the retries have to give up and report a
  // failure.
  const WriteResult result = p.folder->writeText("boxes.json", "{\"version\":2}");
  scanner.release();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(p.get("boxes.json"), "{}");
  EXPECT_TRUE(p.filesStartingWith(".").empty()) << "temporary file left behind";
}
#endif

TEST(LeftoverTemporaryFiles, OnlyTheProgramsOwnPatternIsRemoved) {
  struct Case {
    const char* name;
    bool removed;
  };
  // A match needs a leading dot, a file name, ".tmp-" and two numbers joined by a dash. The
  // rejected rows each miss a part: the second number, digits in the first, the leading dot, or
  // the file name in ".tmp-1-2".
  const Case cases[] = {
      {".boxes.json.tmp-4242-7", true},
      {".装箱单_20260307_091505.csv.tmp-1-1", true},
      {".settings.json.tmp-12-", false},
      {".settings.json.tmp-x-1", false},
      {"boxes.json.tmp-1-2", false},
      {".hidden", false},
      {".tmp-1-2", false},
      {"boxes.json", false},
      {"boxes.json.unreadable-20261220-101500", false},
  };
  ProfileFolder p;
  for (const Case& c : cases) p.put(c.name, "x");
  p.folder->removeLeftoverTemporaryFiles();
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(p.file(c.name)), !c.removed) << c.name;
    // The name check must agree with what the clean-up really removed.
    EXPECT_EQ(isTemporaryFileName(c.name), c.removed) << c.name;
  }
}

TEST(LoadSettings, KeysOfTheWrongTypeGetTheFileKeptAside) {
  struct Case {
    const char* settings;
    bool keptAside;
  };
  // All rows are valid JSON, so only the types decide. One bad element is enough, as in ["a",2],
  // and a priority of 2.5 fails for not being whole. A null value and an unknown key such as
  // "other" are accepted.
  const Case cases[] = {
      {R"({"themeMode":1})", true},
      {R"({"presetVer":"2"})", true},
      {R"({"setupPanelWidth":"wide"})", true},
      {R"({"selectedBoxIds":"a"})", true},
      {R"({"selectedBoxIds":["a",2]})", true},
      {R"({"boxPriorities":{"a":3,"b":2.5}})", true},
      {R"({"boxPriorities":[1]})", true},
      {R"({"themeMode":null,"presetVer":null})", false},
      {R"({"themeMode":"Dark","boxPriorities":{"a":0,"b":1500},"other":[1]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    ProfileFolder p;
    p.put("settings.json", c.settings);
    FileTroubles troubles;
    loadSettings(*p.folder, &troubles);
    const auto copies = p.filesStartingWith("settings.json.unreadable-");
    // Fatal, because copies[0] is read below.
    ASSERT_EQ(copies.size(), c.keptAside ? 1u : 0u);
    EXPECT_EQ(troubles.all().size(), copies.size());
    if (c.keptAside) {
      EXPECT_EQ(p.get(copies[0]), c.settings);
      EXPECT_FALSE(troubles.blocks("settings.json"));
    }
  }
}

}  // namespace
}  // namespace boxvane::storage
