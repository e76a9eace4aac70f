#include "download/partial_file.h"

#include <charconv>
#include <filesystem>

#include "app/atomic_file.h"

namespace shiliu {
namespace {

constexpr std::string_view kLength = "length=";
constexpr std::string_view kEtag = "etag=";
constexpr std::string_view kLastModified = "last-modified=";

// Header values never hold line breaks; one that does could not be read back.
bool FitsOnALine(std::string_view value) {
  return !value.empty() && value.find_first_of("\r\n") == std::string_view::npos;
}

std::optional<std::int64_t> ParseLength(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string PartPathOf(const std::string& finalPath) { return finalPath + kPartSuffix; }

std::string PartFactsPathOf(const std::string& finalPath) { return finalPath + kPartFactsSuffix; }

std::string FormatPartFacts(const ResourceIdentity& facts) {
  std::string text;
  if (facts.length) text += std::string(kLength) + std::to_string(*facts.length) + "\n";
  if (FitsOnALine(facts.etag)) text += std::string(kEtag) + facts.etag + "\n";
  if (FitsOnALine(facts.lastModified)) {
    text += std::string(kLastModified) + facts.lastModified + "\n";
  }
  return text;
}

ResourceIdentity ReadPartFacts(std::string_view text) {
  ResourceIdentity facts;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(kLength)) {
      facts.length = ParseLength(line.substr(kLength.size()));
    } else if (line.starts_with(kEtag)) {
      facts.etag = line.substr(kEtag.size());
    } else if (line.starts_with(kLastModified)) {
      facts.lastModified = line.substr(kLastModified.size());
    }
  }
  return facts;
}

ResourceIdentity LoadPartFacts(const std::string& finalPath) {
  const FileBytes file = AtomicFile::Read(PartFactsPathOf(finalPath));
  return file.status == FileReadStatus::kOk ? ReadPartFacts(file.bytes) : ResourceIdentity{};
}

bool SavePartFacts(const std::string& finalPath, const ResourceIdentity& facts) {
  return AtomicFile::Replace(PartFactsPathOf(finalPath), FormatPartFacts(facts));
}

void RemovePartialFile(const std::string& finalPath) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::u8path(PartPathOf(finalPath)), ignored);
  std::filesystem::remove(std::filesystem::u8path(PartFactsPathOf(finalPath)), ignored);
}

}  // namespace shiliu
