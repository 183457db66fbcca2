// The constants of the main lexicon file format, shared by the engine that
// reads it and the compiler that writes it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexiconFormat {

constexpr uint32_t magic = 0x779FF320;
constexpr uint32_t version = 23;
constexpr uint32_t directoryOffsetPosition = 120;
constexpr uint32_t bannerPosition = 32;

// The identity text every file repeats at byte 32, without a terminator.
constexpr char engineBanner[] =
    "Vorpel Sami proofing engine: main lexicon, word trie and suggestion rules, v23...";
constexpr size_t engineBannerLength = sizeof(engineBanner) - 1;
static_assert(engineBannerLength == 81);

// Masked bytes and codes, and directory tags, are stored XOR these masks.
constexpr uint8_t mask1 = 0x5A;
constexpr uint8_t mask2 = 0xC3;
constexpr uint8_t tagMask = 0x2E;

// Section versions.
constexpr uint8_t wordTrieVersion = '2';
constexpr uint8_t ruleGraphVersion = 1;
constexpr uint8_t parameterVersion = 1;

// Node stream items.
constexpr uint16_t NodeListEnd = 128;
constexpr uint16_t NodeLink = 129;

// A masked code from its two bytes, and the bytes of a code.
constexpr uint16_t UnmaskCode(uint8_t b1, uint8_t b2) {
  const uint8_t low = static_cast<uint8_t>(b1 ^ mask1);
  const uint8_t high = static_cast<uint8_t>(static_cast<uint8_t>(b2 + low) ^ mask2);
  return static_cast<uint16_t>(high << 8 | low);
}
constexpr void MaskCode(uint16_t code, uint8_t& b1, uint8_t& b2) {
  const auto low = static_cast<uint8_t>(code & 0xFF);
  const auto high = static_cast<uint8_t>(code >> 8);
  b1 = static_cast<uint8_t>(low ^ mask1);
  b2 = static_cast<uint8_t>(static_cast<uint8_t>(high ^ mask2) - low);
}
static_assert(UnmaskCode(0x5A ^ 0x34, static_cast<uint8_t>((0x12 ^ 0xC3) - 0x34)) == 0x1234);

}  // namespace lexiconFormat
