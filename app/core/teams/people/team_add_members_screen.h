// TeamAddMembersScreen: adds church members to a team (a small group, a ministry). It searches the
// workspace's members on the server (the text applied 300 ms after the last keystroke), offers those not yet
// in the team, keeps the people chosen across searches in the order chosen, and adds them in one request with
// the top bar's check button; a success tells how many came in and goes back to the members screen, a
// refusal is told in a toast and keeps the selection.
//
//   auto* screen = new TeamAddMembersScreen(container, groupId, std::move(port));   // see TeamAddMembersPort
//
// Before any candidate list has arrived a failure shows the full error and otherwise a progress indicator;
// afterwards the last list stays while a new search runs (a small indicator) or fails (the error under the
// picker). The features' screens are thin subclasses that fill the port. UI thread only; the pending search
// is dropped with the screen.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/teams/people/team_add_members_port.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class QStackedWidget;

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenPeoplePicker;

class TeamAddMembersScreen : public QWidget {
  Q_OBJECT

 public:
  TeamAddMembersScreen(foundation::ProviderContainer& container, qint64 teamId, TeamAddMembersPort port,
                       QWidget* parent = nullptr);
  ~TeamAddMembersScreen() override;

  // The search text in effect (after the delay).
  const QString& query() const { return query_; }
  const QList<qint64>& selected() const { return selected_; }
  bool isSubmitting() const { return submitting_; }
  bool loadedOnce() const { return loadedOnce_; }
  HalvorenPeoplePicker* picker() const { return picker_; }
  AuthTopBarCheckButton* submitButton() const { return submit_; }

  // The steps behind the picker and the check button (tests run them directly).
  void onQueryChanged(const QString& text);
  void toggle(const PickerPerson& person);
  void retryCandidates();
  QCoro::Task<> submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString key(const QString& name) const { return port_.keyPrefix + name; }
  TeamCandidatesQuery search() const { return TeamCandidatesQuery{teamId_, query_}; }
  void watchCandidates();
  void render();
  void refreshSubmit();
  void back();

  foundation::ConsumerScope scope_;
  qint64 teamId_;
  TeamAddMembersPort port_;
  QList<qint64> selected_;
  QHash<qint64, PickerPerson> selectedPeople_;
  QString query_;
  bool submitting_ = false;
  QList<TeamMemberCandidate> lastCandidates_;
  bool loadedOnce_ = false;
  foundation::Timer debounce_;
  AuthTopBarCheckButton* submit_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  QWidget* pickerPage_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* errorPage_ = nullptr;
  QWidget* queryLoading_ = nullptr;
  QWidget* inlineError_ = nullptr;
  // The watch of the candidates of the current query; replaced when the query changes.
  std::unique_ptr<foundation::ConsumerScope> candidatesScope_;
};

}  // namespace halvoren
