/*
 * Reads and writes a list's data file: INI text stored in GBK with a summary section and one key
 * per episode, each holding a JSON object of that row's fields. Text is converted to GBK when
 * written and back to UTF-8 when read. Write replaces the file through AtomicFile. Parse keeps
 * only the episode keys a reader asking by number would find, and returns their rows from the
 * highest number down.
 */
#include "collection/collection_data_file.h"

#include <algorithm>
#include <utility>

#include "app/atomic_file.h"
#include "app/ini_text.h"
#include "text/gbk_codec.h"
#include "text/json_document.h"
#include "video/image_post.h"
#include "video/integer_text.h"

namespace shiliu {
namespace {

constexpr char kSummarySection[] = "合集信息";
constexpr char kEpisodesSection[] = "集数详情";
constexpr char kEpisodeKeyPrefix[] = "集数";

// Adds key=value (UTF-8) to the GBK content, when the key can be stored at all.
void SetValue(std::string& content, std::string_view section, std::string_view key,
              std::string_view value) {
  const std::string sectionBytes = Utf8ToGbkBytes(section);
  const std::string keyBytes = Utf8ToGbkBytes(key);
  // A section or key IniText cannot store is dropped silently, leaving that value out of the
  // content.
  if (!IniText::IsWritable(sectionBytes, keyBytes)) return;
  content = IniText::WithValue(content, sectionBytes, keyBytes, Utf8ToGbkBytes(value));
}

std::string ValueOf(std::string_view content, std::string_view section, std::string_view key) {
  return GbkBytesToUtf8(
      IniText::Value(content, Utf8ToGbkBytes(section), Utf8ToGbkBytes(key)).value_or(""));
}

// The episode number n of a key "集数<n>" as a reader asking for "集数" + n by decimal
// number would find it: digits only, no leading zero, from 1 to total. 0 otherwise.
int EpisodeNumberOfKey(std::string_view key, int total) {
  const std::string_view prefix = kEpisodeKeyPrefix;
  if (key.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = key.substr(prefix.size());
  // Examples with total 20: 集数12 gives 12; 集数012 and 集数 give 0; 集数25 gives 0.
  if (digits.empty() || digits.front() == '0') return 0;
  long long number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
    // Stopping once the number passes total also keeps long digit runs from overflowing; a total
    // of 0 or less rejects every key.
    if (number > total) return 0;
  }
  return static_cast<int>(number);
}

}  // namespace

std::string CollectionDataFile::EpisodeText(const EpisodeRow& episode) {
  JsonDocument document;
  document.AppendText(episode.number, "集");
  document.AppendText(episode.title, "标题");
  document.AppendText(episode.coverUrl, "封面");
  document.AppendText(episode.videoUrl, "视频");
  document.AppendText(episode.musicUrl, "音频");
  document.AppendText(episode.orientation, "横竖");
  AppendPictures(document, episode.imageUrls, kPicturesMember);
  return document.ToText();
}

std::string CollectionDataFile::Compose(const CollectionInfo& info,
                                        const std::vector<EpisodeRow>& episodes) {
  std::string content;
  SetValue(content, kSummarySection, "标题", info.title);
  SetValue(content, kSummarySection, "作者", info.author);
  SetValue(content, kSummarySection, "集数", std::to_string(info.totalEpisodes));
  SetValue(content, kSummarySection, "原链", info.link);
  SetValue(content, kSummarySection, "封面", info.coverUrl);
  for (const EpisodeRow& episode : episodes) {
    // The key is the prefix followed by the row's number text unchanged.
    SetValue(content, kEpisodesSection, kEpisodeKeyPrefix + episode.number, EpisodeText(episode));
  }
  return content;
}

bool CollectionDataFile::Write(const std::string& path, const CollectionInfo& info,
                               const std::vector<EpisodeRow>& episodes) {
  return AtomicFile::Replace(path, Compose(info, episodes));
}

CollectionDataFile::Contents CollectionDataFile::Parse(std::string_view bytes) {
  Contents contents;
  CollectionInfo& info = contents.info;
  info.title = ValueOf(bytes, kSummarySection, "标题");
  info.author = ValueOf(bytes, kSummarySection, "作者");
  // This total bounds which episode keys are read below, so stored numbers above it are not read
  // back.
  info.totalEpisodes = IntegerOfText(ValueOf(bytes, kSummarySection, "集数"));
  info.link = ValueOf(bytes, kSummarySection, "原链");
  info.coverUrl = ValueOf(bytes, kSummarySection, "封面");

  // The keys that exist, by number; the list shows the highest number on top.
  std::vector<std::pair<int, std::string>> stored;
  for (auto& [key, value] : IniText::SectionEntries(bytes, Utf8ToGbkBytes(kEpisodesSection))) {
    const int number = EpisodeNumberOfKey(GbkBytesToUtf8(key), info.totalEpisodes);
    if (number > 0) stored.emplace_back(number, GbkBytesToUtf8(value));
  }
  // Descending by number, e.g. 3, 2, 1.
  std::sort(stored.begin(), stored.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  JsonDocument document;
  for (const auto& [number, text] : stored) {
    document.Parse(text);
    EpisodeRow episode;
    episode.number = document.GetText("集");
    // A value without a 集 member is skipped, so there can be fewer rows than keys found.
    if (episode.number.empty()) continue;
    episode.title = document.GetText("标题");
    episode.coverUrl = document.GetText("封面");
    episode.videoUrl = document.GetText("视频");
    episode.musicUrl = document.GetText("音频");
    episode.orientation = document.GetText("横竖");
    episode.imageUrls = PicturesAt(document, kPicturesMember);
    contents.episodes.push_back(std::move(episode));
  }
  return contents;
}

CollectionDataFile::Contents CollectionDataFile::Read(const std::string& path) {
  const FileBytes file = AtomicFile::Read(path);
  // A failed read is not reported; it is parsed as empty bytes.
  return Parse(file.status == FileReadStatus::kOk ? std::string_view(file.bytes)
                                                  : std::string_view());
}

}  // namespace shiliu
