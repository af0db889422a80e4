// CovenantCoverScreen: the cover of a campaign with an introduction: the covenant tile, the campaign's title,
// its number of items, the introduction's summary and a link to the full introduction (a sheet), and the
// begin button fixed under it. Keys "covenant-cover-title", "covenant-cover-intro",
// "covenant-cover-read-full", "covenant-cover-start"; the sheet's text "covenant-intro-sheet-body".
//
//   new CovenantCoverScreen(campaign, onBack, [this] { begin(); }, this);
//
// UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class CovenantCoverScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantCoverScreen(const CommitmentCampaignDetail& campaign, std::function<void()> onBack,
                      std::function<void()> onBegin, QWidget* parent = nullptr);

  // Opens the sheet with the full introduction over `context`'s window.
  static void showIntroSheet(QWidget* context, const QString& introBody);
};

}  // namespace halvoren
