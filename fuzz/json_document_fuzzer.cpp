// Parses fuzzed text into a JsonDocument and reads it through fuzzed paths.
// Input layout: paths separated by "\n", a NUL byte, then the JSON text (no NUL byte: all
// of it is paths). Besides crashes it checks that:
// - a parse is refused only for text the JSON library refuses or that nests too deeply;
// - ToText always reads back into the same text, for the root and for every member;
// - AppendText keeps the document serializable and readable.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "text/json_document.h"

#include "fuzz_input.h"

namespace {

using shiliu::fuzz::Check;

using shiliu::JsonDocument;

size_t Depth(const nlohmann::ordered_json& value) {
  size_t deepest = 0;
  if (value.is_structured()) {
    for (const auto& element : value) deepest = std::max(deepest, Depth(element));
    return deepest + 1;
  }
  return 0;
}

// A serialized value reads back into a document that serializes the same way.
void CheckReadsBack(const std::string& text) {
  if (text.empty()) return;
  JsonDocument copy;
  Check(copy.Parse(text) == (text != "null"));
  Check(copy.ToText() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string json(nul == std::string_view::npos ? std::string_view()
                                                       : input.substr(nul + 1));
  std::vector<std::string> paths;
  for (std::string_view rest = input.substr(0, nul);;) {
    const size_t end = rest.find('\n');
    paths.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }

  JsonDocument doc;
  const bool parsed = doc.Parse(json);
  if (!parsed && !json.empty()) {
    const auto reference = nlohmann::ordered_json::parse(json, nullptr, false);
    Check(reference.is_discarded() || reference.is_null() ||
          Depth(reference) > JsonDocument::kMaxDepth);
  }
  CheckReadsBack(doc.ToText());

  for (const std::string& path : paths) {
    const std::string text = doc.GetText(path);
    const int count = doc.GetCount(path);
    Check(count >= 0);
    const JsonDocument member = doc.GetMember(path);
    const std::string memberText = member.ToText();
    CheckReadsBack(memberText);
    if (memberText.empty()) Check(text.empty() && count == 0);
  }
  for (const std::string& path : paths) {
    if (doc.AppendText(path, path)) {
      Check(doc.GetCount(path) >= 1);
      CheckReadsBack(doc.ToText());
    }
  }
  return 0;
}
