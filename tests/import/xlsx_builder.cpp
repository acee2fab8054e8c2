/*
 * Makes the bytes the import tests feed to the reader. workbookParts wraps sheet rows in the
 * package XML of a one-sheet workbook, and buildZip packs such parts into an archive; between the
 * two calls a test may alter, drop or encrypt a part. libzip writes to a file, so the archive
 * takes a detour through a temporary folder and is read back whole. Failures checked here are
 * thrown as std::runtime_error, which keeps them apart from the ImportError that tests look for.
 */
#include "tests/import/xlsx_builder.h"

#include <stdexcept>

#include <zip.h>

#include "tests/storage/test_folder.h"

namespace boxvane::import::testing {

std::string buildZip(const std::vector<ZipEntry>& entries) {
  boxvane::testing::TempDir dir;
  const std::string path = (dir.path() / "built.zip").string();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open failed");
  for (const ZipEntry& e : entries) {
    // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
    // closed, so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("zip_file_add failed");
    // Level 1 is the fastest deflate setting, which matters for a sheet of 100 MB.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    if (e.encrypted &&
        zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                "geheim") != 0) {
      throw std::runtime_error("zip_file_set_encryption failed");
    }
  }
  // The archive is written out here, so reading the file any earlier would miss the entries.
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
  auto bytes = boxvane::testing::readWholeFile(path);
  if (!bytes) throw std::runtime_error("cannot read the built zip");
  return *bytes;
}

std::vector<ZipEntry> workbookParts(const std::string& sheetRows, const std::string& sharedItems,
                                    const std::string& afterSheetData) {
  const std::string ns = "http://schemas.openxmlformats.org/";
  std::vector<ZipEntry> parts{
      {"_rels/.rels",
       "<Relationships xmlns=\"" + ns + "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
           ns + "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"" + ns + "spreadsheetml/2006/main\" xmlns:r=\"" + ns +
           "officeDocument/2006/relationships\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + ns + "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + ns +
           "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
           ns + "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns + "spreadsheetml/2006/main\"><sheetData>" +
                                       sheetRows + "</sheetData>" + afterSheetData + "</worksheet>"},
  };
  // Without shared strings the part is left out, although the relationships above still name it;
  // rows must then use inline strings or numbers.
  if (!sharedItems.empty()) {
    parts.push_back({"xl/sharedStrings.xml",
                     "<sst xmlns=\"" + ns + "spreadsheetml/2006/main\">" + sharedItems + "</sst>"});
  }
  return parts;
}

std::string fixturePath(const std::string& name) {
  return std::string(BOXVANE_IMPORT_FIXTURES) + "/" + name;
}

std::string fixtureBytes(const std::string& name) {
  auto bytes = boxvane::testing::readWholeFile(fixturePath(name));
  if (!bytes) throw std::runtime_error("missing fixture " + name);
  return *bytes;
}

// The 1 asks about encrypting; 0 would ask about decrypting.
bool canEncrypt() { return zip_encryption_method_supported(ZIP_EM_AES_256, 1) != 0; }

}  // namespace boxvane::import::testing
