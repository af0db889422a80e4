// MeetingSurveyScreen: "/groups/:groupId/meetings/:meetingId", where a leader records one meeting in two
// steps: whether it happened, the note and the guests; then who was there. Everything is sent in one request
// on "Save". From step 1 the meeting can also be deleted.
//
//   auto* screen = new MeetingSurveyScreen(container, groupId, meetingId, group);   // group may be null
//   router->setPopVeto(pageKey, screen->popVeto());    // a pop on step 2 goes back to step 1 instead
//
// The draft is seeded once, from the first loaded meeting; a reload never replaces what the leader entered.
// On a meeting not yet submitted a second tap on a person's status clears it; on a submitted one it keeps it.
// "It did not happen" sends no guests and no marks, whatever the draft holds. After a save or a delete the
// screen leaves on its own, popping or else going to the group's page.
//
// Keys: "survey-loading", "survey-error", "survey-retry", "survey-held-yes", "survey-held-no",
// "survey-not-held-notice", "survey-note-field", "survey-guests-minus", "survey-guests-value",
// "survey-guests-plus", "survey-roster-empty", "survey-marked-counter", "survey-mark-all-present",
// "survey-roster-<userId>", "survey-chip-<userId>-<status>", "survey-primary-action", "survey-delete-action",
// "survey-delete-confirm". UI thread only; a result that arrives after the screen has gone changes nothing
// on it.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/groups/domain/group_meeting.h"
#include "app/features/groups/presentation/meetings/meeting_survey_draft.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace halvoren {

struct SmallGroup;
using SmallGroupPtr = std::shared_ptr<const SmallGroup>;

class HalvorenAppBar;
class MeetingSurveyIntro;
class MeetingSurveyRoster;
class PrimaryButton;
class SecondaryButton;

class MeetingSurveyScreen : public QWidget {
  Q_OBJECT

 public:
  MeetingSurveyScreen(foundation::ProviderContainer& container, qint64 groupId, qint64 meetingId,
                      SmallGroupPtr group, QWidget* parent = nullptr);

  // A router pop veto: on step 2, before the survey is done, keeps the page and returns to step 1.
  std::function<bool()> popVeto();
  // The back button: step 2 returns to step 1; step 1 leaves, popping or else going to the group's page.
  void back();

  const std::optional<MeetingSurveyDraft>& draft() const { return draft_; }
  bool isRosterStep() const { return rosterStep_; }
  bool isDone() const { return done_; }
  bool isSubmitting() const { return submitting_; }
  bool isDeleting() const { return deleting_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void loaded(const MeetingSurveyDetail& detail);
  void renderError(std::exception_ptr error);
  void renderBar();
  void renderBody();
  void renderButtons();
  void setDraft(MeetingSurveyDraft draft);
  void mark(qint64 userId, AttendanceStatus status);
  void primary();
  void submit();
  void startDelete();
  void leaveAfterFrame();
  static QCoro::Task<> runSubmit(QPointer<MeetingSurveyScreen> self, foundation::ProviderContainer* container,
                                 qint64 groupId, qint64 meetingId, MeetingSurveyDraft draft,
                                 std::optional<QString> note);
  static QCoro::Task<> runDelete(QPointer<MeetingSurveyScreen> self, foundation::ProviderContainer* container,
                                 qint64 groupId, qint64 meetingId, MeetingSurveyDetail detail);

  foundation::ConsumerScope scope_;
  qint64 groupId_;
  qint64 meetingId_;
  SmallGroupPtr group_;
  std::optional<MeetingSurveyDetail> detail_;
  std::optional<MeetingSurveyDraft> draft_;
  bool rosterStep_ = false;
  bool submitting_ = false;
  bool deleting_ = false;
  bool done_ = false;
  bool clearOnRetap_ = true;
  bool vetoInstalled_ = false;
  TextEditingController note_;
  HalvorenAppBar* bar_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* area_ = nullptr;
  QWidget* buttons_ = nullptr;
  PrimaryButton* primary_ = nullptr;
  SecondaryButton* delete_ = nullptr;
  MeetingSurveyIntro* intro_ = nullptr;
  MeetingSurveyRoster* roster_ = nullptr;
};

}  // namespace halvoren
