#include "app/features/chat/domain/chat_rows.h"

namespace halvoren {

ChatRows::ChatRows(const QList<ChatListItem>& rows) {
  rows_.reserve(rows.size());
  for (const ChatListItem& row : rows) rows_.append(makeRow(row));
}

ChatRows::ChatRows(std::initializer_list<ChatListItem> rows) {
  rows_.reserve(qsizetype(rows.size()));
  for (const ChatListItem& row : rows) rows_.append(makeRow(row));
}

qsizetype ChatRows::indexOf(qint64 chatId) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->id == chatId) return i;
  }
  return -1;
}

QList<ChatListItem> ChatRows::toList() const {
  QList<ChatListItem> out;
  out.reserve(rows_.size());
  for (const Row& row : rows_) out.append(*row);
  return out;
}

ChatListItem& ChatRows::edit(qsizetype i) {
  // Detaches the list from its copies; a row that only this list holds changes in place.
  return rows_[i].edit();
}

bool ChatRows::operator==(const ChatRows& other) const {
  if (rows_.size() != other.rows_.size()) return false;
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (rows_[i] != other.rows_[i] && !(*rows_[i] == *other.rows_[i])) return false;
  }
  return true;
}

}  // namespace halvoren
