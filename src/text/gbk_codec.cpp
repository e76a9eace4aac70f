#include "text/gbk_codec.h"

#include <iconv.h>

#include <cerrno>

namespace shiliu {
namespace {

// One iconv descriptor per direction and thread: descriptors carry shift state and are
// not safe to share, and opening one per call costs more than the conversion itself.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false at a sequence it cannot convert, leaving
  // `in` pointing at it.
  bool run(const char*& in, size_t& inLeft, std::string& out) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t rc = iconv(m_cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t m_cd;
};

// Length of the UTF-8 sequence that starts with `lead`, 0 when `lead` cannot start one.
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string GbkBytesToUtf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", "CP936");
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  const char* in = gbk.data();
  size_t left = gbk.size();
  while (!converter.run(in, left, out)) {
    // Skip the unreadable lead byte, and its trail byte when it has one.
    const unsigned char lead = static_cast<unsigned char>(*in);
    size_t skip = (lead >= 0x81 && left >= 2) ? 2 : 1;
    if (skip == 2) {
      const unsigned char trail = static_cast<unsigned char>(in[1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) skip = 1;
    }
    out.push_back('?');
    in += skip;
    left -= skip;
  }
  return out;
}

std::string Utf8ToGbkBytes(std::string_view utf8) {
  thread_local Converter converter("CP936", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  const char* in = utf8.data();
  size_t left = utf8.size();
  while (!converter.run(in, left, out)) {
    const unsigned char lead = static_cast<unsigned char>(*in);
    size_t length = Utf8SequenceLength(lead);
    bool valid = length > 1 && length <= left;
    for (size_t i = 1; valid && i < length; ++i) valid = IsContinuation(static_cast<unsigned char>(in[i]));
    if (valid && length == 3) {
      const unsigned char second = static_cast<unsigned char>(in[1]);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) valid = false;
    }
    if (valid && length == 4) {
      const unsigned char second = static_cast<unsigned char>(in[1]);
      if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) valid = false;
    }
    if (!valid) {
      out.push_back('?');
      in += 1;
      left -= 1;
      continue;
    }
    out.append(length == 4 ? "??" : "?");
    in += length;
    left -= length;
  }
  return out;
}

}  // namespace shiliu
