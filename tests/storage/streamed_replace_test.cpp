// Replacing a file with content made while it is written: it arrives whole
// however it is cut into writes, and a full disk or a failure of the writer
// leaves the old file as it was, with no temporary file behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "storage/atomic_file.h"
#include "tests/storage/test_folder.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedFaults;
using testing::TempDir;

const std::string kOld = "{\"old\":true}";

// About 3.5 MB, more than the write buffer holds several times over: many
// small writes, then one large one.
std::string bigContent() {
  // Line lengths grow with the counter, from 7 bytes up to 12, so the 7-byte pieces cut later
  // lines at shifting places, even inside the three-byte character.
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "箱\"" + std::to_string(i) + "\\\n";
  text += std::string(1500000, 'z');
  return text;
}

// Expects text from bigContent: the last 1500000 bytes are the run of z. A shorter text would make
// the unsigned subtraction wrap around.
void writeInPieces(std::ostream& out, const std::string& text) {
  const std::size_t split = text.size() - 1500000;
  // The part before the split has 2288890 bytes, which leaves 2 bytes for the last piece. The
  // minimum keeps that piece from reaching into the tail, which would then be written twice.
  for (std::size_t at = 0; at < split; at += 7) out << text.substr(at, std::min<std::size_t>(7, split - at));
  out.write(text.data() + split, static_cast<std::streamsize>(text.size() - split));
}

std::size_t entriesIn(const fs::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(StreamedReplace, ContentArrivesWholeHoweverItIsCut) {
  const TempDir dir;
  const fs::path file = dir.path() / "answer.json";
  const std::string content = bigContent();
  // The first pass creates the file and the second replaces an existing one. The second puts the
  // old text back first, since the new content is already there from the first pass.
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed);
    if (existed) testing::writeWholeFile(file, kOld);
    const auto failure =
        replaceFileStreamed(file, [&](std::ostream& out) { writeInPieces(out, content); });
    ASSERT_FALSE(failure) << *failure;
    EXPECT_EQ(testing::readWholeFile(file), content);
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "temporary file left behind";
  }
  // A writer that writes nothing is a success and leaves an empty file, not the old content.
  ASSERT_FALSE(replaceFileStreamed(file, [](std::ostream&) {}));
  EXPECT_EQ(testing::readWholeFile(file), "");
}

TEST(StreamedReplace, AFullDiskLeavesTheOldFileAndSaysWhy) {
  const std::string content = bigContent();
  // Each size is below the 3788890 bytes of the content, so every run must fail. The sizes range
  // from no space at all, through values on and just past 1 MiB, to a disk that fills up late.
  for (const long long space : {0LL, 4096LL, 1LL << 20, (1LL << 20) + 1, 3000000LL}) {
    SCOPED_TRACE(space);
    const TempDir dir;
    const fs::path file = dir.path() / "answer.json";
    testing::writeWholeFile(file, kOld);
    ScriptedFaults faults;
    faults.setSpaceLeft(space);
    // A full disk is reported through the returned text, not by an exception.
    const auto failure = replaceFileStreamed(
        file, [&](std::ostream& out) { writeInPieces(out, content); }, &faults);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("answer.json"), std::string::npos) << *failure;
    EXPECT_EQ(testing::readWholeFile(file), kOld);
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "temporary file left behind";
  }
}

TEST(StreamedReplace, AWriterThatFailsLeavesTheOldFileAndItsErrorGoesOn) {
  // The writer fails before its first byte, after a little output, and after 3145728 bytes.
  for (const std::size_t before : {std::size_t{0}, std::size_t{100}, std::size_t{3} << 20}) {
    SCOPED_TRACE(before);
    const TempDir dir;
    const fs::path file = dir.path() / "answer.json";
    testing::writeWholeFile(file, kOld);
    // The writer's own exception must reach the caller with its type intact, unlike a disk fault,
    // which comes back as text.
    EXPECT_THROW(replaceFileStreamed(file,
                                     [&](std::ostream& out) {
                                       out << std::string(before, 'x');
                                       throw std::runtime_error("bad name");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(testing::readWholeFile(file), kOld);
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "temporary file left behind";
  }
}

}  // namespace
}  // namespace boxvane::storage
