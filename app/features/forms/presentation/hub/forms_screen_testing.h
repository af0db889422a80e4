// What the forms screen tests share: a ScreenFixture signed in to workspace 12 over the scripted server, the
// server's forms replies built from short descriptions, and typing into a form's field as a person does.
//
//   class FormFillScreenTest : public testing::FormsScreenFixture {};
//   serveFill(7, fillJson({.title = "Camp", .fields = {textField("name", true)}}));
//   startForms();
//   place(new FormFillScreen(*container_, {.formId = 7}));
//
// Tests only; UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/app_environment.h"
#include "app/core/config/config_providers.h"
#include "app/core/ui/testing/list_rows_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/di/clock_provider.h"
#include "foundation/json/json.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QString>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvoren::testing {

inline foundation::Json formField(const char* key, const char* type, bool required = false,
                                  std::vector<std::string> options = {}) {
  foundation::Json f = {
      {"key", key}, {"type", type}, {"label", std::string("Label ") + key}, {"required", required}};
  if (!options.empty()) f["options"] = options;
  return f;
}

struct FillShape {
  const char* title = "Summer camp";
  const char* kind = nullptr;
  const char* description = nullptr;
  std::vector<foundation::Json> fields;
  const char* attendeeScope = nullptr;
  const char* submittedAt = nullptr;
  const char* bannerUrl = nullptr;
};

inline foundation::Json fillJson(qint64 id, const FillShape& s) {
  foundation::Json fields = foundation::Json::array();
  for (const auto& f : s.fields) fields.push_back(f);
  foundation::Json j = {{"id", id}, {"title", s.title}, {"formVersionNo", 1}, {"fields", std::move(fields)}};
  if (s.kind) j["kind"] = s.kind;
  if (s.description) j["description"] = s.description;
  if (s.attendeeScope) j["attendeeScope"] = s.attendeeScope;
  if (s.submittedAt) j["mySubmission"] = {{"id", 900}, {"submittedAt", s.submittedAt}};
  if (s.bannerUrl) j["bannerUrl"] = s.bannerUrl;
  return j;
}

inline foundation::Json availableJson(qint64 id, const char* title, const char* kind = nullptr,
                                      const char* submittedAt = nullptr, const char* description = nullptr) {
  foundation::Json j = {{"id", id}, {"title", title}};
  if (kind) j["kind"] = kind;
  if (description) j["description"] = description;
  if (submittedAt) j["mySubmission"] = {{"id", 800 + id}, {"submittedAt", submittedAt}};
  return j;
}

inline foundation::Json mySubmissionJson(qint64 id, const char* title, const char* status,
                                         foundation::Json answers = foundation::Json::object()) {
  return {{"id", id},
          {"formId", 1},
          {"formTitle", title},
          {"formVersionNo", 1},
          {"personId", 5},
          {"status", status},
          {"answers", std::move(answers)},
          {"createdAt", "2026-05-03T09:00:00Z"},
          {"updatedAt", "2026-05-03T09:00:00Z"}};
}

inline foundation::Json submissionRecordJson(qint64 formId) {
  return {{"id", 501},
          {"formId", formId},
          {"formVersionNo", 1},
          {"personId", 5},
          {"status", "NEW"},
          {"answers", foundation::Json::object()},
          {"createdAt", "2026-05-03T09:00:00Z"},
          {"updatedAt", "2026-05-03T09:00:00Z"}};
}

class FormsScreenFixture : public ScreenFixture {
 protected:
  // A form a test may open: a pane test serves several and opens one.
  void serveFill(qint64 id, foundation::Json fill) {
    serve(QStringLiteral("GET /api/v1/forms/%1/fill-view").arg(id), ok(std::move(fill)));
  }
  void serveAvailable(std::vector<foundation::Json> forms) {
    foundation::Json list = foundation::Json::array();
    for (auto& f : forms) list.push_back(std::move(f));
    answer(QStringLiteral("GET /api/v1/forms/available"), ok(std::move(list)));
  }
  void startForms(QSize size = QSize(420, 900), std::vector<foundation::Override> extra = {},
                  const char* language = "en") {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("12"))));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(
        appEnvironmentProvider.overrideWithValue(AppEnvironment::fromString(QStringLiteral("staging"))));
    for (auto& e : extra) o.push_back(std::move(e));
    start(std::move(o), size, QLocale(QString::fromLatin1(language)));
  }

  // The hub's list of painted rows, and its rows found, tapped and scrolled to as a person does.
  VirtualListView* formsList() const { return shownList(*window_, QStringLiteral("forms-list")); }
  std::optional<QRectF> formsRow(const QString& key) {
    const std::optional<QRectF> box = shownListRow(*window_, QStringLiteral("forms-list"), key);
    settle();
    return box;
  }
  bool formsRowShown(const QString& key) { return formsRow(key).has_value(); }
  void clickFormsRow(const QString& key) {
    clickListRow(*window_, QStringLiteral("forms-list"), key);
    settle();
  }
  void scrollFormsListToEnd() {
    scrollListToEnd(*window_, QStringLiteral("forms-list"));
    settle();
  }

  // The focusable input inside the shown field "form-field-<fieldKey>" (in `within`, else anywhere in the
  // window): the field itself when nothing inside it takes the focus; null when the field is not shown.
  QWidget* fieldInput(const QString& fieldKey, QWidget* within = nullptr) const {
    const QString key = QStringLiteral("form-field-") + fieldKey;
    QWidget* field = within ? foundation::testing::findShownKey(*within, key) : find(key);
    if (!field) return nullptr;
    QWidget* input = field;
    for (QWidget* child : field->findChildren<QWidget*>())
      if (child->focusPolicy() != Qt::NoFocus && child->isVisible()) input = child;
    return input;
  }
  // Focuses that input and types `text` into it key by key.
  void type(const QString& fieldKey, const QString& text, QWidget* within = nullptr) {
    QWidget* input = fieldInput(fieldKey, within);
    ASSERT_NE(input, nullptr) << fieldKey.toStdString();
    input->setFocus();
    QTest::keyClicks(input, text);
    settle();
  }
};

}  // namespace halvoren::testing
