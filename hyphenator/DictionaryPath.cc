/*
 * Rewrites only the pattern path's file name into the dictionary's name.
 */
#include "hyphenator/DictionaryPath.h"

std::u16string DeriveDictionaryPath(const std::u16string& patternPath) {
  std::u16string path = patternPath;
  const size_t separator = path.find_last_of(u"\\/");
  const size_t nameStart = separator == std::u16string::npos ? 0 : separator + 1;
  // For example, "d:\hyph\sepat.lex" becomes "d:\hyph\sedic.lex".
  if (const size_t pat = path.find(u"pat", nameStart); pat != std::u16string::npos) {
    path.replace(pat, 3, u"dic");
  } else if (const size_t dot = path.rfind(u'.'); dot != std::u16string::npos && dot >= nameStart) {
    path.insert(dot, u"-dic");
  } else {
    path += u"-dic";
  }
  return path;
}
