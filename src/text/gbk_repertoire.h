#pragma once

#include <bitset>

namespace shiliu {

// Which characters of the Basic Multilingual Plane GBK holds, built once from the codec
// so that text already inside the GBK repertoire (nearly every page) passes through
// without being converted twice.
class GbkRepertoire {
 public:
  // The process-wide table; built on first use, safe to call from any thread.
  static const GbkRepertoire& Instance();

  // True when the code point (below U+10000) survives a trip through GBK unchanged.
  bool holds(char32_t codePoint) const { return m_holds[codePoint]; }

 private:
  GbkRepertoire();

  std::bitset<0x10000> m_holds;
};

}  // namespace shiliu
