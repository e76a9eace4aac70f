#include "text/regex_object.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <climits>
#include <memory>

#include "text/text_utils.h"
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

// Bounds that keep a runaway pattern from holding the caller for long or exhausting
// memory; a match that hits one counts as a failed run.
constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kDepthLimit = 100'000;
constexpr PCRE2_SIZE kHeapLimitKiB = 64 * 1024;
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 4 * 1024 * 1024;

struct CodeFree {
  void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct MatchContextFree {
  void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
struct CompileContextFree {
  void operator()(pcre2_compile_context* p) const { pcre2_compile_context_free(p); }
};
struct JitStackFree {
  void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }
};

// Options that give ECMAScript meaning to the PCRE2 syntax: "\u" escapes, "$" only at the
// very end (or a line feed with multi-line), "[]"/"[^]" as nothing/anything, a reference
// to an unset group matching empty. Invalid UTF-8 in a subject never matches but does not
// stop the search, and "\C" (one byte) is refused so matching stays by character.
uint32_t CompileOptions(bool caseSensitive, bool multiLine) {
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C |
                     PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY | PCRE2_ALLOW_EMPTY_CLASS |
                     PCRE2_MATCH_UNSET_BACKREF;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  if (multiLine) options |= PCRE2_MULTILINE;
  return options;
}

}  // namespace

bool RegexObject::RunPattern(const std::string& pattern, const std::string& subject,
                             bool caseSensitive, bool multiLine, bool global,
                             bool expandQuoteMarker) {
  m_matches.clear();
  m_subject = subject;

  const std::string source = expandQuoteMarker ? ExpandQuoteMarker(pattern) : pattern;
  std::unique_ptr<pcre2_compile_context, CompileContextFree> compileContext(
      pcre2_compile_context_create(nullptr));
  if (!compileContext) return false;
  // Only a line feed ends a line, for "." as well as for "^" and "$".
  pcre2_set_newline(compileContext.get(), PCRE2_NEWLINE_LF);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(
      reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
      CompileOptions(caseSensitive, multiLine), &errorCode, &errorOffset, compileContext.get()));
  if (!code) return false;

  // JIT matching is what keeps long subjects fast: besides raw speed it skips the rescans
  // a leading "[...]+" would otherwise repeat at every start. Where JIT is missing the
  // interpreter runs, held in check only by the limits.
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);

  std::unique_ptr<pcre2_match_data, MatchDataFree> matchData(
      pcre2_match_data_create_from_pattern(code.get(), nullptr));
  std::unique_ptr<pcre2_match_context, MatchContextFree> matchContext(
      pcre2_match_context_create(nullptr));
  std::unique_ptr<pcre2_jit_stack, JitStackFree> jitStack(
      pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
  if (!matchData || !matchContext) return false;
  pcre2_set_match_limit(matchContext.get(), kMatchLimit);
  pcre2_set_depth_limit(matchContext.get(), kDepthLimit);
  pcre2_set_heap_limit(matchContext.get(), kHeapLimitKiB);
  if (jitStack) pcre2_jit_stack_assign(matchContext.get(), nullptr, jitStack.get());

  const auto* text = reinterpret_cast<PCRE2_SPTR>(m_subject.data());
  const std::size_t size = m_subject.size();
  std::size_t from = 0;
  while (from <= size) {
    const int rc =
        pcre2_match(code.get(), text, size, from, 0, matchData.get(), matchContext.get());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.get());
    if (rc < 0 || ovector[1] < ovector[0]) {
      m_matches.clear();
      return false;
    }
    const std::size_t start = ovector[0];
    const std::size_t end = ovector[1];
    m_matches.push_back({start, end - start});
    if (!global) break;
    if (end > start) {
      from = end;
    } else if (end < size) {
      from = end + DecodeUtf8(m_subject, end).length;
    } else {
      break;
    }
  }
  return true;
}

int RegexObject::MatchCount() const {
  return m_matches.size() > INT_MAX ? INT_MAX : static_cast<int>(m_matches.size());
}

std::string RegexObject::MatchText(int n) const {
  if (n < 1 || n > MatchCount()) return {};
  const Match& match = m_matches[static_cast<std::size_t>(n - 1)];
  return m_subject.substr(match.start, match.length);
}

}  // namespace shiliu
