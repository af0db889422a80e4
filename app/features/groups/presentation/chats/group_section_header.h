// GroupSectionHeader: the caption above a section of a group page: the title in capitals, " · " and the count
// when one is given ("LEADERS · 3"), an optional count badge after it and, with an action, the whole header
// one tap target ending in the action's label (accent) and a caret.
//
//   auto* header = new GroupSectionHeader(u"Leaders"_s, 3, this);
//   header->setAction([this] { openLeaders(); }, u"Edit"_s);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class GroupSectionHeader : public TapTarget {
  Q_OBJECT

 public:
  GroupSectionHeader(QString title, std::optional<qint64> count = std::nullopt, QWidget* parent = nullptr);

  // The caption as drawn: "LEADERS · 3".
  static QString captionOf(const QString& title, std::optional<qint64> count);
  QString caption() const { return captionOf(title_, count_); }
  void setCount(std::optional<qint64> count);
  void setBadge(std::optional<qint64> badge);
  void setAction(std::function<void()> action, std::optional<QString> label = std::nullopt);
  const std::optional<QString>& actionLabel() const { return actionLabel_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::optional<qint64> count_;
  std::optional<qint64> badge_;
  std::optional<QString> actionLabel_;
  bool hasAction_ = false;
};

}  // namespace halvoren
