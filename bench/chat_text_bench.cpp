// Cutting a message text into plain runs, links and mentions, on the UI thread as each bubble is laid out:
// a 64 KiB message full of known mentions and links, next to 64 KiB of plain prose (target: at most 1.3
// times the plain figure per character, which is per run here since both texts have the same length). A
// denser message and a 1 MiB text, past the tokenizer's cap, are timed too and printed without a target.
#include "app/features/chat/domain/text/message_text_tokenizer.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype kLength = 65536;

QString repeatedTo(const QString& piece, qsizetype length) {
  QString text;
  text.reserve(length);
  while (text.size() < length) text += piece;
  text.truncate(length);
  return text;
}

const QSet<QString>& knownHandles() {
  static const QSet<QString> handles{u"anna"_s, u"boris"_s, u"maria_k"_s};
  return handles;
}

void repeated(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min",
                          [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void tokenize(benchmark::State& state, const QString& text) {
  for (auto _ : state) {
    auto tokens = halvoren::tokenizeMessageText(text, knownHandles());
    benchmark::DoNotOptimize(tokens.size());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_TokenizePlain64K(benchmark::State& state) {
  static const QString text = repeatedTo(
      u"The choir meets on Thursday at seven; bring the music and a friend. Репетиция в четверг. "_s,
      kLength);
  tokenize(state, text);
}
BENCHMARK(BM_TokenizePlain64K)->Apply(repeated);

// A message whose every line holds two known mentions and a link (or a bare domain or an e-mail address):
// about 1,700 mentions and 870 links.
void BM_TokenizeMentionsAndLinks64K(benchmark::State& state) {
  static const QString text = repeatedTo(
      u"@anna please see https://example.org/schedule/2026 for Sunday and tell @boris.\n"
      u"@maria_k the slides are on example.com; ask @anna or write to maria@mail.ru\n"
      u"@boris: https://example.org/songs/@anna has the list, @maria_k knows more.\n"_s,
      kLength);
  tokenize(state, text);
}
BENCHMARK(BM_TokenizeMentionsAndLinks64K)->Apply(repeated);

// Denser still, printed without a target: a token every 14 characters (about 2,700 mentions, known and
// unknown, and 2,000 links).
void BM_TokenizeDenseMentionsAndLinks64K(benchmark::State& state) {
  static const QString text = repeatedTo(
      u"@anna see https://example.org/p/@boris and @boris, example.com or maria@mail.ru @maria_k @nobody "_s,
      kLength);
  tokenize(state, text);
}
BENCHMARK(BM_TokenizeDenseMentionsAndLinks64K)->Apply(repeated);

void BM_TokenizeMentionsAndLinks1M(benchmark::State& state) {
  static const QString text =
      repeatedTo(u"@anna see https://example.org/p and @boris, example.com "_s, 1 << 20);
  tokenize(state, text);
}
BENCHMARK(BM_TokenizeMentionsAndLinks1M)->Apply(repeated);

}  // namespace
