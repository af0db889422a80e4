// The two steps of a meeting's survey, as the survey screen shows them:
// - MeetingSurveyIntro (step 1): the date headline, "Did the meeting happen?" with its two option cards, the
//   not-held notice, the note field and, for a held meeting, the guests card with its stepper;
// - MeetingSurveyRoster (step 2): the progress card with "Everyone — Present", the participants header and
//   one row of status chips per person, or the empty text.
//
//   auto* intro = new MeetingSurveyIntro(detail, draft, group, &note_, {.onDidMeet = …, .onGuests = …});
//   intro->setDraft(next);             // the stepper follows; a changed answer rebuilds the intro
//   auto* roster = new MeetingSurveyRoster(detail, draft, groupName, {.onMark = …, .onAllPresent = …});
//   roster->setDraft(next);            // the counter, bar, header and chips follow in place
//
// Keys as the survey screen documents. UI thread only; the note controller belongs to the screen.
#pragma once

#include "app/features/groups/domain/group_meeting.h"
#include "app/features/groups/presentation/meetings/meeting_survey_draft.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace halvoren {

struct SmallGroup;
using SmallGroupPtr = std::shared_ptr<const SmallGroup>;

class AttendanceStatusChips;
class HalvorenProgressBar;
class KitLabel;
class MeetingSurveyGuestStepper;
class TapTarget;
class TextEditingController;

class MeetingSurveyIntro : public QWidget {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void(bool)> onDidMeet;
    std::function<void(qint64)> onGuests;
  };

  MeetingSurveyIntro(const MeetingSurveyDetail& detail, const MeetingSurveyDraft& draft, SmallGroupPtr group,
                     TextEditingController* note, Callbacks callbacks, QWidget* parent = nullptr);

  void setDraft(const MeetingSurveyDraft& draft);

 private:
  void build();
  void addHeldChoice(QVBoxLayout* layout);
  void addNote(QVBoxLayout* layout);
  void addGuests(QVBoxLayout* layout);

  MeetingSurveyDetail detail_;
  MeetingSurveyDraft draft_;
  SmallGroupPtr group_;
  TextEditingController* note_;
  Callbacks callbacks_;
  MeetingSurveyGuestStepper* stepper_ = nullptr;
};

class MeetingSurveyRoster : public QWidget {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void(qint64 userId, AttendanceStatus status)> onMark;
    std::function<void()> onAllPresent;
  };

  MeetingSurveyRoster(const MeetingSurveyDetail& detail, const MeetingSurveyDraft& draft, QString groupName,
                      Callbacks callbacks, QWidget* parent = nullptr);

  void setDraft(const MeetingSurveyDraft& draft);

 private:
  void addProgress(QVBoxLayout* layout, const QString& groupName, const Callbacks& callbacks);
  QList<QWidget*> buildRows(const Callbacks& callbacks);
  void refresh();

  MeetingSurveyDetail detail_;
  MeetingSurveyDraft draft_;
  KitLabel* counter_ = nullptr;
  HalvorenProgressBar* progress_ = nullptr;
  KitLabel* guests_ = nullptr;
  QHash<qint64, AttendanceStatusChips*> chips_;
};

// The pill with "−", the count and "+": minus only above 0, plus only below 999. Keys "survey-guests-minus",
// "survey-guests-value", "survey-guests-plus".
class MeetingSurveyGuestStepper : public QWidget {
  Q_OBJECT

 public:
  MeetingSurveyGuestStepper(qint64 count, std::function<void(qint64)> onChanged, QWidget* parent = nullptr);
  void setCount(qint64 count);
  qint64 count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  qint64 count_;
  std::function<void(qint64)> onChanged_;
  TapTarget* minus_;
  TapTarget* plus_;
  KitLabel* value_;
};

}  // namespace halvoren
