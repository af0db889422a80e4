// SearchKeyIndex: the search text of every entry of a list, folded once (lower case, "ё" as "е") and laid
// end to end, so that a filter run on every keystroke only scans prepared text instead of folding each name
// again. Positions are those of the list the index was built from.
//
//   const SearchKeyIndex index(names);                // once per list
//   QList<qsizetype> hits = index.matching(u" ЁЛ "_s);  // the entries holding "ел", in list order
//
// A blank query matches every entry. A value type; safe on any thread once built.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

class SearchKeyIndex {
 public:
  SearchKeyIndex() = default;
  explicit SearchKeyIndex(const QStringList& texts);

  qsizetype size() const { return starts_.size(); }

  // The positions whose text contains the trimmed, folded query, ascending.
  QList<qsizetype> matching(const QString& query) const;

 private:
  // Every folded text followed by a separator that no query holds; starts_[i] is where entry i begins.
  QString keys_;
  QList<qsizetype> starts_;
};

}  // namespace halvoren
