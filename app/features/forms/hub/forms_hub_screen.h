// FormsHubScreen: the forms module's list: the top bar "Forms" with the Available / My submissions bar, and the
// chosen tab's list, or its loading, failure and empty states. A form row opens the member fill screen:
// through onSelect in the pane's two-pane layout, else by pushing "/forms/fill/<id>" on the app router. A
// submission row opens a sheet with its answers. The mine tab loads its next page when the member scrolls to
// within 200 px of its end; pulling the body down, F5 (or refresh()) reloads the current tab.
//
//   FormsHubArgs args{.onSelect = [this](const AvailableForm& f) { select(f); }, .selectedId = 42};
//   auto* hub = new FormsHubScreen(container, std::move(args), this);
//
// Only the current tab's provider is watched, so coming back to a tab loads it again. Keys:
// "forms-segment-bar", "forms-available-loading", "forms-mine-loading", "forms-list-error" (+ "-retry"),
// "forms-empty-title", rows "available-form-<id>" and "my-submission-<id>"; in the answers sheet
// "form-answers-sheet" and each answer's text "form-answer-<field key>". UI thread only.
#pragma once

#include "app/features/forms/application/my_form_submissions_controller.h"
#include "app/features/forms/domain/form_submissions.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace halvoren {

class HalvorenSegmentedBar;
class HalvorenTopBar;
class RebuiltScrollPage;

enum class FormsHubTab { available, mine };

struct FormsHubArgs {
  std::function<void(const AvailableForm&)> onSelect;
  std::optional<qint64> selectedId;
};

class FormsHubScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLoadMoreDistance = 200;

  FormsHubScreen(foundation::ProviderContainer& container, FormsHubArgs args, QWidget* parent = nullptr);
  ~FormsHubScreen() override;

  // The pane's layout or selection changed: the rows follow.
  void setSelection(std::function<void(const AvailableForm&)> onSelect, std::optional<qint64> selectedId);
  FormsHubTab tab() const { return tab_; }
  void setTab(FormsHubTab tab);
  // Reloads the current tab and completes when its new value (or failure) is there.
  QCoro::Task<> refresh();
  QScrollArea* listArea() const { return listArea_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildBar();
  void watchTab();
  void scheduleRender();
  void render();
  void renderAvailable();
  void renderMine();
  void showCentred(const QString& key, bool spinner, const QString& title = {}, const QString& text = {},
                   bool retry = false);
  void showAvailable(const QList<AvailableForm>& forms);
  void showMine(const MyFormSubmissionsState& state);
  void retry();
  void open(const AvailableForm& form);
  void onScroll();
  QCoro::Task<> showAnswers(MyFormSubmission submission);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  FormsHubArgs args_;
  FormsHubTab tab_ = FormsHubTab::available;
  std::unique_ptr<foundation::ConsumerScope> tabScope_;
  foundation::AsyncValue<QList<AvailableForm>> available_;
  foundation::AsyncValue<MyFormSubmissionsState> mine_;
  bool renderQueued_ = false;
  HalvorenTopBar* bar_ = nullptr;
  HalvorenSegmentedBar* segments_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  RebuiltScrollPage* centred_ = nullptr;
  QScrollArea* listArea_ = nullptr;
  std::optional<QList<AvailableForm>> shownForms_;
  std::optional<MyFormSubmissionsState> shownMine_;
  std::optional<qint64> shownSelectedId_;
};

}  // namespace halvoren
