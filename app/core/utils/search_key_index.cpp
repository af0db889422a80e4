#include "app/core/utils/search_key_index.h"

#include "app/core/utils/search_tokens.h"

#include <algorithm>

namespace halvoren {

namespace {

// Ends every key; a query holding it can match nothing, since no key holds it.
constexpr QChar kSeparator = QChar(0x0001);

}  // namespace

SearchKeyIndex::SearchKeyIndex(const QStringList& texts) {
  qsizetype length = 0;
  for (const QString& text : texts) length += text.size() + 1;
  keys_.reserve(length);
  starts_.reserve(texts.size());
  for (const QString& text : texts) {
    starts_.append(keys_.size());
    QString folded = searchFold(text);
    folded.replace(kSeparator, QLatin1Char(' '));
    keys_ += folded;
    keys_ += kSeparator;
  }
}

QList<qsizetype> SearchKeyIndex::matching(const QString& query) const {
  const QString needle = searchFold(query.trimmed());
  QList<qsizetype> hits;
  if (needle.isEmpty()) {
    hits.reserve(starts_.size());
    for (qsizetype i = 0; i < starts_.size(); ++i) hits.append(i);
    return hits;
  }
  if (needle.contains(kSeparator)) return hits;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = keys_.indexOf(needle, from);
    if (at < 0) break;
    // The entry holding the hit: the last start at or before it.
    const auto it = std::upper_bound(starts_.cbegin(), starts_.cend(), at);
    const qsizetype entry = (it - starts_.cbegin()) - 1;
    hits.append(entry);
    // Go on after this entry's separator: one hit per entry.
    from = entry + 1 < starts_.size() ? starts_[entry + 1] : keys_.size();
  }
  return hits;
}

}  // namespace halvoren
