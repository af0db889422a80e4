// A fixture for the field controls' tests: a container with a fake clock (and whatever overrides a test
// adds), a window in the chosen theme and language to show a control in, and helpers that find shown widgets
// by key, click, type and read toasts.
//
// Tests only. UI thread.
#pragma once

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/forms/domain/form_fill.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvoren::testing {

class FormFieldsTest : public ::testing::Test {
 protected:
  FormFieldsTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~FormFieldsTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi(*clock_);
    clearApplicationTheme();
  }

  // Makes the container (once) with the clock and `overrides_`.
  foundation::ProviderContainer& container() {
    if (!container_) {
      auto overrides = overrides_;
      overrides.push_back(
          foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
      container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    }
    return *container_;
  }

  // Shows the widget that `build` makes (given the window as parent) at the top of a 420 × 1400 window.
  template <typename Build>
  auto* show(Build build, const QString& language = QStringLiteral("en")) {
    container();
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(language));
    window_->resize(420, 1400);
    auto* widget = build(*container_, window_.get());
    widget->setGeometry(0, 0, 420, 1400);
    window_->show();
    settle();
    return widget;
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  QWidget* find(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void click(const QString& key) {
    QWidget* w = find(key);
    ASSERT_NE(w, nullptr) << key.toStdString();
    foundation::testing::clickCentre(w, key);
    settle();
  }
  void type(const QString& key, const QString& text) {
    auto* field = qobject_cast<HalvorenTextField*>(find(key));
    ASSERT_NE(field, nullptr) << key.toStdString();
    QTest::keyClicks(field->input()->editor(), text);
    settle();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }
  static FormFillField field(const QString& key, const QString& type, bool required = false,
                             QStringList options = {}) {
    FormFillField f;
    f.key = key;
    f.type = type;
    f.label = key;
    f.required = required;
    f.options = std::move(options);
    return f;
  }

  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::vector<foundation::Override> overrides_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
