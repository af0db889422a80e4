// The end screens of a campaign's walk. CovenantSuccessScreen (no app bar): the success badge, "Confirmed",
// the thanks, the confirmed items and, fixed under them, "Done" and "Re-read the covenant". CovenantDeclinedScreen:
// "You declined to confirm", the reason when one was given, "Start over" and "Close" (both disabled while
// busy; the app bar's back closes too). Keys "covenant-success-title", "covenant-success-done",
// "covenant-success-read", "covenant-declined-title", "covenant-resume-cta", "covenant-close-cta".
//
//   new CovenantSuccessScreen(campaign.items, onDone, [this] { reread(); }, this);
//   new CovenantDeclinedScreen(campaign, busy, onResume, onClose, this);
//
// UI thread only.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class CovenantSuccessScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantSuccessScreen(const QList<CommitmentItem>& items, std::function<void()> onDone,
                        std::function<void()> onReread, QWidget* parent = nullptr);
};

class CovenantDeclinedScreen : public QWidget {
  Q_OBJECT

 public:
  CovenantDeclinedScreen(const CommitmentCampaignDetail& campaign, bool busy, std::function<void()> onResume,
                         std::function<void()> onClose, QWidget* parent = nullptr);
};

}  // namespace halvoren
