/* A C host of both interfaces: it includes each public header by its bare
   name, with nothing but include/ on its include path, uses the constants
   where C wants constant expressions and calls each export, so that the
   headers are seen to compile as C99 and to declare what the libraries
   export. Built, linked where the build can (natively), and never run. */
#include "HyphenatorInterface.h"
#include "SpellerInterface.h"
/* The system's headers after them: no constant of the interfaces takes a
   name that a system header uses. */
#if defined(_WIN32)
#include <windows.h>
#endif

/* An array size at file scope, where a size that is no constant expression
   does not compile. */
static const char* const builtinListNames[BuiltinTypeCount] = {"replacements offered", "replacements made",
                                                               "words"};

/* Case labels of each type of constant. */
static int IsUserListFailure(ResultCode result) {
  switch (result) {
    case ResultUserListReadError:
    case ResultUserListWriteFailed:
    case ResultUserListMissing:
    case ResultUserListLanguageMismatch:
      return 1;
    case ResultOk:
    case ResultNoRoom:
    case ResultPatternFileError:
    case ResultNotImplemented:
    default:
      return 0;
  }
}

static int IsRejection(uint32_t status) {
  switch (status) {
    case StatusUnknownWord:
    case StatusRepeatedWord:
      return 1;
    default:
      return 0;
  }
}

static int IsLuleSami(uint32_t language) {
  switch (language) {
    case LanguageLuleSweden:
    case LanguageLuleNorway:
      return 1;
    default:
      return 0;
  }
}

int main(void) {
  static const VorpelUnit word[] = {'s', 0};
  int32_t session = 0, instance = 0, lexicon = 1;
  uint32_t value = 0;
  InitParams params = {0x03000000u};
  VersionInfo version = {0, 0, 0, 0, 0, 0};
  LexiconOpenIn in = {word, 0, LexiconTypeMain, LanguageAny};
  LexiconOpenOut out = {0, -1, 0, 0, 0, 0};
  CheckInput check = {word, &lexicon, 1, 1, StateContinue, 0, 1};
  CheckOutput checked = {0, 0, 0, 0, 0, 0, StatusOk, 0, 0, 0, 0};
  HyphenInput hyphenIn = {word, &lexicon, 1};
  HyphenOutput hyphenOut = {0, 0, 0, 0};
  uint32_t r = SpellerVersion(&version);
  r |= SpellerInit(&session, &params);
  r |= SpellerSetOptions(session, 0, OptionRepeatedWords);
  r |= SpellerGetOptions(session, 0, &value);
  r |= SpellerDebugCommand(session, 0);
  r |= SpellerOpenLex(session, &in, &out);
  r |= SpellerCheck(session, CommandVerify, &check, &checked);
  r |= SpellerAddUdr(session, lexicon, word);
  r |= SpellerAddChangeUdr(session, 0, word, word);
  r |= SpellerDelUdr(session, lexicon, word);
  r |= SpellerClearUdr(session, lexicon);
  r |= SpellerGetSizeUdr(session, lexicon, &value);
  r |= SpellerGetListUdr(session, lexicon, 0, &checked);
  r |= (uint32_t)SpellerBuiltinUdr(session, 0);
  r |= SpellerCloseLex(session, lexicon, 1);
  r |= (uint32_t)FindWords(0, 0, 0, 0, 0, 0);
  r |= SpellerTerminate(session, 1);
  r |= HyphenatorVersion(&version);
  r |= HyphenatorInit(&instance, &params);
  r |= HyphenatorSetOptions((uint32_t)instance, 0, 0);
  r |= HyphenatorGetOptions(instance, 0, &value);
  r |= HyphenatorOpenLex(instance, &in, &out);
  r |= HyphenatorCheck(instance, &hyphenIn, &hyphenOut);
  r |= HyphenatorCloseLex(instance, lexicon, 1);
  r |= HyphenatorTerminate(instance, 1);
  r |= (uint32_t)IsUserListFailure(r) | (uint32_t)IsRejection(checked.status) | (uint32_t)IsLuleSami(out.language);
  r |= builtinListNames[BuiltinTypeCount - 1][0] == 'w' ? 0u : 1u;
  return r == ResultOk ? 0 : 1;
}
