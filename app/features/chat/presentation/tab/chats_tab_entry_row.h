// ChatsTabEntryRow: one of the rows above the chats (the archive, acquaintance requests, other spaces): a
// glyph, a one-line label, a count (as a pill or as plain text, none below 1) and a chevron; at least 56 px.
//
//   auto* archive = new ChatsTabEntryRow(kArchiveGlyph, s.chatTabArchive(), this);
//   archive->setCount(3, ChatsTabEntryRow::CountStyle::text);
//   archive->setOnTap([this] { openArchive(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class ChatsTabEntryRow : public TapTarget {
  Q_OBJECT

 public:
  enum class CountStyle { pill, text };

  ChatsTabEntryRow(char32_t glyph, QString label, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setCount(int count, CountStyle style);
  QString label() const { return label_; }
  int count() const { return count_; }

  QSize sizeHint() const override;
  // Its label and the count it shows ("Acquaintance requests, 2").
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  QString label_;
  int count_ = 0;
  CountStyle style_ = CountStyle::text;
};

}  // namespace halvoren
