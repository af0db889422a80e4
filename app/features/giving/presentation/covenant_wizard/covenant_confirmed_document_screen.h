// CovenantConfirmedDocumentScreen: a confirmed covenant to read again: the note that the member confirmed
// it, the introduction's summary and body, one card per item (number, check mark when agreed, title,
// summary, scripture chips and body), a caption and "Done" fixed under it. Keys "covenant-read-confirmed",
// "covenant-read-intro", "covenant-read-intro-body", "covenant-read-item-" + index,
// "covenant-read-item-body-" + index, "covenant-read-done".
//
//   new CovenantConfirmedDocumentScreen(campaign, onDone, this);
//
// UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class CovenantConfirmedDocumentScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantConfirmedDocumentScreen(const CommitmentCampaignDetail& campaign, std::function<void()> onDone,
                                  QWidget* parent = nullptr);
};

}  // namespace halvoren
