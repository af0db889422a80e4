// The frame of a team item's page (a group's, a ministry's), alike in both:
// - makeTeamDetailFrame lays out in `page` the app bar over the page's scroll area, which a pull or F5
//   anywhere in `page` refreshes;
// - setTeamEditPill ends the bar with the item's Edit pill, or with nothing for a viewer who may not edit;
// - teamSavedItem reads what the item's edit form answered.
//
//   const TeamDetailFrame frame = makeTeamDetailFrame(this, [c, id] { return refreshGroupDetail(*c, id); });
//   frame.bar->topBar()->setTitle(group->name);
//   setTeamEditPill(frame.bar, TeamEditPill{s.groupDetailEdit(), s.groupDetailEditLabel(),
//                                           u"group-detail-edit"_s, [self] { if (self) self->edit(); }});
//   setTeamEditPill(frame.bar, std::nullopt);   // a viewer who may not edit
//   if (SmallGroupPtr saved = teamSavedItem<SmallGroup>(co_await adaptivePush(…))) show(saved);
//
// UI thread only; the widgets belong to `page`.
#pragma once

#include "app/core/ui/list/pull_to_refresh.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QWidget;

namespace halvoren {

class HalvorenAppBar;

struct TeamDetailFrame {
  HalvorenAppBar* bar = nullptr;
  QScrollArea* area = nullptr;  // takes the page's column (setScrollPageWidget)
  PullToRefresh* pull = nullptr;
};

TeamDetailFrame makeTeamDetailFrame(QWidget* page, PullToRefresh::Refresh refresh);

struct TeamEditPill {
  QString text;            // what the pill shows ("Edit")
  QString accessibleName;  // what a screen reader hears
  QString key;             // its object name
  std::function<void()> onTap;
};

void setTeamEditPill(HalvorenAppBar* bar, std::optional<TeamEditPill> edit);

// The item an edit form saved, whether it answered with the shared item or a copy; null when it answered
// nothing of the kind (left without saving).
template <typename T>
std::shared_ptr<const T> teamSavedItem(const std::any& result) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&result)) return *shared;
  if (const auto* value = std::any_cast<T>(&result)) return std::make_shared<const T>(*value);
  return nullptr;
}

}  // namespace halvoren
