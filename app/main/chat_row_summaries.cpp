#include "app/main/chat_row_summaries.h"

namespace halvoren {

ChatRowSummary summaryOf(const ChatListItem& row) {
  ChatRowSummary summary;
  summary.id = row.id;
  summary.title = row.title();
  summary.avatarUrl = row.avatarUrl();
  summary.avatarSeed = row.avatarSeed();
  summary.unreadCount = row.unreadCount;
  summary.muted = row.muted();
  summary.lastMessageId = row.lastMessageId;
  return summary;
}

QList<ChatRowSummary> ChatRowSummaries::of(const ChatRows& rows) {
  QList<ChatRowSummary> out;
  out.reserve(rows.size());
  bool same = rows.size() == rows_.size();
  qsizetype j = 0;  // the row of the list before that the next row may be
  for (qsizetype i = 0; i < rows.size(); ++i) {
    // A row moved to the front or removed leaves one gap in the order before: look one row past it.
    if (j + 1 < rows_.size() && !rows.sameRow(i, rows_, j) && rows.sameRow(i, rows_, j + 1)) ++j;
    if (j < rows_.size() && rows.sameRow(i, rows_, j)) {
      same = same && i == j;
      out.append(summaries_.at(j++));
    } else {
      same = false;
      out.append(summaryOf(rows[i]));
    }
  }
  if (same) return summaries_;
  rows_ = rows;
  summaries_ = out;
  return out;
}

void ChatRowSummaries::clear() {
  rows_.clear();
  summaries_.clear();
}

}  // namespace halvoren
