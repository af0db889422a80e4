// ChatRows: the rows of a chats list, each row held once and shared by every list that shows it. Copying a
// list copies no row; a list that changes one row (a new message, a read badge) makes a new row for that chat
// only and keeps the others, so a list of n rows costs at most n pointer copies per change. Reads look like a
// list of ChatListItem values; a reader that compares two lists can tell an unchanged row by sameRow.
//
//   ChatRows rows = QList<ChatListItem>{a, b};       // the rows are made once here
//   ChatRows next = rows;                             // shares both rows
//   ChatListItem read = next[1];
//   read.unreadCount = 0;
//   next.replace(1, read);                            // a new row for b; a is still shared
//   next.sameRow(0, rows, 0);                         // true
//
// Equality is by value (a shared row is equal without looking at it). Rows never change while shared. Rows
// are shared through a count that is not atomic (local_shared.h): a list, its copies and its rows are made,
// read and dropped on the UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include <QtCore/QList>

#include <initializer_list>
#include <iterator>

namespace halvoren {

class ChatRows {
 public:
  using Row = LocalShared<ChatListItem>;
  // A new row of its own.
  static Row makeRow(const ChatListItem& row) { return Row::make(row); }

  // Walks the rows as values.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = ChatListItem;
    using difference_type = qsizetype;
    using pointer = const ChatListItem*;
    using reference = const ChatListItem&;

    const_iterator() = default;
    explicit const_iterator(QList<Row>::const_iterator at) : at_(at) {}
    reference operator*() const { return **at_; }
    pointer operator->() const { return at_->get(); }
    reference operator[](difference_type n) const { return *at_[n]; }
    const_iterator& operator++() { return ++at_, *this; }
    const_iterator operator++(int) { return const_iterator(at_++); }
    const_iterator& operator--() { return --at_, *this; }
    const_iterator operator--(int) { return const_iterator(at_--); }
    const_iterator& operator+=(difference_type n) { return at_ += n, *this; }
    const_iterator& operator-=(difference_type n) { return at_ -= n, *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.at_ - b.at_;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return (a.at_ - b.at_) <=> 0;
    }
    // The shared row under the iterator.
    const Row& row() const { return *at_; }

   private:
    QList<Row>::const_iterator at_;
  };
  using iterator = const_iterator;
  using value_type = ChatListItem;
  using size_type = qsizetype;
  using const_reference = const ChatListItem&;
  using reference = const ChatListItem&;

  ChatRows() = default;
  // Makes one shared row of each value.
  ChatRows(const QList<ChatListItem>& rows);  // NOLINT(google-explicit-constructor): a list reads as rows
  ChatRows(std::initializer_list<ChatListItem> rows);

  qsizetype size() const { return rows_.size(); }
  qsizetype count() const { return rows_.size(); }
  qsizetype length() const { return rows_.size(); }
  bool isEmpty() const { return rows_.isEmpty(); }
  bool empty() const { return rows_.isEmpty(); }
  const ChatListItem& operator[](qsizetype i) const { return *rows_[i]; }
  const ChatListItem& at(qsizetype i) const { return *rows_[i]; }
  const ChatListItem& first() const { return *rows_.first(); }
  const ChatListItem& last() const { return *rows_.last(); }
  const ChatListItem& constFirst() const { return *rows_.first(); }
  const ChatListItem& constLast() const { return *rows_.last(); }
  const ChatListItem& front() const { return *rows_.first(); }
  const ChatListItem& back() const { return *rows_.last(); }
  const_iterator begin() const { return const_iterator(rows_.cbegin()); }
  const_iterator end() const { return const_iterator(rows_.cend()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  const_iterator constBegin() const { return begin(); }
  const_iterator constEnd() const { return end(); }

  // The shared row at `i`.
  const Row& row(qsizetype i) const { return rows_[i]; }
  // Whether row `i` is the very row `j` of `other` (so equal without comparing).
  bool sameRow(qsizetype i, const ChatRows& other, qsizetype j) const { return rows_[i] == other.rows_[j]; }
  // The index of the chat's row; -1 when it is not listed.
  qsizetype indexOf(qint64 chatId) const;
  bool contains(qint64 chatId) const { return indexOf(chatId) >= 0; }
  // The values, each copied: for the few readers that need a plain list.
  QList<ChatListItem> toList() const;

  void reserve(qsizetype n) { rows_.reserve(n); }
  void clear() { rows_.clear(); }
  void append(const ChatListItem& row) { rows_.append(makeRow(row)); }
  void append(Row row) { rows_.append(std::move(row)); }
  void append(const ChatRows& rows) { rows_.append(rows.rows_); }
  // Rows `from` to `to` (not included) of `rows`, shared.
  void append(const ChatRows& rows, qsizetype from, qsizetype to) {
    rows_.append(rows.rows_.cbegin() + from, rows.rows_.cbegin() + to);
  }
  ChatRows& operator<<(const ChatListItem& row) { return append(row), *this; }
  void prepend(const ChatListItem& row) { rows_.prepend(makeRow(row)); }
  void insert(qsizetype i, const ChatListItem& row) { rows_.insert(i, makeRow(row)); }
  void insert(qsizetype i, Row row) { rows_.insert(i, std::move(row)); }
  // A new row at `i` in place of the one there.
  void replace(qsizetype i, const ChatListItem& row) { rows_[i] = makeRow(row); }
  void replace(qsizetype i, Row row) { rows_[i] = std::move(row); }
  void removeAt(qsizetype i) { rows_.removeAt(i); }
  // Row `i` to change in place: the list's own when no other list shares it, else a new copy that only
  // this list holds. Valid until the list is next changed or copied.
  ChatListItem& edit(qsizetype i);

  // This list's rows, then the other's (shared, not copied).
  ChatRows operator+(const ChatRows& other) const {
    ChatRows joined = *this;
    joined.append(other);
    return joined;
  }

  bool operator==(const ChatRows& other) const;

 private:
  QList<Row> rows_;
};

}  // namespace halvoren
