// ctest-label: realtime (the toast comes through the real event loop)
#include "app/features/auth/presentation/login_code/login_code_dialog.h"

#include "app/core/platform/platform_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/auth/presentation/login_code/login_code_mirror.h"
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class LoginCodeLayerTest : public ::testing::Test {
 protected:
  LoginCodeLayerTest() {
    setApplicationTheme(HalvorenTheme::light());
    window.resize(400, 800);
    window.show();
    layer = createLoginCodeLayer(container, &window);
  }
  ~LoginCodeLayerTest() override {
    window.hide();
    clearApplicationTheme();
  }

  template <typename T>
  T* find(const char* key) {
    return foundation::testing::findKey<T>(window, QString::fromLatin1(key));
  }
  void publish(const QString& eventId) {
    events.add(AuthOtpEvent{u"481516"_s, eventId, std::nullopt});
    foundation::testing::settleUi();
  }

  foundation::StreamController<UserRealtimeEvent> events;
  std::shared_ptr<foundation::FakeClipboard> clipboard = std::make_shared<foundation::FakeClipboard>();
  foundation::ProviderContainer container{std::vector<foundation::Override>{
      userRealtimeEventsProvider.overrideWith([this](foundation::Ref&) { return events.stream(); }),
      clipboardProvider.overrideWith(
          [this](foundation::Ref&) -> std::shared_ptr<foundation::Clipboard> { return clipboard; })}};
  QWidget window;
  QWidget* layer = nullptr;
};

TEST_F(LoginCodeLayerTest, CopyKeepsTheDialogOpenAndCloseClearsTheMirror) {
  publish(u"e1"_s);
  auto* dialog = find<QWidget>("login-code-dialog");
  ASSERT_TRUE(dialog);
  auto* copy = find<KitTextButton>("login-code-copy");
  ASSERT_TRUE(copy);
  QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return find<QWidget>("app-toast") != nullptr; },
                                             std::chrono::seconds(5)));
  EXPECT_EQ(clipboard->text, u"481516"_s);
  EXPECT_EQ(find<QWidget>("app-toast")->findChildren<AppToast*>().value(0)->message(), u"Code copied"_s);
  EXPECT_TRUE(find<QWidget>("login-code-dialog"));

  auto* close = find<KitTextButton>("login-code-close");
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return !container.read(loginCodeMirrorProvider); },
                                             std::chrono::seconds(5)));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return find<QWidget>("login-code-dialog") == nullptr; },
                                             std::chrono::seconds(5)));
  publish(u"e1"_s);
  EXPECT_FALSE(find<QWidget>("login-code-dialog")) << "the same event is shown once";
}

}  // namespace
}  // namespace halvoren
