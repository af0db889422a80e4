// The sets list's small parts: a set row's subtitle in both languages, its visibility badge, what the edit
// sheet lets the user choose as visibility for each membership, and the service day kept as a calendar day.
#include "app/features/songs/presentation/set_sheets/song_set_edit_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_row.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

SongSet setOf(qint64 id, int songs, std::optional<foundation::DateTime> date, const char* visibility,
              std::optional<QString> author = std::nullopt) {
  SongSet set;
  set.id = id;
  set.title = u"Easter"_s;
  set.itemCount = songs;
  set.serviceDate = date;
  set.visibility = QString::fromLatin1(visibility);
  set.authorName = std::move(author);
  return set;
}

class SongSetListRowsTest : public ::testing::Test {
 protected:
  SongSetListRowsTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~SongSetListRowsTest() override { clearApplicationTheme(); }
  QWidget* window(const char* language) {
    auto& w = windows_.emplace_back(std::make_unique<QWidget>());
    w->setLocale(QLocale(QString::fromLatin1(language)));
    return w.get();
  }
  std::vector<std::unique_ptr<QWidget>> windows_;
};

TEST_F(SongSetListRowsTest, Subtitle) {
  const auto march5 = foundation::DateTime::utc(2026, 3, 5);
  struct Case {
    SongSet set;
    const char* en;
    const char* ru;
  };
  const Case cases[] = {
      {setOf(1, 3, march5, "PERSONAL"), "5 Mar · 3 songs", "5 мар. · 3 песни"},
      {setOf(1, 1, std::nullopt, "PERSONAL"), "1 song", "1 песня"},
      {setOf(1, 5, std::nullopt, "PERSONAL"), "5 songs", "5 песен"},
      {setOf(1, 0, std::nullopt, "PERSONAL"), "0 songs", "0 песен"},
      {setOf(1, 2, std::nullopt, "WORKSPACE", u"Anna Smith"_s), "2 songs · \u2068Anna Smith\u2069",
       "2 песни · \u2068Anna Smith\u2069"},
      {setOf(1, 2, std::nullopt, "PERSONAL", u"Anna Smith"_s), "2 songs", "2 песни"},
      {setOf(1, 2, std::nullopt, "WORKSPACE", u"  "_s), "2 songs", "2 песни"},
  };
  QWidget* en = window("en");
  QWidget* ru = window("ru");
  for (const Case& c : cases) {
    EXPECT_EQ(songSetSubtitle(c.set, en), QString::fromUtf8(c.en));
    EXPECT_EQ(songSetSubtitle(c.set, ru), QString::fromUtf8(c.ru));
  }
  EXPECT_EQ(SongSetVisibilityBadge::textOf(true, en), u"Shared"_s);
  EXPECT_EQ(SongSetVisibilityBadge::textOf(false, ru), u"Личный"_s);
}

TEST(SongSetSharingTest, FollowsTheMembership) {
  using V = foundation::AsyncValue<MyWorkspaceMembership>;
  MyWorkspaceMembership manager;
  manager.permissions = {u"songs:set:manage"_s};
  manager.membershipStatus = u"ACTIVE"_s;
  MyWorkspaceMembership member;
  member.membershipStatus = u"ACTIVE"_s;
  MyWorkspaceMembership guest;
  guest.membershipStatus = u"EXTERNAL_GUEST"_s;
  guest.permissions = {u"songs:set:manage"_s};
  EXPECT_EQ(songSetSharingOf(V::loading()), SongSetSharing::unknown);
  EXPECT_EQ(songSetSharingOf(V::error(std::make_exception_ptr(std::runtime_error("x")))),
            SongSetSharing::unknown);
  EXPECT_EQ(songSetSharingOf(V::data(manager)), SongSetSharing::allowed);
  EXPECT_EQ(songSetSharingOf(V::data(member)), SongSetSharing::noPermission);
  EXPECT_EQ(songSetSharingOf(V::data(guest)), SongSetSharing::guest);
}

TEST(SongSetSharingTest, TheServiceDayIsThePickedCalendarDay) {
  const auto picked = foundation::DateTime::local(2026, 12, 31, 23, 30);
  const auto day = songSetServiceDay(picked);
  EXPECT_TRUE(day.isUtc());
  EXPECT_EQ(day.toIso8601String(), u"2026-12-31T00:00:00.000Z"_s);
}

}  // namespace
}  // namespace halvoren
