// TeamSectionHeader: the caption above a section of a team's pages (a small group's, a ministry's): the
// title in capitals, " · " and the count when one is given ("LEADERS · 3"), an optional count badge after it
// and, with an action, the whole header one tap target ending in the action's label (accent) and a caret
// (accent with a label, tertiary without). The caret's size and the room around the label are the feature's
// (TeamSectionHeaderStyle).
//
//   auto* header = new TeamSectionHeader(u"Leaders"_s, 3, {.caret = 20, .labelGap = 4}, this);
//   header->setAction([this] { openLeaders(); }, u"Edit"_s);
//
// 16 px at the sides, 12 above, 8 below. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

struct TeamSectionHeaderStyle {
  double caret = 14;
  // The room between the action label and the caption.
  double labelGap = 8;
  // Whether the caption's line is as high as the caret even without an action.
  bool lineHoldsCaret = true;
};

class TeamSectionHeader : public TapTarget {
  Q_OBJECT

 public:
  TeamSectionHeader(QString title, std::optional<qint64> count, TeamSectionHeaderStyle style,
                    QWidget* parent = nullptr);

  // The caption as drawn: "LEADERS · 3".
  static QString captionOf(const QString& title, std::optional<qint64> count);
  QString caption() const { return captionOf(title_, count_); }
  const std::optional<QString>& actionLabel() const { return actionLabel_; }
  bool hasAction() const { return hasAction_; }

  void setCount(std::optional<qint64> count);
  void setBadge(std::optional<qint64> badge);
  void setAction(std::function<void()> action, std::optional<QString> label = std::nullopt);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double lineHeight() const;

  QString title_;
  std::optional<qint64> count_;
  TeamSectionHeaderStyle style_;
  std::optional<qint64> badge_;
  std::optional<QString> actionLabel_;
  bool hasAction_ = false;
};

}  // namespace halvoren
