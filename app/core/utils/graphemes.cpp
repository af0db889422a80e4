#include "app/core/utils/graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace halvoren {

namespace {

// The thread's character iterator, made on its first use and kept: making one costs far more than walking a
// name, and a list paints a name in every row. Null without ICU data.
icu::BreakIterator* threadCharacterIterator() {
  thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_FAILURE(status) ? nullptr : std::move(made);
  }();
  return iterator.get();
}

// Calls `onBoundary(end)` for the end of every cluster (UTF-16 offsets) until it returns false; the callbacks
// here never walk a text themselves (they share the thread's iterator).
template <typename F>
void forEachCluster(const QString& text, F onBoundary) {
  if (text.isEmpty()) return;
  icu::BreakIterator* it = threadCharacterIterator();
  if (!it) {
    // Without ICU data, fall back to code points rather than UTF-16 units.
    int i = 0;
    while (i < text.size()) {
      i += (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
      if (!onBoundary(i)) return;
    }
    return;
  }
  const icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
  it->setText(u);
  it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; end = it->next()) {
    if (!onBoundary(end)) return;
  }
}

}  // namespace

QStringList graphemes(const QString& text) {
  QStringList out;
  int start = 0;
  forEachCluster(text, [&](int end) {
    out << text.mid(start, end - start);
    start = end;
    return true;
  });
  return out;
}

bool containsLetter(const QString& cluster) {
  for (const char32_t cp : cluster.toUcs4()) {
    if (QChar::isLetter(cp)) return true;
  }
  return false;
}

int graphemeCount(const QString& text) {
  int count = 0;
  forEachCluster(text, [&](int) {
    ++count;
    return true;
  });
  return count;
}

QString truncateToGraphemes(const QString& text, int limit) {
  if (limit <= 0) return {};
  int count = 0;
  int cut = static_cast<int>(text.size());
  forEachCluster(text, [&](int end) {
    if (++count < limit) return true;
    cut = end;
    return false;
  });
  return text.left(cut);
}

QString truncateToUtf16Units(const QString& text, int limit) {
  if (limit <= 0) return {};
  if (text.size() <= limit) return text;
  int cut = 0;
  forEachCluster(text, [&](int end) {
    if (end > limit) return false;
    cut = end;
    return true;
  });
  return text.left(cut);
}

}  // namespace halvoren
