// CheckInManualSearch: finds participants of the event by name and checks the chosen one in: a field (two
// letters or more search 350 ms after the last keystroke; fewer clear the list at once) and Cancel, then a
// spinner, the server's refusal text, a hint, or one tile per participant found (at most 20, the first
// page). A tap checks that participant in through the desk's controller and calls onCheckedIn at once.
// With several posts in force a row of pills names the post the check-in goes to; the search and each
// participant's line (checked in, registered) are for that post. Without a post chosen nothing is searched
// and the panel asks for one; choosing another post searches the text again for it.
//
//   auto* search = new CheckInManualSearch(container, {.eventId = 12, .posts = {EventCheckInTarget::desk()},
//                                                      .post = EventCheckInTarget::desk(),
//                                                      .onClose = close, .onCheckedIn = hide}, this);
//
// An answer that arrives after the text or the post changed is dropped (each search has a number). A
// language switch puts the words in the new language and keeps the text, the post and the participants
// found. Keys: "event-checkin-manual", "event-checkin-manual-query", "event-checkin-manual-close",
// "event-checkin-manual-posts" (pills "event-checkin-manual-post-desk" and "…-post-session-<id>"),
// "event-checkin-manual-loading", "event-checkin-manual-error", "event-checkin-manual-hint",
// "event-checkin-candidate-<participant id>". UI thread only.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_candidate.h"
#include "app/features/events/domain/checkin/event_check_in_target.h"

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

class HalvorenChoicePills;
class HalvorenSearchField;
class KitLabel;
class KitTextButton;
class TextEditingController;

struct CheckInManualSearchArgs {
  qint64 eventId = 0;
  QList<EventCheckInTarget> posts;         // the desk's posts in force
  std::optional<EventCheckInTarget> post;  // where a check-in goes; none: the panel asks
  std::function<void()> onClose;
  std::function<void()> onCheckedIn;
  std::function<void(const EventCheckInTarget&)> onPostChosen;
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
  const std::optional<EventCheckInTarget>& post() const { return post_; }
  void choosePost(const EventCheckInTarget& post);
  void checkIn(const EventCheckInCandidate& candidate);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void textChanged();
  QCoro::Task<> search(QString query, EventCheckInTarget post, int generation);
  void startSearch(const QString& query);
  void renderPostLabels();
  void renderPosts();
  void renderBody();

  foundation::ProviderContainer& container_;
  CheckInManualSearchArgs args_;
  TextEditingController* query_;
  HalvorenSearchField* field_;
  KitTextButton* close_;
  KitLabel* postsLabel_ = nullptr;
  HalvorenChoicePills* posts_ = nullptr;
  QWidget* body_;
  QVBoxLayout* bodyColumn_;
  foundation::Timer debounce_;
  bool loading_ = false;
  std::optional<QString> error_;
  bool failedOtherwise_ = false;  // a failure without the server's words: the generic text
  std::optional<EventCheckInTarget> post_;
  QList<EventCheckInCandidate> results_;
  int generation_ = 0;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
