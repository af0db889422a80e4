// A fixture for the preset screens' tests: the forms' sample data in a container, a window to show a screen
// in, and the templates API on a fake transport whose answers the test scripts per "METHOD path" (anything
// unscripted fails as a network failure). Helpers find visible widgets by key, click, type, and read toasts.
//
// Tests only. UI thread.
#pragma once

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/tasks/presentation/presets/task_forms_preview_data.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren::testing {

class TaskPresetScreensTest : public ::testing::Test {
 protected:
  TaskPresetScreensTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskPresetScreensTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  // Builds the container and a window; the screen is made by `build` inside it.
  template <typename Build>
  auto* show(Build build) {
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (!script_.value(key).isEmpty()) return script_[key].takeFirst();
      return foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError, QStringLiteral("down"));
    });
    auto api = std::make_shared<TaskTemplatesApi>(std::make_shared<foundation::HttpClient>(base, transport_));
    auto overrides = data_.overrides(api);
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 1200);
    auto* screen = build(*container_, window_.get());
    screen->setGeometry(window_->rect());
    window_->show();
    settle();
    return screen;
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  QWidget* find(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  void type(const QString& key, const QString& text, bool enter = false) {
    auto* field = qobject_cast<HalvorenTextField*>(find(key));
    ASSERT_NE(field, nullptr) << key.toStdString();
    QTest::keyClicks(field->input()->editor(), text);
    if (enter) QTest::keyClick(field->input()->editor(), Qt::Key_Return);
    settle();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }
  QStringList requests() const {
    QStringList sent;
    for (const auto& r : transport_->requests()) sent << QString::fromLatin1(r.method) + u' ' + r.url.path();
    return sent;
  }
  foundation::Json bodyOf(int n) const {
    return foundation::parseJson(transport_->requests().at(n).body.value_or(QByteArray()));
  }
  void answer(const QString& request, foundation::Json data) {
    script_[request].append(foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}}));
  }
  static foundation::Json templateJson(qint64 id, const char* title) {
    return {{"id", id},
            {"workspaceId", 7},
            {"title", title},
            {"priority", "NORMAL"},
            {"scopeType", "NONE"},
            {"needsAcceptance", false},
            {"recurrence", nullptr},
            {"rotationMode", "FIXED"},
            {"lastRotationIdx", 0},
            {"executors", foundation::Json::array()},
            {"active", true},
            {"createdAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T09:00:00.000Z"}};
  }

  TaskFormsPreviewData data_ = TaskFormsPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  QHash<QString, QList<foundation::FakeReply>> script_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
