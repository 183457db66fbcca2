// The host's option bits (option 0 of SetOptions and GetOptions). Each bit
// only asks for a behaviour; the check and suggestion drivers apply it.
#pragma once

#include <cstdint>

constexpr uint32_t OptionSuggestFromUserFiles = 0x1;
constexpr uint32_t OptionIgnoreAllCaps = 0x2;
constexpr uint32_t OptionIgnoreDigits = 0x4;
constexpr uint32_t OptionIgnoreRoman = 0x8;
constexpr uint32_t OptionRepeatedWords = 0x40;
constexpr uint32_t OptionRatings = 0x400;
constexpr uint32_t OptionIgnoreSingleLetters = 0x20000;
constexpr uint32_t OptionIgnoreCapitalised = 0x40000;
// SetOptions accepts these bits and keeps the supported ones.
constexpr uint32_t OptionsAccepted = 0x7044F;
constexpr uint32_t OptionsSupported = 0x6044F;
