/*
 * Picks the base folder by trying sources in order and taking the first that gives a non-empty
 * answer. Mobile platforms ask the host, desktop ones read environment variables, and both fall
 * back to the current directory; the web gets nothing. An empty string counts as missing
 * throughout.
 */
#include "storage/base_folder.h"

#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::string joined(const std::string& base, std::string_view child) {
  return utf8FromPath(pathFromUtf8(base) / pathFromUtf8(child));
}

std::optional<std::string> desktopBase(AppPlatform platform, const Environment& env) {
  switch (platform) {
    case AppPlatform::windows:
      // The profile folder itself: %USERPROFILE%\Boxvane, no Documents.
      return nonEmpty(env.variable("USERPROFILE"));
    case AppPlatform::macOS:
      if (auto home = nonEmpty(env.variable("HOME"))) return joined(*home, "Documents");
      return std::nullopt;
    case AppPlatform::linux: {
      if (auto docs = nonEmpty(env.variable("XDG_DOCUMENTS_DIR"))) return docs;
      auto home = nonEmpty(env.variable("HOME"));
      if (!home) return std::nullopt;
      // With HOME=/home/u this gives /home/u/Documents if that directory exists, else /home/u
      // itself. XDG_DOCUMENTS_DIR above is taken without such a check.
      std::string documents = joined(*home, "Documents");
      if (env.directoryExists(documents)) return documents;
      return home;
    }
    case AppPlatform::android:
    case AppPlatform::ios:
    case AppPlatform::web:
      // resolveBaseFolder() deals with these platforms before it gets here.
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> resolveBaseFolder(AppPlatform platform, const Environment& env) {
  if (platform == AppPlatform::web) return std::nullopt;
  if (platform == AppPlatform::android || platform == AppPlatform::ios) {
    // A failed or empty answer from the host skips the desktop rules.
    if (auto host = nonEmpty(env.hostDocumentsPath())) return host;
  } else if (auto base = desktopBase(platform, env)) {
    return base;
  }
  return nonEmpty(env.currentDirectory());
}

}  // namespace boxvane::storage
