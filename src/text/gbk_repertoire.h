#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace shiliu {

// Which characters of the Basic Multilingual Plane GBK holds, so that text already inside
// the GBK repertoire (nearly every page) passes through without being converted twice.
// Each character is asked of the codec the first time text holds it and remembered: a
// short run (one link on the command line) pays for its few characters, not for the
// whole plane.
class GbkRepertoire {
 public:
  // The process-wide table; safe to use from any thread.
  static const GbkRepertoire& Instance();

  // True when the code point (below U+10000) survives a trip through GBK unchanged.
  bool holds(char32_t codePoint) const;

 private:
  GbkRepertoire() = default;

  enum : std::uint8_t { kUnknown, kHeld, kNotHeld };
  // Two threads that meet an unknown character both ask the codec and store the same answer.
  mutable std::array<std::atomic<std::uint8_t>, 0x10000> m_state{};
};

}  // namespace shiliu
