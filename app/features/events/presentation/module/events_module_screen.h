// EventsModuleScreen: the events module's list: the top bar "Events", the Upcoming / Past bar (only when
// there are past events), and the chosen tab's events in one card, or its loading, failure and empty states.
// A tap opens the event: in the pane's two-pane layout through onEventSelected, else by pushing its page. With
// autoOpenSingle and exactly one published event, that event is opened once without a tap.
//
//   EventsModuleScreenArgs args{.onEventSelected = [this](const Event& e) { select(e); },
//                               .selectedEventId = 42, .autoOpenSingle = true};
//   auto* list = new EventsModuleScreen(container, std::move(args), this);
//
// The rows are painted on the kit's virtual list as FormCardRows (eventCardRow), each tab keeping where it was
// scrolled to; Up and Down move the keyboard focus between them and Return, Enter or Space opens the focused
// one. The server gives the whole list at once, so there is no further page to ask for. The partition
// follows the schedule clock, so an event moves to Past at the first tick after the midnight that ends its
// last day. Pulling the body down or F5 reloads the list. Keys: "events-segment-bar", "events-list-loading",
// "events-list-error" (+ "-retry"), "events-empty-title", "events-upcoming-empty-title", the list
// "events-list" with rows "event-row-<id>". UI thread only.
#pragma once

#include "app/features/events/domain/event.h"
#include "app/features/events/domain/events_module_tab.h"
#include "app/features/events/presentation/module/event_partition.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace halvoren {

class FormCardRows;
class HalvorenSegmentedBar;
class HalvorenTopBar;
class ListKeyFocus;
class RebuiltScrollPage;
class VirtualListView;

struct EventsModuleScreenArgs {
  std::function<void(const Event&)> onEventSelected;
  std::optional<qint64> selectedEventId;
  bool autoOpenSingle = false;
  std::function<void()> onAutoOpened;
};

class EventsModuleScreen : public QWidget {
  Q_OBJECT

 public:
  EventsModuleScreen(foundation::ProviderContainer& container, EventsModuleScreenArgs args,
                     QWidget* parent = nullptr);
  ~EventsModuleScreen() override;

  // The pane's layout changed or its selection moved: the rows follow.
  void setSelection(std::function<void(const Event&)> onEventSelected, std::optional<qint64> selectedEventId);
  void setAutoOpen(bool autoOpenSingle, std::function<void()> onAutoOpened);
  // Whether the screen is the one the user sees (its home slot is current); an automatic opening waits for it.
  void setActive(bool active);

  EventsModuleTab tab() const;
  bool autoOpened() const { return autoOpened_; }
  VirtualListView* listView() const { return list_; }
  FormCardRows* rows() const { return rows_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void scheduleRender();
  void render();
  void showCentred(const QString& key, bool spinner, const QString& title = {}, const QString& text = {},
                   bool retry = false);
  void showList(const QList<Event>& events, EventsModuleTab tab);
  void keepScroll();
  void activate(const QString& key);
  void chooseTab(int index);
  void maybeAutoOpen(const QList<Event>& all);
  void open(const Event& event);

  foundation::ConsumerScope scope_;
  EventsModuleScreenArgs args_;
  foundation::AsyncValue<QList<Event>> events_;
  foundation::DateTime now_;
  std::optional<EventsModuleTab> chosenTab_;
  bool autoOpened_ = false;
  bool active_ = true;
  bool renderQueued_ = false;
  std::optional<EventsModuleTab> shownTab_;
  QList<Event> shownEvents_;
  QHash<int, double> scrollOfTab_;

  HalvorenTopBar* bar_ = nullptr;
  HalvorenSegmentedBar* segments_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  RebuiltScrollPage* centred_ = nullptr;
  VirtualListView* list_ = nullptr;
  FormCardRows* rows_ = nullptr;
  ListKeyFocus* focus_ = nullptr;
};

}  // namespace halvoren
