// MinistrySectionHeader: the caption above a section of the ministry pages and the chat creation page: the
// title in capitals, " · " and the count when one is given ("LEADERS · 3"). With an action the whole header is
// one tap target ending in the action's label (accent) and a chevron (accent with a label, tertiary without).
//
//   auto* header = new MinistrySectionHeader(u"Leaders"_s, 3, u"Edit"_s, [this] { openLeaders(); }, this);
//   auto* plain = new MinistrySectionHeader(u"Chats"_s);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class MinistrySectionHeader : public TapTarget {
  Q_OBJECT

 public:
  explicit MinistrySectionHeader(QString title, std::optional<qint64> count = std::nullopt,
                                 std::optional<QString> actionLabel = std::nullopt,
                                 std::function<void()> onAction = {}, QWidget* parent = nullptr);

  // The caption as drawn: "LEADERS · 3".
  static QString captionOf(const QString& title, std::optional<qint64> count);
  QString caption() const { return captionOf(title_, count_); }
  const std::optional<QString>& actionLabel() const { return actionLabel_; }
  bool hasAction() const { return hasAction_; }

  void setCount(std::optional<qint64> count);
  void setAction(std::function<void()> onAction, std::optional<QString> actionLabel = std::nullopt);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::optional<qint64> count_;
  std::optional<QString> actionLabel_;
  bool hasAction_ = false;
};

}  // namespace halvoren
