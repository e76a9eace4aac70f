#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace shiliu {

// One JSON value, the root, answered through member-access paths such as
// "app.videoDetail.video.playApi" or "['aweme_list'][3].video['play_addr']['url_list'][0]"
// (see ParseJsonPath). Every answer is text; nothing ever throws or fails loudly: a path
// that names nothing gives the absent value, which reads like null.
//
// The root is absent after parsing empty text and in a GetMember result of a missing path;
// it is null after a failed parse. A new document holds an empty object. A document is used
// by one thread at a time.
class JsonDocument {
 public:
  // Deepest nesting of arrays and objects a parsed text may have. Deeper text is refused,
  // so no reader or writer of the tree can run out of stack on untrusted input.
  static constexpr size_t kMaxDepth = 512;

  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  // Replaces the root by the value of strict JSON `text`, read up to its first zero byte.
  // Empty text leaves the root absent;
  // a syntax error, invalid UTF-8 or nesting deeper than kMaxDepth leaves it null. Returns
  // whether the new root is neither null nor absent.
  bool Parse(const std::string& text);

  // Makes the root an empty object.
  void Clear();

  // Compact JSON of the root ("null" for a null root, empty text for an absent one).
  std::string ToText() const;

  // The script text form of the value at `path`: a string as it is, a number as
  // EcmaNumberToString gives it (integers keep all their digits), "true"/"false",
  // "[object Object]" for an object, the elements' forms joined by "," for an array, and
  // empty text for null and absent. Passed through Utf8ToGbk, so it is limited to what
  // GBK can hold (other characters come out as "?", outside the Basic Multilingual Plane
  // "??") and ends before a zero character.
  std::string GetText(const std::string& path) const;

  // The number of elements of the array at `path`; 0 for anything else.
  int GetCount(const std::string& path) const;

  // A new document whose root is a copy of the value at `path` (absent when it names
  // nothing), so that its ToText gives a member's JSON, e.g. a number's digits.
  JsonDocument GetMember(const std::string& path) const;

  // Appends `text` unchanged as a string element to the array at `path`. A value there
  // that is not an array (a missing member included) is first replaced by an empty array.
  // The place's parent must already be an object (for a name that is valid UTF-8) or an
  // array (for an index up to its size); otherwise, and for the empty path, nothing changes
  // and the result is false.
  bool AppendText(const std::string& text, const std::string& path);

 private:
  explicit JsonDocument(std::unique_ptr<nlohmann::ordered_json> root);

  // The value at `path`, nullptr when it is absent.
  const nlohmann::ordered_json* find(const std::string& path) const;

  std::unique_ptr<nlohmann::ordered_json> m_root;  // nullptr while the root is absent
};

}  // namespace shiliu
