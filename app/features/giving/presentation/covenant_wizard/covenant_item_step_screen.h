// CovenantItemStepScreen: one item of the covenant document: the progress bars, the note of a pending
// question, the item's card (number, title, summary or body, scripture chips, "More" / "Collapse"), the
// agree and ask buttons (or the confirmed indicator of an agreed item), the previous and next controls and
// the decline button. While busy every action but the app bar's back is disabled and agree shows its
// loading state. A reader is told each item as it opens (its place, title and text) and hears the item's
// title with "I agree".
//
//   auto* step = new CovenantItemStepScreen({.campaignTitle = c.title, .items = c.items, .index = 2}, actions);
//   step->setData(next);   // another item folds its body again; the same item keeps it as it was
//
// Keys "covenant-question-badge", "covenant-item-summary", "covenant-item-body", "covenant-item-more",
// "covenant-agree-cta", "covenant-ask-question-cta", "covenant-decline-cta", "covenant-item-confirmed",
// "covenant-nav-prev", "covenant-nav-next". UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class CovenantPage;

struct CovenantItemStepData {
  QString campaignTitle;
  QList<CommitmentItem> items;
  int index = 0;
  bool busy = false;
};

struct CovenantItemStepActions {
  std::function<void()> back;
  // Absent on the first item.
  std::function<void()> previous;
  std::function<void()> next;
  std::function<void()> agree;
  std::function<void()> ask;
  std::function<void()> decline;
};

class CovenantItemStepScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantItemStepScreen(CovenantItemStepData data, CovenantItemStepActions actions,
                         QWidget* parent = nullptr);

  void setData(CovenantItemStepData data, CovenantItemStepActions actions);
  bool isExpanded() const { return expanded_; }
  const CovenantItemStepData& data() const { return data_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* buildItemCard(const CommitmentItem& item, int index);
  void addActions(QVBoxLayout* content, const CommitmentItem& item, int index);
  void toggleExpanded();
  void announceItem();

  CovenantItemStepData data_;
  CovenantItemStepActions actions_;
  bool expanded_ = false;
  CovenantPage* page_ = nullptr;
  // The key of the item a reader was told of last; another item opened is told anew.
  QString announcedKey_;
};

}  // namespace halvoren
