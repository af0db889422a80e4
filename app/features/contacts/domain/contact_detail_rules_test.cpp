// The rules under the contact detail and the person opener: which address-book entry a person is, the
// contact the detail shows as the list changes, the shared text and the month-and-day birthday.
#include "app/features/contacts/domain/contact_detail_rules.h"
#include "app/features/contacts/domain/person_ref.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact entry(qint64 id, std::optional<qint64> userId, std::optional<QString> username = std::nullopt) {
  Contact c;
  c.id = id;
  c.userId = userId;
  c.firstName = u"C"_s + QString::number(id);
  c.username = std::move(username);
  return c;
}

TEST(MatchAddressBookEntryTest, FindsThePersonByUserIdThenByAnUnlinkedHandle) {
  const QList<Contact> book{
      entry(1, 7, u"other"_s),           entry(2, 42, u"maria"_s), entry(3, std::nullopt, u" Anna "_s),
      entry(4, std::nullopt, u"anna"_s), entry(5, 99, u"bob"_s),   entry(6, std::nullopt, u"bob"_s)};
  struct Case {
    const char* what;
    qint64 userId;
    std::optional<QString> username;
    std::optional<qint64> expectedId;
  };
  const std::vector<Case> cases{
      {"by user id, whatever the handle", 42, u"someone"_s, 2},
      {"by handle in any case and with blanks; the first unlinked one wins", 500, u"  ANNA "_s, 3},
      {"a contact linked to another user is skipped", 501, u"bob"_s, 6},
      {"no handle: nothing", 502, std::nullopt, std::nullopt},
      {"a blank handle: nothing", 503, u"   "_s, std::nullopt},
      {"an unknown handle: nothing", 504, u"zed"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Contact> found = matchAddressBookEntry(book, c.userId, c.username);
    ASSERT_EQ(found.has_value(), c.expectedId.has_value());
    if (!found) continue;
    EXPECT_EQ(found->id, *c.expectedId);
    EXPECT_EQ(found->userId, c.expectedId == 2 ? 42 : c.userId) << "the person's user id is attached";
  }
  EXPECT_FALSE(matchAddressBookEntry(std::nullopt, 42, u"maria"_s)) << "a list not loaded knows nobody";
}

TEST(PersonRefTest, SplitsTheNameAtTheFirstBlankForAContactAndAnAdd) {
  const std::vector<std::tuple<QString, QString, std::optional<QString>>> cases{
      {u"Maria  Ivanova Petrovna"_s, u"Maria"_s, u"Ivanova Petrovna"_s},
      {u"  Пётр  "_s, u"Пётр"_s, std::nullopt},
      {u"Anna Lee "_s, u"Anna"_s, u"Lee"_s},
  };
  for (const auto& [name, first, last] : cases) {
    SCOPED_TRACE(name.toStdString());
    PersonRef ref{.userId = 9, .displayName = name, .username = u"h"_s, .avatarUrl = u"a.png"_s};
    const Contact c = ref.toContact();
    EXPECT_EQ(c.firstName, first);
    EXPECT_EQ(c.lastName, last);
    EXPECT_EQ(c.userId, 9);
    EXPECT_EQ(c.username, u"h"_s);
    EXPECT_EQ(c.avatarUrl, u"a.png"_s);
    EXPECT_EQ(c.source, u"MANUAL"_s);
    EXPECT_FALSE(c.serverId());
    EXPECT_FALSE(c.canMessage);
  }
  const PersonRef a{.userId = 1, .displayName = u"A"_s, .subtitle = u"admin"_s};
  PersonRef b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.subtitle = std::nullopt;
  EXPECT_NE(a, b);
}

TEST(LiveContactTest, ShowsTheListsCopyWithTheFlagsTheDetailWasOpenedWith) {
  Contact opened = entry(5, std::nullopt);
  opened.canMessage = false;
  opened.userId = 77;
  Contact listed = entry(5, std::nullopt);
  listed.isFavorite = true;
  Contact live = liveContact(QList<Contact>{entry(4, 77), listed}, opened);
  EXPECT_TRUE(live.isFavorite) << "matched by server id, not by the other entry's user id";
  EXPECT_EQ(live.userId, 77);
  EXPECT_EQ(live.canMessage, false) << "the list never carries the message flag";

  Contact coMember = entry(0, 88);
  coMember.canMessage = true;
  Contact listedMember = entry(0, 88);
  listedMember.title = u"Pastor"_s;
  live = liveContact(QList<Contact>{listedMember}, coMember);
  EXPECT_EQ(live.title, u"Pastor"_s);
  EXPECT_EQ(live.canMessage, true);

  EXPECT_EQ(liveContact(QList<Contact>{}, opened), opened) << "gone from the list: the opened copy stays";
  EXPECT_EQ(liveContact(std::nullopt, opened), opened);
  EXPECT_EQ(liveContact(QList<Contact>{entry(0, std::nullopt)}, entry(0, std::nullopt)).firstName, u"C0"_s);
}

TEST(ContactSubtitleTest, PrefersTheTitleThenGuestThenChurchMember) {
  Contact c = entry(1, 2);
  EXPECT_EQ(contactSubtitleKind(c), ContactSubtitleKind::none);
  c.source = u"WORKSPACE"_s;
  EXPECT_EQ(contactSubtitleKind(c), ContactSubtitleKind::churchMember);
  c.isGuest = true;
  EXPECT_EQ(contactSubtitleKind(c), ContactSubtitleKind::guest);
  c.title = u"  "_s;
  EXPECT_EQ(contactSubtitleKind(c), ContactSubtitleKind::guest);
  c.title = u"Choir"_s;
  EXPECT_EQ(contactSubtitleKind(c), ContactSubtitleKind::title);
}

TEST(ContactShareTextTest, JoinsTheNameTheProfileSentenceAndThePhone) {
  const auto line = [](const QString& url) { return u"Profile: "_s + url; };
  struct Case {
    std::optional<QString> phone;
    std::optional<QString> url;
    QString expected;
  };
  const std::vector<Case> cases{
      {std::nullopt, u"https://halvoren.app/anna"_s, u"Anna\nProfile: https://halvoren.app/anna"_s},
      {u" +7 900 "_s, std::nullopt, u"Anna\n+7 900"_s},
      {u"+7 900"_s, u" https://h/anna "_s, u"Anna\nProfile: https://h/anna\n+7 900"_s},
      {u"  "_s, u"  "_s, u"Anna"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(buildContactShareText(u"Anna"_s, c.phone, line, c.url), c.expected);
}

TEST(ParseMonthDayTest, AcceptsOnlyRealDaysInTheMonthDayForm) {
  EXPECT_EQ(parseMonthDay(u"03-08"_s), QDate(2000, 3, 8));
  EXPECT_EQ(parseMonthDay(u" 02-29 "_s), QDate(2000, 2, 29));
  EXPECT_EQ(parseMonthDay(u"12-31"_s), QDate(2000, 12, 31));
  for (const QString& bad : {u"2-29"_s, u"02/29"_s, u"13-01"_s, u"02-30"_s, u"04-31"_s, u"00-10"_s,
                             u"01-00"_s, u"ab-cd"_s, u""_s, u"1990-03-08"_s}) {
    EXPECT_FALSE(parseMonthDay(bad)) << bad.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
