// MinistriesTopBar: the idle top bar of the ministries list: "Ministries" with the list's sync line under it
// and, while a create action is given, the round glass plus button "Create ministry"
// ("ministries-create-button").
//
//   auto* bar = new MinistriesTopBar(this);
//   bar->setSubtitle(offlineSubtitle(this, status, std::nullopt, false));
//   bar->setOnCreate(canManage ? std::function<void()>([this] { compose(); }) : nullptr);
//
// UI thread only.
#pragma once

#include "app/core/teams/panes/team_top_bar.h"
#include "app/core/ui/glass/glass_icon_button.h"

namespace halvoren {

class MinistriesTopBar : public TeamTopBar {
  Q_OBJECT

 public:
  explicit MinistriesTopBar(QWidget* parent = nullptr);

 protected:
  QString createLabel() const override;
};

}  // namespace halvoren
