// The separator skip and the two word copies. Every position is a pointer
// into the host's text; a unit is only read below textEnd, so a look-ahead
// just past the range sees the text while one past the text sees nothing.
#include "engine/text/Tokeniser.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/text/CarryOver.h"
#include "engine/text/CharClassTable.h"
#include "engine/text/UnitKindTable.h"

namespace {

constexpr uint32_t letterOrDigitClasses = ClassUpper | ClassLower | ClassCaseless | ClassDigit;

// The unit `offset` places after p, or 0 when that lies at or past the end of
// the text; 0 is no letter, digit, hyphen or period. Counted rather than
// formed as a pointer, which could lie beyond the text's array.
inline char16_t UnitAfter(const char16_t* p, size_t offset, const char16_t* textEnd) {
  return static_cast<size_t>(textEnd - p) > offset ? p[offset] : 0;
}

// Four units at a time, as one 64-bit word of 16-bit lanes: whether every
// lane holds a letter from a to z, all of one class.
constexpr bool LowerAsciiShareOneClass() {
  constexpr CharClassTable classes;
  for (char16_t u = u'a'; u <= u'z'; ++u)
    if (classes.ClassOf(u) != ClassLower) return false;
  return true;
}
static_assert(LowerAsciiShareOneClass());

inline bool FourLowerAscii(uint64_t lanes) {
  constexpr uint64_t ones = 0x0001000100010001;
  constexpr uint64_t bit7 = 0x80 * ones;
  // Below 0x80 each, so the sums below stay inside their lanes.
  if ((lanes & (0xFF80 * ones)) != 0) return false;
  const uint64_t atLeastA = lanes + (0x80 - u'a') * ones;
  const uint64_t aboveZ = lanes + (0x80 - u'z' - 1) * ones;
  return (atLeastA & ~aboveZ & bit7) == bit7;
}

#if defined(__SSE2__)
// Two bits a lane, set where the lane holds a small letter from a to z.
inline uint32_t SmallLanes(__m128i units) {
  const __m128i small = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(u'a' - 1)),
                                      _mm_cmplt_epi16(units, _mm_set1_epi16(u'z' + 1)));
  return static_cast<uint32_t>(_mm_movemask_epi8(small));
}

// The small letters at the start of lanes, at most eight.
inline size_t SmallRun(uint32_t lanes) { return static_cast<size_t>(__builtin_ctz(~lanes)) / 2; }
#endif

inline bool IsRunMark(char16_t c) { return c == u'.' || c == u':'; }

inline bool IsApostrophe(char16_t c) { return c == u'\'' || c == 0x2019; }

// The end of what a word copy starting at src may read: the range, within
// the text, and no more than maxWordUnits units.
inline const char16_t* WordLimit(const char16_t* src, const char16_t* last, const char16_t* textEnd) {
  if (last > textEnd) last = textEnd;
  if (last > src && static_cast<size_t>(last - src) > maxWordUnits) last = src + maxWordUnits;
  return last;
}

inline bool EndsWithHyphen(const char16_t* dst, const char16_t* out) { return out > dst && out[-1] == u'-'; }

// The units of a run of two or three periods or colons at p with a letter
// or digit behind it inside the range; 1 when there is none.
inline size_t RunOfMarks(const char16_t* p, const char16_t* last) {
  if (last - p > 2 && IsRunMark(p[1]) && IsLetterOrDigit(p[2])) return 3;
  if (last - p > 3 && IsRunMark(p[1]) && IsRunMark(p[2]) && IsLetterOrDigit(p[3])) return 4;
  return 1;
}

}  // namespace

const char16_t* Tokeniser::SkipGap(const char16_t* first, const char16_t* last, const char16_t* textEnd) const {
  const char16_t* const end = last < textEnd ? last : textEnd;
  const char16_t* p = first;
  for (; p < end; ++p) {
    const UnitKind kind = UnitKindOf(*p);
    if (kind == UnitKind::WordUnit) break;
    if (kind == UnitKind::Space || kind == UnitKind::Stop) continue;
    carryOver.ClearPreviousWord();
    const char16_t c = *p;
    if (c == u'.' || c == u'!' || c == u'?') carryOver.SetSentenceState(1);
  }
  if (p >= end) return last;
  // An elided word such as 's-x keeps its apostrophe.
  if (p > first && IsApostrophe(p[-1]) && UnitAfter(p, 1, textEnd) == u'-') return p - 1;
  return p;
}

size_t Tokeniser::TakeWord(char16_t* dst, const char16_t* src, const char16_t* last, const char16_t* textEnd,
                           uint32_t& flagsOut) {
  uint32_t flags = 0;
  last = WordLimit(src, last, textEnd);
  char16_t* out = dst;
  const char16_t* p = src;
  // The letters and digits of a word, the most of it, in one tight loop,
  // its runs of small letters eight or four at a time.
  for (;;) {
#if defined(__SSE2__)
    // Eight units copied whole, of which the small letters up to the first
    // other unit count. The copy stays inside the buffer: eight more units
    // of the range lie ahead, and the buffer has room for twice the range.
    while (last - p >= 8) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
      const size_t run = SmallRun(SmallLanes(units));
      p += run;
      out += run;
      flags |= run != 0 ? ClassLower : 0;
      if (run < 8) break;
    }
    // The range's last four to seven units, as a word a call brings them:
    // two loads of four that overlap, both inside the range.
    if (const auto left = static_cast<size_t>(last - p); left >= 4 && left < 8) {
      const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
      const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(last - 4));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), head);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + left - 4), tail);
      // The lanes past the range are clear, so the run ends there at most.
      const size_t run = SmallRun((SmallLanes(head) & 0xFF) | (SmallLanes(tail) & 0xFF) << (2 * (left - 4)));
      p += run;
      out += run;
      flags |= run != 0 ? ClassLower : 0;
    }
#endif
    for (uint64_t lanes; last - p >= 4 && (std::memcpy(&lanes, p, sizeof lanes), FourLowerAscii(lanes)); p += 4) {
      std::memcpy(out, &lanes, sizeof lanes);
      out += 4;
      flags |= ClassLower;
    }
    uint32_t cls;
    if (p >= last || ((cls = CharClassOf(*p)) & letterOrDigitClasses) == 0) break;
    *out++ = *p++;
    flags |= cls;
  }
  for (bool more = true; more && p < last;) {
    const char16_t c = *p;
    const uint32_t cls = CharClassOf(c);
    const UnitKind kind = UnitKindOf(c);
    size_t taken = 1;
    switch (kind) {
      case UnitKind::Stop:
      case UnitKind::Space:
        taken = 0;
        break;
      case UnitKind::WordUnit:
        *out++ = c;
        break;
      case UnitKind::RealHyphen:
        *out++ = u'-';
        *out++ = u'-';
        break;
      case UnitKind::HyphenPoint:
        *out++ = u'-';
        break;
      case UnitKind::Apostrophe:
      case UnitKind::RunMark:
      case UnitKind::Other:
        if (IsLetterOrDigit(UnitAfter(p, 1, textEnd))) {
          // Inside a word only an apostrophe, a period or a colon binds.
          if (kind == UnitKind::Other) {
            taken = 0;
          } else {
            *out++ = c == 0x2019 ? u'\'' : c;
          }
          break;
        }
        if (kind == UnitKind::RunMark) taken = RunOfMarks(p, last);
        if (taken > 1) {
          // Two or three periods or colons bind when a letter or digit inside
          // the range follows (a..b, i...e).
          for (size_t i = 0; i < taken; ++i) {
            flags |= CharClassOf(p[i]);
            *out++ = p[i];
          }
          p += taken;
          continue;
        }
        // The trailing unit: kept, so that a lexicon may accept the word with it.
        if ((flags & letterOrDigitClasses) != 0 && EndsWithHyphen(dst, out)) flags |= TrailingHyphen;
        *out++ = c;
        flags |= TrailingUnit;
        more = false;
        break;
    }
    if (taken == 0) break;
    flags |= cls;
    ++p;
  }
  *out = 0;
  if ((flags & letterOrDigitClasses) != 0 && EndsWithHyphen(dst, out)) flags |= TrailingHyphen;
  flagsOut = flags;
  return static_cast<size_t>(p - src);
}

namespace {

// The suggestion copy's form of a unit between letters. U+001F stays as it
// is: a suggestion's word keeps it.
inline char16_t* AppendSeparator(char16_t* out, char16_t c) {
  switch (c) {
    case u'-':
    case 0x2011:
      *out++ = u'-';
      *out++ = u'-';
      break;
    case 0x00AD:
      *out++ = u'-';
      break;
    case 0x2019:
      *out++ = u'\'';
      break;
    default:
      *out++ = c;
      break;
  }
  return out;
}

}  // namespace

// The suggestion copy ends at a zero, which the class test alone must let through.
static_assert((CharClassTable().ClassOf(0) & letterOrDigitClasses) == 0);

size_t Tokeniser::TakeSuggestWord(char16_t* dst, const char16_t* src, const char16_t* last,
                                  const char16_t* textEnd, uint32_t& flags, const char16_t*& start) {
  flags = 0;
  start = src;
  last = WordLimit(src, last, textEnd);
  char16_t* out = dst;
  const char16_t* p = src;
  while (p < last) {
    // One look-up a unit: its class both tells a letter or digit and is kept.
    const char16_t c = *p;
    const uint32_t cls = CharClassOf(c);
    if ((cls & letterOrDigitClasses) != 0) {
      flags |= cls;
      *out++ = c;
      ++p;
      continue;
    }
    if (c == 0) break;
    // A run of separators: the word keeps it when a letter or digit follows
    // inside the range, else only the run's first unit as its trailing unit.
    flags |= cls;
    out = AppendSeparator(out, c);
    char16_t* const cut = out;
    const size_t count = static_cast<size_t>(p + 1 - src);
    uint32_t runClasses = 0;
    for (++p; p < last && *p != 0 && !IsLetterOrDigit(*p); ++p) {
      runClasses |= CharClassOf(*p);
      out = AppendSeparator(out, *p);
    }
    if (p == last || *p == 0) {
      flags |= TrailingUnit;
      *cut = 0;
      return count;
    }
    flags |= runClasses;
  }
  *out = 0;
  return static_cast<size_t>(p - src);
}
