// FormsHubScreen: the forms module's list: the top bar "Forms" with the Available / My submissions bar, and the
// chosen tab's list, or its loading, failure and empty states. A form row opens the member fill screen:
// through onSelect in the pane's two-pane layout, else by pushing "/forms/fill/<id>" on the app router. A
// submission row opens a sheet with its answers. The rows are painted on the kit's virtual list as FormCardRows (Up and Down
// move the keyboard focus between them, Return, Enter or Space opens the focused one). The mine tab loads its
// next page when the list comes within 200 px of its end (the kit's ListNearEnd); pulling the body down, F5
// (or refresh()) reloads the current tab.
//
//   FormsHubArgs args{.onSelect = [this](const AvailableForm& f) { select(f); }, .selectedId = 42};
//   auto* hub = new FormsHubScreen(container, std::move(args), this);
//
// Only the current tab's provider is watched, so coming back to a tab loads it again. Keys:
// "forms-segment-bar", "forms-available-loading", "forms-mine-loading", "forms-list-error" (+ "-retry"),
// "forms-empty-title", the list "forms-list" with rows "available-form-<id>" and "my-submission-<id>" and the
// spinner "forms-mine-loading-more" under them while a page loads; in the answers sheet
// "form-answers-sheet" and each answer's text "form-answer-<field key>". UI thread only.
#pragma once

#include "app/core/ui/form/form_card_rows.h"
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

class QStackedLayout;

namespace halvoren {

class HalvorenSegmentedBar;
class HalvorenTopBar;
class ListKeyFocus;
class ListNearEnd;
class ListRetryRow;
class RebuiltScrollPage;
class Spinner;
class VirtualListView;

enum class FormsHubTab { available, mine };

struct FormsHubArgs {
  std::function<void(const AvailableForm&)> onSelect;
  std::optional<qint64> selectedId;
};

class FormsHubScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLoadMoreDistance = 200;

  static QString formRowKey(qint64 id) { return QStringLiteral("available-form-") + QString::number(id); }
  static QString submissionRowKey(qint64 id) {
    return QStringLiteral("my-submission-") + QString::number(id);
  }
  static QString loadingMoreKey() { return QStringLiteral("forms-mine-loading-more"); }
  static QString retryMoreKey() { return QStringLiteral("forms-mine-retry"); }

  FormsHubScreen(foundation::ProviderContainer& container, FormsHubArgs args, QWidget* parent = nullptr);
  ~FormsHubScreen() override;

  // The pane's layout or selection changed: the rows follow.
  void setSelection(std::function<void(const AvailableForm&)> onSelect, std::optional<qint64> selectedId);
  FormsHubTab tab() const { return tab_; }
  void setTab(FormsHubTab tab);
  // Reloads the current tab and completes when its new value (or failure) is there.
  QCoro::Task<> refresh();
  VirtualListView* listView() const { return list_; }
  FormCardRows* rows() const { return rows_; }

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
  // `footer`: the spinner of a page that loads, the retry row of one that failed, or none.
  enum class Footer { none, loadingMore, retryMore };
  void showRows(QList<FormCardRows::Row> rows, Footer footer, bool fresh);
  void activate(const QString& key);
  bool mineHasMore() const;
  void open(const AvailableForm& form);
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
  VirtualListView* list_ = nullptr;
  FormCardRows* rows_ = nullptr;
  Spinner* loadingMore_ = nullptr;
  ListRetryRow* retryMore_ = nullptr;
  ListNearEnd* nearEnd_ = nullptr;
  ListKeyFocus* focus_ = nullptr;
  std::optional<QList<AvailableForm>> shownForms_;
  std::optional<MyFormSubmissionsState> shownMine_;
  std::optional<qint64> shownSelectedId_;
};

}  // namespace halvoren
