#include "app/core/utils/external_links.h"

#include <gtest/gtest.h>
#include "foundation/ports/fake_url_launcher.h"

namespace halvoren {
namespace {

const QUrl kWeb(QStringLiteral("https://halvoren.test"));

TEST(ExternalLinksTest, OnlyAllowedSchemesReachTheLauncher) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.com/a", true},   {"http://example.com", true},
      {"mailto:a@b.com", true},          {"tel:+7900", true},
      {"https://halvoren.test/x", true}, {"file:///C:/Windows/calc.exe", false},
      {"javascript:alert(1)", false},    {"halvoren://join/1", false},
      {"ms-settings:privacy", false},
  };
  for (const auto& c : cases) {
    auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
    ExternalLinks links(launcher, kWeb);
    EXPECT_EQ(links.openExternalLink(QUrl(QString::fromUtf8(c.url))), c.opened) << c.url;
    EXPECT_EQ(launcher->opened.size(), c.opened ? 1 : 0) << c.url;
  }
}

// A server's banner or donation data may carry any text as a link; only web addresses leave the client.
TEST(ExternalLinksTest, ServerLinksOpenOnlyWithHttpOrHttps) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://pay.example.com/checkout?x=1", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Support", true},
      {"https://halvoren.test/support/platform", true},
      {"mailto:billing@example.com", false},
      {"tel:+7900", false},
      {"file:///C:/Windows/calc.exe", false},
      {"javascript:alert(1)", false},
      {"halvoren://join/1", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
    ExternalLinks links(launcher, kWeb);
    const QUrl url(QString::fromUtf8(c.url));
    EXPECT_EQ(isWebLink(url), c.opened) << c.url;
    EXPECT_EQ(links.openServerLink(url), c.opened) << c.url;
    EXPECT_EQ(launcher->opened.size(), c.opened ? 1 : 0) << c.url;
  }
}

TEST(ExternalLinksTest, WebPageWithoutTheSystemHandlerOpensNothing) {
  auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
  ExternalLinks links(launcher, kWeb);
  EXPECT_FALSE(links.openWebPage(QUrl(QStringLiteral("https://example.com")), false));
  EXPECT_TRUE(launcher->opened.isEmpty());
}

TEST(ExternalLinksTest, LegalAndJoinDocumentUrls) {
  EXPECT_EQ(legalLangCode(QStringLiteral("en")), QStringLiteral("en"));
  EXPECT_EQ(legalLangCode(QStringLiteral("de")), QStringLiteral("ru"));
  EXPECT_EQ(legalDocumentUri(kWeb, QStringLiteral("privacy"), QStringLiteral("en")).toString(),
            QStringLiteral("https://halvoren.test/legal/privacy?lang=en"));
  EXPECT_EQ(legalDocumentUri(kWeb, QStringLiteral("tos"), QStringLiteral("ru")).toString(),
            QStringLiteral("https://halvoren.test/legal?lang=ru"));
  EXPECT_EQ(
      joinDocumentUri(kWeb, QStringLiteral("/join/docs/7?v=2&lang=en"), QStringLiteral("ru")).toString(),
      QStringLiteral("https://halvoren.test/join/docs/7?v=2&lang=ru"));

  auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
  ExternalLinks links(launcher, kWeb);
  links.openLegalDocument(QStringLiteral("en"), QStringLiteral("eula"));
  EXPECT_EQ(launcher->opened, QList<QUrl>{QUrl(QStringLiteral("https://halvoren.test/legal/eula?lang=en"))});
}

}  // namespace
}  // namespace halvoren
