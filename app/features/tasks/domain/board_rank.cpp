#include "app/features/tasks/domain/board_rank.h"

#include "app/features/tasks/domain/board_rank_exception.h"

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

constexpr char kRankDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kRankBase = 62;

int rankDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'Z') return 10 + (u - u'A');
  if (u >= u'a' && u <= u'z') return 36 + (u - u'a');
  throw BoardRankException(u"rank contains a non-alphabet char: \""_s + c + u"\""_s);
}

QString rankDigit(int value) { return QString(QChar::fromLatin1(kRankDigits[value])); }

QString midpoint(const QString& a, const std::optional<QString>& b) {
  if (b && !(a < *b)) throw BoardRankException(u"midpoint of ordered pair only"_s);
  if (a.endsWith(u'0') || (b && b->endsWith(u'0'))) {
    throw BoardRankException(u"neighbour ends in the lowest digit"_s);
  }
  if (b) {
    // The common prefix, reading a as padded with "0" beyond its end.
    qsizetype n = 0;
    while (n < b->size() && (n < a.size() ? a.at(n) : u'0') == b->at(n)) ++n;
    if (n > 0) return b->left(n) + midpoint(a.mid(n), b->mid(n));
  }
  const int da = a.isEmpty() ? 0 : rankDigitValue(a.at(0));
  const int db = b ? rankDigitValue(b->at(0)) : kRankBase;
  // Halves round up: (da + db + 1) / 2 in integers.
  if (db - da > 1) return rankDigit((da + db + 1) / 2);
  if (b && b->size() > 1) return b->left(1);
  return rankDigit(da) + midpoint(a.size() >= 2 ? a.mid(1) : QString(), std::nullopt);
}

}  // namespace

QString BoardRank::between(const std::optional<QString>& lower, const std::optional<QString>& upper) {
  const QString low = lower.value_or(QString());
  std::optional<QString> high = upper;
  if (high && high->isEmpty()) high.reset();
  if (high && !(low < *high)) {
    throw BoardRankException(u"neighbours out of order: \""_s + low + u"\" >= \""_s + *high + u"\""_s);
  }
  return midpoint(low, high);
}

QString BoardRank::forInsert(const QList<std::optional<QString>>& ranks, qsizetype index) {
  const qsizetype at = std::clamp<qsizetype>(index, 0, ranks.size());
  const std::optional<QString> lower = at > 0 ? ranks.at(at - 1) : std::nullopt;
  const std::optional<QString> upper = at < ranks.size() ? ranks.at(at) : std::nullopt;
  return between(lower, upper);
}

}  // namespace halvoren
