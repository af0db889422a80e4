// EventCheckInScreen: the volunteer's check-in desk of one event ("Check-in"): it loads what the member may
// do there, has them tick their posts (or takes the only one), remembers them per event, drops stored posts
// the server no longer offers, and then runs the desk. This client has no camera scanner, so the desk says
// that scanning is done in the mobile app and offers, in the app bar, the search by name (and the post
// switch when more than one post is offered), which no card covers; each attempt then shows at the bottom as
// the verdict, choice, removed or failure card, exactly as a scanned badge's would.
//
//   auto* desk = new EventCheckInScreen(container, 12);
//
// Back pops or goes to the event's page. Keys: "event-checkin", "event-checkin-loading",
// "event-checkin-message" (+ "-text"), "event-checkin-scope-banner", "event-checkin-manual-open",
// "event-checkin-scope-switch", "event-checkin-attempt-pending" and the cards', picker's and search's keys.
// UI thread only.
#pragma once

#include "app/core/ui/common/rebuilt_part.h"
#include "app/features/events/application/checkin/check_in_attempt.h"
#include "app/features/events/domain/checkin/event_check_in_context.h"
#include "app/features/events/domain/event_schedule.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class CheckInDesk;
class CheckInScopePicker;
struct EventCheckInResult;
class HalvorenAppBar;

class EventCheckInScreen : public QWidget {
  Q_OBJECT

 public:
  EventCheckInScreen(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent = nullptr);
  ~EventCheckInScreen() override;

  qint64 eventId() const { return eventId_; }
  CheckInDesk& desk() const { return *desk_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class Mode { none, loading, message, picker, desk };

  void scheduleRender();
  void render();
  void showLoading();
  void showMessage(char32_t icon, const QString& text);
  void showPicker(const EventCheckInContext& context);
  void showDesk(const EventCheckInContext& context);
  // The content before leaves (clearContent) until the next one stands (showContent), which takes the keyboard
  // on it by name.
  void clearContent();
  void showContent();
  void showBarActions(bool canSwitch);
  void hideBarActions();
  void renderPanel();
  QWidget* buildVerdictPanel(const EventCheckInResult& result);
  void renderOverlay();
  void layoutLayers();
  void back();

  foundation::ConsumerScope scope_;
  qint64 eventId_;
  std::unique_ptr<CheckInDesk> desk_;
  foundation::AsyncValue<EventCheckInContext> context_;
  std::optional<EventSchedule> schedule_;
  foundation::DateTime now_;
  std::optional<CheckInAttempt> attempt_;
  std::optional<CheckInAttempt> panelOf_;
  bool panelShown_ = false;

  HalvorenAppBar* bar_;
  QWidget* host_;
  QWidget* content_ = nullptr;
  std::optional<RebuiltPart> leavingContent_;
  QWidget* panel_ = nullptr;
  QWidget* overlay_ = nullptr;
  CheckInScopePicker* picker_ = nullptr;
  Mode mode_ = Mode::none;
  QString modeKey_;
  bool barActions_ = false;
  bool renderQueued_ = false;
  bool autoChoiceQueued_ = false;
  bool dropQueued_ = false;
};

}  // namespace halvoren
