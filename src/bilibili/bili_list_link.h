#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// Which Bilibili list a pasted address names.
struct BiliListLink {
  enum class Kind {
    kNone,        // no list (a single video, another site, or nothing readable)
    kSpace,       // every video an uploader posted
    kFavourites,  // a favourites folder
    kSeason,      // a season (合集) of an uploader
    kSeries,      // a series (列表) of an uploader
    kBangumi,     // a bangumi season, named by an episode, a season or a media id
  };
  Kind kind = Kind::kNone;
  std::string mid;  // the uploader (space, season, series); digits
  // Favourites: the folder's media id; season and series: their id; bangumi: "ep<N>",
  // "ss<N>" or "md<N>". Digits kept as text, since they may be beyond 2^53.
  std::string id;
};

// Reads the first web address in `text` (a scheme may be missing) as a Bilibili list:
//   space.bilibili.com/<mid>, /<mid>/video, /<mid>/upload/video, m.bilibili.com/space/<mid>
//   space.bilibili.com/<mid>/favlist?fid=<id>, www.bilibili.com/medialist/detail/ml<id>
//   (…/favlist?fid=<id>&ftype=collect is a collected season)
//   space.bilibili.com/<mid>/channel/collectiondetail?sid=<id>, …/lists/<id>[?type=season]
//   space.bilibili.com/<mid>/channel/seriesdetail?sid=<id>, …/lists/<id>?type=series
//   www.bilibili.com/bangumi/play/ep<N>, /bangumi/play/ss<N>, /bangumi/media/md<N>
BiliListLink ReadBiliListLink(std::string_view text);

}  // namespace shiliu
