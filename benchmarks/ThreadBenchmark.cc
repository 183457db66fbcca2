// SpellerCheck from several threads at once, one word a call, as hosts that
// check on background threads call it: 1, 2 and 4 threads, each on a
// session of its own and all on one shared session, beside Nuspell's
// spell() from as many threads on one dictionary. A generated lexicon of
// 200,000 words, one word in ten misspelt. Figures on a shared machine mean
// something only as ratios within the run, which it prints: to one thread
// of the same kind, and to Nuspell with as many threads.
//
//   build/benchmarks/thread_benchmark [--calls N] [--rounds N] [--ours-only] [--heap-text]
//   build/benchmarks/thread_benchmark --calls N --single
//
// Each call's text is copied to the calling thread's stack first, as a
// host's word buffer, which the probes answer without touching it;
// --heap-text passes the text where it lies, off the stack, where the
// probes touch it under their fault handler.
//
// --single makes N calls on one thread and nothing else, for callgrind:
//   valgrind --tool=callgrind --toggle-collect=SpellerCheck thread_benchmark --calls 100000 --single
// gives the instructions of N calls.
#include <nuspell/dictionary.hxx>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/BestRound.h"
#include "benchmarks/GeneratedLexicon.h"
#include "engine/BuildLanguage.h"
#include "include/SpellerInterface.h"

namespace {

constexpr size_t lexiconWords = 200000;
constexpr size_t textWords = 1 << 16;
constexpr int threadCounts[] = {1, 2, 4};

struct Options {
  size_t calls = 400000;  // per thread
  int rounds = 5;
  bool oursOnly = false;
  bool single = false;
};

struct Words {
  std::vector<std::u16string> ours;
  std::vector<std::string> utf8;
};

std::string Utf8(const std::u16string& word) {
  std::string out;
  for (const char16_t u : word) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

Words MakeWords(const std::vector<std::u16string>& lexicon) {
  std::mt19937 random(11);
  Words words;
  for (size_t i = 0; i < textWords; ++i) {
    std::u16string word = lexicon[random() % lexicon.size()];
    if (random() % 10 == 0) word[random() % word.size()] = u'x';
    words.utf8.push_back(Utf8(word));
    words.ours.push_back(std::move(word));
  }
  return words;
}

int32_t OpenSession(const std::u16string& path, int32_t& lexicon) {
  int32_t session = -1;
  InitParams params{0x03000000};
  if (SpellerInit(&session, &params) != 0) return -1;
  LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  if (SpellerOpenLex(session, &in, &out) != 0) return -1;
  lexicon = out.lexicon;
  return session;
}

// Where the caller's text lies: the probes of the arguments take a system
// call for memory off the calling thread's stack (on processors without
// transactions), which would hide the cost of the call itself.
bool heapText = false;

// One thread's calls on a session, with its own output records.
long CheckWords(int32_t session, int32_t lexicon, const Words& words, size_t first, size_t calls) {
  char16_t buffer[256];
  SuggestionEntry entries[8];
  char16_t local[64];
  long unknown = 0;
  for (size_t n = 0; n < calls; ++n) {
    const std::u16string& word = words.ours[(first + n) % words.ours.size()];
    const auto length = static_cast<uint32_t>(word.size());
    const char16_t* text = word.data();
    if (!heapText && length < std::size(local)) text = std::copy(word.begin(), word.end(), local) - length;
    CheckInput input{text, &lexicon, length, 1, 1, 0, length};
    CheckOutput output{buffer, entries, 0, 0, 0, 0, 0, 0, 8, 0, 256};
    if (SpellerCheck(session, 2, &input, &output) != 0) return -1;
    if (output.status == 1) ++unknown;
  }
  return unknown;
}

// Runs body(thread) on each of the threads at once; the best wall time of
// the rounds.
double TimeThreads(int threads, int rounds, const std::function<long(int)>& body, bool& failed) {
  return BestSeconds(rounds, [&] {
    std::atomic<int> ready{0};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      running.emplace_back([&, t] {
        ready.fetch_add(1);
        while (ready.load() < threads) {
        }
        if (body(t) < 0) failed = true;
      });
    }
    for (std::thread& thread : running) thread.join();
  });
}

int Run(const Options& options) {
  const std::vector<std::u16string> lexicon = GenerateWords(lexiconWords);
  const GeneratedLexiconFile file = WriteGeneratedLexicon(lexicon, BuildLanguage, TailSharing::Shared, "threads.lex");
  const Words words = MakeWords(lexicon);

  int32_t sessionLexicon[4] = {};
  int32_t sessions[4] = {};
  for (int t = 0; t < 4; ++t) {
    sessions[t] = OpenSession(file.path, sessionLexicon[t]);
    if (sessions[t] < 0) {
      std::fprintf(stderr, "thread_benchmark: our lexicon does not open\n");
      return 2;
    }
  }
  if (options.single) return CheckWords(sessions[0], sessionLexicon[0], words, 0, options.calls) < 0 ? 1 : 0;

  std::unique_ptr<nuspell::Dictionary> nuspell;
  if (!options.oursOnly) {
    const auto folder = BenchmarkFolder();
    std::ofstream(folder / "threads.aff") << "SET UTF-8\n";
    std::ofstream dic(folder / "threads.dic");
    dic << lexicon.size() << '\n';
    for (const std::u16string& word : lexicon) dic << Utf8(word) << '\n';
    dic.close();
    nuspell = std::make_unique<nuspell::Dictionary>();
    nuspell->load_aff_dic((folder / "threads.aff").string());
  }

  std::printf("%zu calls a thread, one word a call, text %s, %u hardware threads; best of %d rounds\n\n",
              options.calls, heapText ? "on the heap" : "on the stack", std::thread::hardware_concurrency(),
              options.rounds);
  const double calls = static_cast<double>(options.calls);
  bool failed = false;
  double ownOne = 0, sharedOne = 0, nuspellOne = 0;
  for (const int threads : threadCounts) {
    const double total = calls * threads;
    const double own = total / TimeThreads(threads, options.rounds, [&](int t) {
      return CheckWords(sessions[t], sessionLexicon[t], words, static_cast<size_t>(t) * 7919, options.calls);
    }, failed);
    const double shared = total / TimeThreads(threads, options.rounds, [&](int t) {
      return CheckWords(sessions[0], sessionLexicon[0], words, static_cast<size_t>(t) * 7919, options.calls);
    }, failed);
    double peer = 0;
    if (nuspell) {
      peer = total / TimeThreads(threads, options.rounds, [&](int t) {
        long unknown = 0;
        for (size_t n = 0; n < options.calls; ++n)
          if (!nuspell->spell(words.utf8[(static_cast<size_t>(t) * 7919 + n) % words.utf8.size()])) ++unknown;
        return unknown;
      }, failed);
    }
    if (threads == 1) {
      ownOne = own;
      sharedOne = shared;
      nuspellOne = peer;
    }
    std::printf("%d thread%s  own sessions %10.0f words/s (x%4.2f of one)  shared session %10.0f words/s (x%4.2f of one)",
                threads, threads == 1 ? " " : "s", own, own / ownOne, shared, shared / sharedOne);
    if (nuspell)
      std::printf("  Nuspell %10.0f words/s (x%4.2f of one)  own/Nuspell x%4.2f", peer, peer / nuspellOne,
                  own / peer);
    std::printf("\n");
  }
  for (int t = 0; t < 4; ++t) SpellerTerminate(sessions[t], 1);
  if (failed) {
    std::fprintf(stderr, "thread_benchmark: a call failed\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--calls" && i + 1 < argc) {
      options.calls = std::strtoul(argv[++i], nullptr, 10);
    } else if (argument == "--rounds" && i + 1 < argc) {
      options.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--ours-only") {
      options.oursOnly = true;
    } else if (argument == "--single") {
      options.single = true;
    } else if (argument == "--heap-text") {
      heapText = true;
    } else {
      std::fprintf(stderr, "usage: %s [--calls N] [--rounds N] [--ours-only | --single] [--heap-text]\n", argv[0]);
      return 2;
    }
  }
  return Run(options);
}
