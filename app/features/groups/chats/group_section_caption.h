// GroupSectionCaption: the caption above a section of a group's pages: the title in capitals, " · " and a
// count when one is given ("CHATS · 3"), a count badge after it when given, and, with an action, the whole
// header one tap target ending in an optional accent label and a caret.
//
//   auto* header = new GroupSectionCaption(s.groupChatsSectionTitle(), this);
//   header->setCount(3);
//   header->setAction(u"Edit"_s, [this] { openLeaders(); });
//
// 16 px at the sides, 12 above, 8 below. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace halvoren {

class CountBadge;
class KitLabel;

// "CHATS", or "CHATS · 3" with a count.
QString groupSectionCaptionText(const QString& title, std::optional<qint64> count);

class GroupSectionCaption : public TapTarget {
  Q_OBJECT

 public:
  explicit GroupSectionCaption(QString title, QWidget* parent = nullptr);

  void setCount(std::optional<qint64> count);
  void setBadge(std::optional<qint64> badge);
  // Without an action the header is not tappable and shows no caret.
  void setAction(std::optional<QString> label, std::function<void()> onTap);

  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::optional<qint64> count_;
  KitLabel* label_;
  CountBadge* badge_;
  KitLabel* actionLabel_;
  bool hasAction_ = false;
};

}  // namespace halvoren
