// CovenantReviewScreen: the member's answers: "Your answers", a note when some item has a pending question,
// one row per item ("covenant-review-item-" + index) with its status icon, title and a chevron that opens
// the item, and "Done" fixed under it. Keys "covenant-review-title", "covenant-review-open-note",
// "covenant-review-done".
//
//   new CovenantReviewScreen(campaign.title, campaign.items, [this](int i) { open(i); }, onDone, onBack, this);
//
// UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

// One row of the review: the item's status icon, title and a chevron.
class CovenantReviewItemRow : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kIconColumn = 44;

  CovenantReviewItemRow(CommitmentItem item, std::function<void()> onTap, QWidget* parent = nullptr);
  // The glyph of the item's status: check (agreed), question (pending question) or neutral.
  char32_t statusGlyph() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CommitmentItem item_;
};

class CovenantReviewScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantReviewScreen(const QString& campaignTitle, const QList<CommitmentItem>& items,
                       std::function<void(int index)> onOpen, std::function<void()> onDone,
                       std::function<void()> onBack, QWidget* parent = nullptr);
};

}  // namespace halvoren
