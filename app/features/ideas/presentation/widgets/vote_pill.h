// VotePill: the vote control of a board card: the vote icon (filled when voted, outlined otherwise) and the
// count. Highlighted (accent fill, on-accent text) only when voted and enabled; otherwise a neutral fill, with
// dimmed text when disabled. Only an enabled pill with a tap action reacts, and its touch target is at least
// 44 by 44 pixels whatever the drawn pill's size. Callers pass the card's isVotingOpen as enabled.
//
//   auto* pill = new VotePill(card.voteCount, card.votedByMe, card.isVotingOpen(), [=] { vote(card.id); }, this);
//   pill->setState(6, true, true);            // after the optimistic vote
//   VotePill::paintPill(p, box, card.voteCount, card.votedByMe, card.isVotingOpen(), view);  // in a painted row
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtGui/QPainterPath>

#include <functional>

namespace halvoren {

class VotePill : public TapTarget {
  Q_OBJECT

 public:
  VotePill(qint64 count, bool voted, bool enabled, std::function<void()> onTap, QWidget* parent = nullptr);

  void setState(qint64 count, bool voted, bool enabled);
  qint64 count() const { return count_; }
  bool voted() const { return voted_; }
  // Whether the pill takes taps (enabled and with an action).
  bool acceptsTaps() const { return enabled_ && hasTap_; }
  // Drawn with the accent fill: voted and enabled.
  bool highlighted() const { return voted_ && enabled_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The pill's touch target for `count` (at least 44 by 44), and the pill painted centred in `box`: rows
  // painted without widgets draw the same pill. Returns the drawn pill's shape.
  static QSizeF targetSizeFor(qint64 count, const QWidget* view);
  static QPainterPath paintPill(QPainter& painter, const QRectF& box, qint64 count, bool voted, bool enabled,
                                const QWidget* view);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyTap();

  qint64 count_;
  bool voted_;
  bool enabled_;
  bool hasTap_;
  std::function<void()> onTap_;
};

}  // namespace halvoren
