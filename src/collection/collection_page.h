#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// The collection pages of the Douyin web site and the data they embed.
//
// A collection page carries its data as escaped, percent-encoded script text in which
// the page's objects follow one another, separated by commas; the one that matters starts
// with the member "awemeId" and holds the collection's summary under "aweme.detail" and
// a window of up to six episodes under "mixInfo.data".

// The collection's page: the site's origin (a final "/" is ignored), "/collection/" and
// the identifier.
std::string CollectionPage(std::string_view site, std::string_view collectionId);

// The page whose episode window starts at episode `episode`: CollectionPage, "/" and the
// number. The site moves the window back when fewer than five episodes follow, so that it
// ends at the last episode.
std::string CollectionPage(std::string_view site, std::string_view collectionId, int episode);

// The page's data object as JSON text: the page is URL-decoded as UTF-8, its escapes
// undone (\" to ", \\ to \, \u0026 to &, \n removed, in this order), and the first
// complete object that follows a comma and starts with "awemeId" is cut out. Empty when
// the page holds no such object.
std::string CollectionObjectText(std::string_view page);

// The first complete JSON object at the start of `text` (from its "{" to the matching
// "}", braces inside strings not counted); whatever follows is ignored. Empty when the
// text does not start with "{" or the object is never closed.
std::string FirstJsonObject(std::string_view text);

}  // namespace shiliu
