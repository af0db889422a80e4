// Helpers of the rotation screens' tests: a recorder of the writes (each call logged as one line: "create
// Coffee pool=3,1 fixed=- RR", "update 21 Coffee FIXED fixed=14", "executors 21 3,1", "active 21 off",
// "run 21", "delete 21"; `failWith` makes the next call throw it), people sheets answered from a script
// (each call logged; none once the answers run out), and a fixture that shows a screen over sample
// rotations in a window with the app's router.
//
// Tests only. UI thread.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/tasks/presentation/duties/duty_preview_data.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <functional>

namespace halvoren::testing {

class RecordingDutyWrites : public DutyWrites {
 public:
  QCoro::Task<qint64> create(DutyDraft draft) override {
    drafts.append(draft);
    log(QStringLiteral("create ") + draft.title + QStringLiteral(" pool=") + ids(draft.executorUserIds) +
        QStringLiteral(" fixed=") + idOr(draft.fixedAssigneeId) + u' ' + draft.rotationMode);
    co_return createdId;
  }
  QCoro::Task<> update(qint64 templateId, QString title, QString priority, bool needsAcceptance,
                       DutyRecurrence recurrence, QString rotationMode,
                       std::optional<qint64> fixedAssigneeId) override {
    recurrences.append(recurrence);
    log(QStringLiteral("update %1 %2 %3 %4 fixed=%5 review=%6")
            .arg(templateId)
            .arg(title, rotationMode, priority, idOr(fixedAssigneeId),
                 needsAcceptance ? QStringLiteral("on") : QStringLiteral("off")));
    co_return;
  }
  QCoro::Task<> replaceExecutors(qint64 templateId, QList<qint64> userIds) override {
    log(QStringLiteral("executors %1 ").arg(templateId) + ids(userIds));
    co_return;
  }
  QCoro::Task<> setActive(qint64 templateId, bool active) override {
    log(QStringLiteral("active %1 ").arg(templateId) +
        (active ? QStringLiteral("on") : QStringLiteral("off")));
    co_return;
  }
  QCoro::Task<qint64> runNow(qint64 templateId) override {
    log(QStringLiteral("run %1").arg(templateId));
    co_return createdTaskId;
  }
  QCoro::Task<> remove(qint64 templateId) override {
    log(QStringLiteral("delete %1").arg(templateId));
    co_return;
  }

  static QString ids(const QList<qint64>& list) {
    QStringList parts;
    for (qint64 id : list) parts << QString::number(id);
    return parts.join(u',');
  }
  static QString idOr(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("-");
  }

  QStringList calls;
  QList<DutyDraft> drafts;
  QList<DutyRecurrence> recurrences;
  qint64 createdId = 31;
  qint64 createdTaskId = 501;
  // Thrown by the next call after it is logged, then cleared.
  std::exception_ptr failWith;

 private:
  void log(const QString& line) {
    calls << line;
    if (failWith) std::rethrow_exception(std::exchange(failWith, nullptr));
  }
};

class ScriptedDutyPickers : public TaskPeoplePickers {
 public:
  QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget>, std::optional<qint64> chosen,
                                                   QString title) override {
    calls << QStringLiteral("one ") + RecordingDutyWrites::idOr(chosen) + u' ' + title;
    if (oneAnswers.empty()) co_return std::nullopt;
    const std::optional<PickerPerson> answer = oneAnswers.front();
    oneAnswers.pop_front();
    co_return answer;
  }
  QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget>, QList<qint64> chosen, QString title,
                                                     QSet<qint64>) override {
    calls << QStringLiteral("many ") + RecordingDutyWrites::ids(chosen) + u' ' + title;
    if (manyAnswers.empty()) co_return std::nullopt;
    const std::optional<QList<qint64>> answer = manyAnswers.front();
    manyAnswers.pop_front();
    co_return answer;
  }

  QStringList calls;
  std::deque<std::optional<PickerPerson>> oneAnswers;
  std::deque<std::optional<QList<qint64>>> manyAnswers;
};

// Shows one rotation screen over `data_`; `start` is the router's first location (its stack's bottom).
class DutyScreenTest : public ::testing::Test {
 protected:
  DutyScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~DutyScreenTest() override {
    close();
    // A held load waits on its gate; closing it lets the load end and free itself.
    if (data_.holdLoads) data_.holdLoads->close();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void close() {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }

  template <typename Screen>
  Screen* show(std::function<Screen*(foundation::ProviderContainer&, QWidget*)> build,
               const QString& start = QStringLiteral("/tasks/duty")) {
    close();
    auto overrides = data_.overrides(writes_, pickers_);
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    std::vector<foundation::Route> routes;
    for (const QString& pattern :
         {QStringLiteral("/tasks"), QStringLiteral("/tasks/duty"), QStringLiteral("/tasks/duty/create"),
          QStringLiteral("/tasks/duty/:templateId"), QStringLiteral("/tasks/duty/:templateId/edit"),
          QStringLiteral("/tasks/:taskId")}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, start});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(language_));
    window_->resize(420, 1400);
    Screen* screen = build(*container_, window_.get());
    screen->resize(420, 1400);
    window_->show();
    foundation::testing::settleUi();
    return screen;
  }

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    foundation::testing::settleUi();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  QString language_ = QStringLiteral("en");
  DutyPreviewData data_ = DutyPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<RecordingDutyWrites> writes_ = std::make_shared<RecordingDutyWrites>();
  std::shared_ptr<ScriptedDutyPickers> pickers_ = std::make_shared<ScriptedDutyPickers>();
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
