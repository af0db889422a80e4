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

// Some mail clients attach the file a mailto link names, or copy people in unseen: only the address, the
// subject and the body reach the system.
TEST(UrlLauncherTest, AMailLinkKeepsOnlyItsAddressSubjectAndBody) {
  const std::pair<const char*, const char*> cases[] = {
      {"mailto:a@b.com", "mailto:a@b.com"},
      {"mailto:a@b.com?attach=/home/u/.ssh/id_rsa", "mailto:a@b.com"},
      {"mailto:a@b.com?subject=Hi%20there&attach=%2Fetc%2Fpasswd&body=See%20you",
       "mailto:a@b.com?subject=Hi%20there&body=See%20you"},
      {"MAILTO:a@b.com?Attachment=C:%5Cx&CC=c@d.org&bcc=e@f.org&Body=x%26y", "mailto:a@b.com?body=x%26y"},
      {"mailto:a@b.com?subject=one&subject=two&attach=x", "mailto:a@b.com?subject=one"},
      {"mailto:a@b.com,c@d.org?to=e@f.org", "mailto:a@b.com,c@d.org"},
      {"https://example.com/?attach=x", "https://example.com/?attach=x"},
  };
  for (const auto& [given, sent] : cases) {
    FakeUrlLauncher launcher;
    ASSERT_TRUE(launcher.launch(QUrl(QString::fromUtf8(given)))) << given;
    ASSERT_EQ(launcher.opened.size(), 1) << given;
    EXPECT_EQ(launcher.opened.first().toString(QUrl::FullyEncoded), QString::fromUtf8(sent)) << given;
  }
}

TEST(UrlLauncherTest, ASystemRefusalIsReportedAsNotOpened) {
  FakeUrlLauncher launcher;
  launcher.result = false;
  EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("https://example.com"))));
}

}  // namespace
}  // namespace halvoren::foundation
