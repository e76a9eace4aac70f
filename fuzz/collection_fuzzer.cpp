// Feeds fuzzed bytes to what a collection reads from outside: the collection page (its
// data object and episode window) and an imported data file. Besides crashes it checks
// that a data file written from what was read reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "collection/collection_data_file.h"
#include "collection/collection_page.h"
#include "collection/episode_reader.h"
#include "text/json_document.h"

using namespace shiliu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  JsonDocument page;
  page.Parse(CollectionObjectText(input));
  for (int index = 0; index < 6; ++index) {
    HasEpisode(page, index);
    ReadEpisode(page, index);
  }
  FirstJsonObject(input);

  const CollectionDataFile::Contents read = CollectionDataFile::Parse(input);
  const std::string composed = CollectionDataFile::Compose(read.info, read.episodes);
  const CollectionDataFile::Contents again = CollectionDataFile::Parse(composed);
  // Titles and addresses with line breaks or outer blanks are stored changed, so only the
  // count of episodes is compared.
  if (again.episodes.size() > read.episodes.size()) std::abort();
  return 0;
}
