#include "app/features/chat/presentation/link_card_target.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/presentation/bubble_body.h"
#include "app/l10n/locale_resolution.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct LinkCardCase {
  QString url;
  std::optional<QString> opens;  // what a tap hands to the launcher
  QString host;                  // what the card shows
};

// The preview's URL comes from the message's sender: only a web address opens, and the card names the host
// that address really goes to.
const std::vector<LinkCardCase>& linkCardCases() {
  static const std::vector<LinkCardCase> cases = {
      {u"https://example.org/a?b=1"_s, u"https://example.org/a?b=1"_s, u"example.org"_s},
      {u"HTTP://Example.ORG"_s, u"http://example.org"_s, u"example.org"_s},
      {u"https://bank.example@evil.example/login"_s, u"https://bank.example@evil.example/login"_s,
       u"evil.example"_s},
      {u" https://example.org/x y"_s, u"https://example.org/x%20y"_s, u"example.org"_s},
      {u"mailto:a@b.com?attach=/home/u/.ssh/id_rsa"_s, std::nullopt, {}},
      {u"tel:+15551234"_s, std::nullopt, {}},
      {u"file:///etc/passwd"_s, std::nullopt, {}},
      {u"file://host/share/x.png"_s, std::nullopt, {}},
      {u"javascript:alert(1)"_s, std::nullopt, {}},
      {u"halvoren://chat/1"_s, std::nullopt, {}},
      {u"smb://host/share"_s, std::nullopt, {}},
      {u"https://"_s, std::nullopt, {}},
      {u"example.org"_s, std::nullopt, {}},
      {u""_s, std::nullopt, {}},
      // A host in another script is shown in its letters only when they cannot pass for Latin ones: a label
      // that mixes scripts, or is written in letters that imitate Latin, shows its ASCII form.
      {u"https://xn--80ak6aa92e.com/login"_s, u"https://xn--80ak6aa92e.com/login"_s, u"xn--80ak6aa92e.com"_s},
      {u"https://аррӏе.com"_s, u"https://xn--80ak6aa92e.com"_s, u"xn--80ak6aa92e.com"_s},
      {u"https://ѕсоре.com"_s, u"https://xn--e1argc3h.com"_s, u"xn--e1argc3h.com"_s},
      {u"https://pаypal.com/"_s, u"https://xn--pypal-4ve.com/"_s, u"xn--pypal-4ve.com"_s},
      {u"https://gооgle.com"_s, u"https://xn--ggle-55da.com"_s, u"xn--ggle-55da.com"_s},
      {u"https://mail.gооgle.com"_s, u"https://mail.xn--ggle-55da.com"_s, u"mail.xn--ggle-55da.com"_s},
      {u"https://xn--e1afmkfd.xn--p1ai/"_s, u"https://xn--e1afmkfd.xn--p1ai/"_s, u"пример.рф"_s},
      {u"https://bücher.de"_s, u"https://xn--bcher-kva.de"_s, u"bücher.de"_s},
      {u"https://日本語.jp"_s, u"https://xn--wgv71a119e.jp"_s, u"日本語.jp"_s},
  };
  return cases;
}

TEST(LinkCardTargetTest, OnlyWebAddressesOpenAndTheirHostIsShown) {
  for (const LinkCardCase& c : linkCardCases()) {
    const auto target = linkCardTargetOf(c.url);
    ASSERT_EQ(target.has_value(), c.opens.has_value()) << c.url.toStdString();
    if (!target) continue;
    EXPECT_EQ(target->url, *c.opens) << c.url.toStdString();
    EXPECT_EQ(target->host, c.host) << c.url.toStdString();
  }
}

TEST(LinkCardTargetTest, ATapOnTheCardOpensOnlyItsWebAddress) {
  setApplicationTheme(HalvorenTheme::light());
  const auto labels =
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  QWidget view;
  for (const LinkCardCase& c : linkCardCases()) {
    ChatMessage message;
    message.id = 1;
    message.localId = u"srv-1"_s;
    message.content = LinkContent{.url = c.url, .title = u"Your bank"_s, .siteName = u"bank.example"_s};
    auto body = makeBubbleBody(BubbleBodyInputs{.message = message, .labels = labels});
    ASSERT_TRUE(body);
    const QSizeF size = body->layOut(300, &view);
    const QString part = body->partAt(QPointF(10, size.height() - 5));
    EXPECT_EQ(part, c.opens ? u"link:"_s + *c.opens : QString()) << c.url.toStdString();
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
