#include "foundation/ports/fake_url_launcher.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

TEST(UrlLauncherTest, OnlyWebMailAndPhoneSchemesReachTheSystem) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/a?b=1", true},
      {"HTTP://example.com", true},
      {"mailto:a@b.com", true},
      {"tel:+15551234", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"halvoren://chat/1", false},
      {"smb://host/share", false},
      {"example.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    FakeUrlLauncher launcher;
    const QUrl url(QString::fromUtf8(c.url));
    EXPECT_EQ(launcher.launch(url), c.allowed) << c.url;
    EXPECT_EQ(launcher.opened.size(), c.allowed ? 1 : 0) << c.url;
  }
}

TEST(UrlLauncherTest, ASystemRefusalIsReportedAsNotOpened) {
  FakeUrlLauncher launcher;
  launcher.result = false;
  EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("https://example.com"))));
}

}  // namespace
}  // namespace halvoren::foundation
