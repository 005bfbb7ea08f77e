#include "orlan/popup_files.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/mapped_file.h"

namespace quor::HTMLPopupInfoHelper {
namespace {

namespace fs = std::filesystem;

String FileUrl(const FileSystemPath& file) {
  constexpr std::u8string_view kPlain = u8"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/:";
  const std::u8string path = file.generic_u8string();
  String url = path.starts_with(u8'/') ? L"file://" : L"file:///";
  for (const char8_t byte : path) {
    if (kPlain.find(byte) != kPlain.npos) {
      url += static_cast<wchar_t>(byte);
    } else {
      url += String::Format(L"%%%02X", static_cast<int>(byte));
    }
  }
  return url;
}

bool Holds(const FileSystemPath& file, std::string_view content) {
  const MappedFile mapped{file};
  return mapped.IsOpen() && std::ranges::equal(mapped.Bytes(), std::as_bytes(std::span{content}));
}

}  // namespace

std::optional<String> TempFileHelper::AddFile(std::string_view content, std::string_view extension) {
  if (!EnsureFolder()) return std::nullopt;
  const size_t hash = std::hash<std::string_view>{}(content);
  for (auto [known, end] = files_by_hash_.equal_range(hash); known != end; ++known) {
    if (known->second.extension() == extension && Holds(known->second, content)) return FileUrl(known->second);
  }

  const FileSystemPath file = folder_ / std::to_string(files_by_hash_.size() + 1).append(extension);
  std::ofstream out{file, std::ios::binary};
  out.write(content.data(), std::ssize(content));
  out.close();
  if (!out) return std::nullopt;
  files_by_hash_.emplace(hash, file);
  return FileUrl(file);
}

bool TempFileHelper::EnsureFolder() {
  std::error_code error;
  // The system may have swept the folder away while the program ran.
  if (fs::is_directory(fs::symlink_status(folder_, error))) return true;
  files_by_hash_.clear();
  folder_.clear();
  const FileSystemPath parent = fs::absolute(fs::temp_directory_path(error), error);
  std::random_device random;
  const FileSystemPath folder = parent / ToPath(String::Format(L"plotra-popup-%08X%08X", random(), random()));
  // A folder that is there already is someone else's.
  if (parent.empty() || !fs::create_directory(folder, error)) return false;
  fs::permissions(folder, fs::perms::owner_all, error);
  folder_ = folder;
  return true;
}

void TempFileHelper::ClearTempFiles() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
  folder_.clear();
  files_by_hash_.clear();
}

}  // namespace quor::HTMLPopupInfoHelper
