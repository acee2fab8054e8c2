/*
 * Opens a zip archive over a byte string it owns and inflates single entries on request. The
 * constructor either yields an open archive or throws, so the other methods use archive_ without
 * testing it. stream does the decoding: it locates the entry, refuses early what the metadata
 * already rules out, then counts the inflated bytes as it passes them on. read is stream with a
 * sink that appends. A sink may have received data before a late failure, so its result counts
 * only once stream has returned.
 */
#include "import/zip_package.h"

#include <array>

#include <zip.h>

#include "import/import_error.h"

namespace boxvane::import {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

const char* const kDamaged = "文件已损坏，无法作为 xlsx 读取";

std::string encryptedText() { return "文件受密码保护：请在 Excel 中取消密码后另存为 .xlsx 再导入"; }

}  // namespace

ZipPackage::ZipPackage(std::string bytes) : bytes_(std::move(bytes)) {
  zip_error_t error;
  zip_error_init(&error);
  // The buffer stays ours (freep 0) and lives as long as the archive.
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    throw ImportError(kDamaged);
  }
  // On success the archive takes over the source; only after a failed open does it still have to
  // be freed here.
  archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive_ == nullptr) {
    zip_source_free(source);
    zip_error_fini(&error);
    throw ImportError(kDamaged);
  }
  zip_error_fini(&error);
}

ZipPackage::~ZipPackage() {
  // Closes the archive without writing anything back; bytes_ is destroyed after this body, so the
  // buffer outlasts its reader.
  if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipPackage::has(const std::string& name) const {
  return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

void ZipPackage::stream(const std::string& name, std::size_t limit, const std::string& tooLarge,
                        const std::function<void(std::string_view)>& sink) const {
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) throw ImportError(std::string("文件已损坏：缺少 ") + name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0) {
    // The valid bits tell which fields libzip filled in; the others must not be read.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
        stat.encryption_method != ZIP_EM_NONE) {
      throw ImportError(encryptedText());
    }
    // The stored size may lie; the count below is what holds.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) throw ImportError(tooLarge);
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    // Encryption that the metadata did not reveal can still show up when the entry is opened.
    const int code = zip_error_code_zip(zip_get_error(archive_));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
      throw ImportError(encryptedText());
    }
    throw ImportError(kDamaged);
  }
  std::array<char, kChunk> buffer{};
  std::size_t total = 0;
  try {
    for (;;) {
      const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
      if (n < 0) throw ImportError(kDamaged);
      if (n == 0) break;
      total += static_cast<std::size_t>(n);
      // Tested before the sink is called, so the sink never gets more than limit bytes. With a
      // limit of 100000, a full first chunk of 65536 passes and a full second one makes 131072 and
      // throws. Exactly limit bytes are accepted.
      if (total > limit) throw ImportError(tooLarge);
      sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
  } catch (...) {
    // Reached for exceptions from the sink too; the close result is dropped in favour of the
    // exception under way.
    zip_fclose(file);
    throw;
  }
  // A CRC mismatch shows only at the end of the data.
  if (zip_fclose(file) != 0) throw ImportError(kDamaged);
}

std::string ZipPackage::read(const std::string& name, std::size_t limit,
                             const std::string& tooLarge) const {
  std::string out;
  stream(name, limit, tooLarge, [&](std::string_view chunk) { out.append(chunk); });
  return out;
}

}  // namespace boxvane::import
