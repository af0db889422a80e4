// CheckInManualSearch: finds participants of the event by name and checks the chosen one in: a field (two
// letters or more search 350 ms after the last keystroke; fewer clear the list at once) and Cancel, then a
// spinner, the server's refusal text, a hint, or one tile per participant found (at most 20, the first
// page). A tap checks that participant in through the desk's controller and calls onCheckedIn at once.
//
//   auto* search = new CheckInManualSearch(container, {.eventId = 12, .scope = EventCheckInScope::event,
//                                                      .onClose = close, .onCheckedIn = hide}, this);
//
// An answer that arrives after the text changed again is dropped (each search has a number). Keys:
// "event-checkin-manual", "event-checkin-manual-query", "event-checkin-manual-close",
// "event-checkin-manual-loading", "event-checkin-manual-error", "event-checkin-manual-hint",
// "event-checkin-candidate-<participant id>". UI thread only.
#pragma once

#include "app/features/events/checkin/domain/event_check_in_candidate.h"
#include "app/features/events/checkin/domain/event_check_in_scope.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class TextEditingController;
class HalvorenSearchField;

struct CheckInManualSearchArgs {
  qint64 eventId = 0;
  EventCheckInScope scope = EventCheckInScope::event;
  std::optional<qint64> sessionId;
  std::function<void()> onClose;
  std::function<void()> onCheckedIn;
};

class CheckInManualSearch : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDebounce{350};

  CheckInManualSearch(foundation::ProviderContainer& container, CheckInManualSearchArgs args,
                      QWidget* parent = nullptr);
  ~CheckInManualSearch() override;

  bool loading() const { return loading_; }
  const std::optional<QString>& error() const { return error_; }
  const QList<EventCheckInCandidate>& results() const { return results_; }
  void checkIn(const EventCheckInCandidate& candidate);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void textChanged();
  QCoro::Task<> search(QString query, int generation);
  void renderBody();

  foundation::ProviderContainer& container_;
  CheckInManualSearchArgs args_;
  TextEditingController* query_;
  HalvorenSearchField* field_;
  QWidget* body_;
  QVBoxLayout* bodyColumn_;
  foundation::Timer debounce_;
  bool loading_ = false;
  std::optional<QString> error_;
  QList<EventCheckInCandidate> results_;
  int generation_ = 0;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
