// The vendor's copyright notice: 55 ASCII units ending with a period. The
// version calls return it whole; the open calls copy it without the period.
#pragma once

#include <cstddef>

constexpr char16_t vendorNotice[] = u"Copyright (c) 2026 The Vorpel Sami proofing developers.";
constexpr size_t vendorNoticeLength = sizeof(vendorNotice) / sizeof(char16_t) - 1;
static_assert(vendorNoticeLength == 55);
