/*
 * Resolves bangumi episodes and routes list rows. An episode page address is recognised by a
 * bangumi list link whose id starts with "ep". Such rows are resolved through the pgc playurl
 * answer, and any other address goes the single-video way. Requests are built by
 * BangumiPlayurlRequest and BangumiSeasonRequest and sent with BiliClient::fetch; the bangumi
 * readers then read the body. Each failure passes up its error and site code unchanged.
 */
#include "bilibili/bili_episode_resolve.h"

#include "bilibili/bili_bangumi.h"
#include "bilibili/bili_list_link.h"
#include "bilibili/bili_list_requests.h"

namespace shiliu {
namespace {

constexpr char kEpisodePage[] = "https://www.bilibili.com/bangumi/play/ep";

template <class T>
BiliResult<T> Failure(BiliError error, int apiCode) {
  BiliResult<T> result;
  result.error = error;
  result.apiCode = apiCode;
  return result;
}

}  // namespace

// The id is appended as it stands: "123" gives ".../bangumi/play/ep123".
std::string BangumiEpisodeAddress(const std::string& episodeId) { return kEpisodePage + episodeId; }

std::string BangumiEpisodeOf(const std::string& address) {
  const BiliListLink link = ReadBiliListLink(address);
  // Only a bangumi link whose id begins "ep" counts, giving the digits after it ("ep123" gives
  // "123"). Any other id or link gives empty.
  const bool episode = link.kind == BiliListLink::Kind::kBangumi && link.id.starts_with("ep");
  return episode ? link.id.substr(2) : std::string();
}

BiliResult<BiliResolution> ResolveBangumiEpisode(const BiliClient& client,
                                                 const std::string& episodeId) {
  const BiliRequest request = BangumiPlayurlRequest(episodeId);
  const BiliResult<std::string> answer = client.fetch(request.path, request.params, request.sign);
  if (!answer.ok()) return Failure<BiliResolution>(answer.error, answer.apiCode);
  const BiliResult<BiliStreamSet> streams = ReadBangumiPlayurl(answer.value);
  if (!streams.ok()) return Failure<BiliResolution>(streams.error, streams.apiCode);
  const BiliResult<BiliStreamChoice> choice = ChooseStreams(streams.value, client.preference());
  if (!choice.ok()) return Failure<BiliResolution>(choice.error, choice.apiCode);
  // Only the choice and the page's width and height, taken from the chosen video stream, are
  // filled; the video facts and the rest of the page stay default.
  BiliResult<BiliResolution> result;
  result.value.choice = choice.value;
  result.value.page.width = choice.value.video.width;
  result.value.page.height = choice.value.video.height;
  return result;
}

BiliResult<BiliPartIds> FetchBangumiEpisodePart(const BiliClient& client,
                                                const std::string& episodeId) {
  // The season is asked for by the episode ("ep" plus its digits), and the same digits then pick
  // the episode out of the answer.
  const BiliRequest request = BangumiSeasonRequest("ep" + episodeId);
  const BiliResult<std::string> answer = client.fetch(request.path, request.params, request.sign);
  if (!answer.ok()) return Failure<BiliPartIds>(answer.error, answer.apiCode);
  return ReadBangumiEpisodePart(answer.value, episodeId);
}

BiliResult<BiliResolution> ResolveRowAddress(const BiliClient& client, const std::string& address) {
  const std::string episode = BangumiEpisodeOf(address);
  // An empty episode id means the address is not an episode page, so it is read as a video link.
  return episode.empty() ? ResolveBiliLink(client, address)
                         : ResolveBangumiEpisode(client, episode);
}

}  // namespace shiliu
