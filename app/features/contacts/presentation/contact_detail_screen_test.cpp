// ctest-label: realtime (the local database answers from its own thread)
// The contact detail over the real repository and a scripted server: which controls a personal contact, a
// co-member and a guest's view get; the information rows and birthdays; the shared text; the favourite
// sent as the value the user aimed at, also after two quick taps; deleting, and a refused delete; the 480 ms
// entrance on the fake clock.
#include "app/features/contacts/presentation/contact_detail_screen.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/motion/hero_flight.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/features/contacts/presentation/contact_detail_entrance.h"
#include "app/features/contacts/presentation/contact_detail_test_support.h"

#include "foundation/testing/widget_keys.h"

#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Contact personal(qint64 id, QString first, std::optional<QString> last = std::nullopt) {
  Contact c;
  c.id = id;
  c.userId = 100 + id;
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

Contact coMember(qint64 userId, QString first) {
  Contact c;
  c.userId = userId;
  c.firstName = std::move(first);
  c.source = u"WORKSPACE"_s;
  c.isWorkspaceMember = true;
  return c;
}

class ContactDetailScreenTest : public testing::ContactDetailBench {
 protected:
  ContactDetailScreen* open(const Contact& contact, std::function<void()> onClose = {}) {
    if (!container_) makeContainer();
    return show(new ContactDetailScreen(*container_, contact, std::move(onClose)));
  }
  bool enabled(const QString& key) const {
    auto* target = find<TapTarget>(key);
    return target && target->isEnabled() && target->hasOnTap();
  }
  QStringList infoRows() const {
    QStringList out;
    for (const char* key : {"phone", "username", "birthday", "ministry"}) {
      if (find(u"contact-detail-"_s + QLatin1String(key))) out.append(QLatin1String(key));
    }
    return out;
  }
};

TEST_F(ContactDetailScreenTest, ControlsFollowWhetherTheContactIsPersonalAndWhoIsLooking) {
  struct Case {
    const char* what;
    Contact contact;
    bool guest;
    bool edit, share, shareEnabled, more, message, call;
    QStringList rows;
  };
  Contact withPhone = personal(1, u"Anna"_s);
  withPhone.phone = u" +7 900 111 "_s;
  withPhone.username = u"anna"_s;
  Contact blankPhone = personal(2, u"Bob"_s);
  blankPhone.phone = u"   "_s;
  Contact member = coMember(50, u"Mila"_s);
  member.username = u"mila"_s;
  Contact mute = coMember(51, u"Quiet"_s);
  mute.canMessage = false;
  Contact noAccount = personal(3, u"Paper"_s);
  noAccount.userId.reset();
  const std::vector<Case> cases{
      {"a personal contact",
       withPhone,
       false,
       true,
       false,
       false,
       true,
       true,
       true,
       {u"phone"_s, u"username"_s}},
      {"a phone of blanks", blankPhone, false, true, false, false, true, true, false, {}},
      {"a co-member", member, false, false, true, true, false, true, false, {u"username"_s}},
      {"a co-member seen by a guest", member, true, false, true, false, false, true, false, {}},
      {"a person who takes no messages", mute, false, false, true, false, false, false, false, {}},
      {"a contact without an account", noAccount, false, true, false, false, true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guest_ = c.guest;
    container_.reset();
    makeContainer();
    open(c.contact);
    EXPECT_EQ(find(u"contact-detail-edit"_s) != nullptr, c.edit);
    EXPECT_EQ(find(u"contact-detail-share"_s) != nullptr, c.share);
    if (c.share) {
      EXPECT_EQ(enabled(u"contact-detail-share"_s), c.shareEnabled);
    }
    EXPECT_EQ(enabled(u"contact-detail-more"_s), c.more);
    EXPECT_EQ(enabled(u"contact-detail-message"_s), c.message);
    EXPECT_EQ(enabled(u"contact-detail-call"_s), c.call);
    EXPECT_EQ(infoRows(), c.rows);
    EXPECT_EQ(find(u"contact-detail-info"_s) != nullptr, !c.rows.isEmpty()) << "no row: no card";
  }
}

TEST_F(ContactDetailScreenTest, TheListsCopyIsShownButTheOpenersMessageFlagStays) {
  Contact opened = coMember(60, u"Old"_s);
  opened.canMessage = false;
  open(opened);
  Contact listed = coMember(60, u"New"_s);
  listed.title = u"Choir"_s;
  publish({listed});
  EXPECT_EQ(find<KitLabel>(u"contact-detail-name"_s)->text(), u"New"_s);
  EXPECT_EQ(find<KitLabel>(u"contact-detail-subtitle"_s)->text(), u"Choir"_s);
  EXPECT_TRUE(find(u"contact-detail-ministry"_s));
  EXPECT_FALSE(enabled(u"contact-detail-message"_s)) << "the list never carries the message flag";
  publish({});
  EXPECT_EQ(find<KitLabel>(u"contact-detail-name"_s)->text(), u"Old"_s)
      << "gone from the list: shown as opened";
}

// The chat area's tabs and mute tile are built once, for the contact opened, and stay while the list's copy
// of the contact changes and the page is laid out again: a tab keeps what it loaded.
TEST_F(ContactDetailScreenTest, TheChatAreasViewsAreBuiltOnceAndSurviveTheListChanging) {
  QList<qint64> tabsBuiltFor;
  int mutesBuilt = 0;
  chatTabsBuilder_ = [&](foundation::ProviderContainer&, const Contact& contact,
                         QWidget* parent) -> QWidget* {
    tabsBuiltFor.append(contact.userId.value_or(0));
    auto* tabs = new QWidget(parent);
    tabs->setObjectName(u"fake-chat-tabs"_s);
    return tabs;
  };
  muteTileBuilder_ = [&](foundation::ProviderContainer&, const Contact&, QWidget* parent) -> QWidget* {
    ++mutesBuilt;
    auto* tile = new TapTarget(parent);
    tile->setObjectName(u"contact-detail-mute"_s);
    tile->setOnTap([] {});
    return tile;
  };
  open(coMember(61, u"Vera"_s));
  QWidget* tabs = find(u"fake-chat-tabs"_s);
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(enabled(u"contact-detail-mute"_s));
  Contact renamed = coMember(61, u"Vera"_s);
  renamed.title = u"Choir"_s;
  publish({renamed});
  publish({renamed, coMember(62, u"Ivan"_s)});
  EXPECT_EQ(find<KitLabel>(u"contact-detail-subtitle"_s)->text(), u"Choir"_s)
      << "the page was laid out again";
  EXPECT_EQ(find(u"fake-chat-tabs"_s), tabs);
  EXPECT_TRUE(tabs->isVisibleTo(window_.get()));
  EXPECT_EQ(tabsBuiltFor, QList<qint64>{61});
  EXPECT_EQ(mutesBuilt, 1);
  EXPECT_EQ(window_->findChildren<QWidget*>(u"contact-detail-mute"_s).size(), 1);
}

TEST_F(ContactDetailScreenTest, BirthdaysShowWithTheirYearOrAsAMonthAndDay) {
  Contact c = personal(1, u"Anna"_s);
  c.birthDate = foundation::DateTime::utc(1990, 5, 17);
  open(c);
  ASSERT_TRUE(find(u"contact-detail-birthday"_s));
  c.birthDate.reset();
  for (const auto& [text, shown] : std::vector<std::pair<QString, bool>>{{u"03-08"_s, true},
                                                                         {u" 02-29 "_s, true},
                                                                         {u"2-29"_s, false},
                                                                         {u"02/29"_s, false},
                                                                         {u"13-01"_s, false},
                                                                         {u"02-30"_s, false},
                                                                         {u"04-31"_s, false}}) {
    SCOPED_TRACE(text.toStdString());
    c.birthday = text;
    open(c);
    EXPECT_EQ(find(u"contact-detail-birthday"_s) != nullptr, shown);
  }
}

TEST_F(ContactDetailScreenTest, SharesTheNameWithTheProfileLinkOrThePhoneAndCallsAndCopies) {
  Contact anna = coMember(70, u"Anna"_s);
  anna.username = u"anna"_s;
  open(anna)->share();
  settle();
  ASSERT_EQ(share_->requests.size(), 1);
  const QStringList lines = share_->requests[0].text.split(u'\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], u"Anna"_s);
  EXPECT_TRUE(lines[1].contains(buildUserShareUrl(u"anna"_s))) << lines[1].toStdString();

  Contact phoned = coMember(71, u"Anna"_s);
  phoned.phone = u" +7 900 "_s;
  guest_ = true;
  anna.phone = phoned.phone;
  container_.reset();
  makeContainer();
  open(anna)->share();
  settle();
  ASSERT_EQ(share_->requests.size(), 2);
  EXPECT_EQ(share_->requests[1].text, u"Anna\n+7 900"_s) << "a guest shares no handle";

  foundation::testing::clickKey(*window_, u"contact-detail-call"_s);
  settle();
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened[0].scheme(), u"tel"_s);
  EXPECT_EQ(launcher_->opened[0].path(), u"+7 900"_s);

  foundation::testing::clickKey(*window_, u"contact-detail-phone"_s);
  settle();
  EXPECT_EQ(clipboard_->text, u"+7 900"_s);
}

TEST_F(ContactDetailScreenTest, TheFavouriteIsSentAsTheAimedValueAndTwoQuickTapsEndAtTheSecond) {
  Contact c = personal(5, u"Anna"_s);
  ContactDetailScreen* screen = open(c);
  publish({c});
  EXPECT_FALSE(screen->shownFavorite());
  screen->toggleFavorite();
  EXPECT_TRUE(screen->shownFavorite()) << "the tap counts at once, before the list shows it";
  screen->toggleFavorite();
  EXPECT_FALSE(screen->shownFavorite());
  ASSERT_TRUE(until([&] { return count(u"PATCH /api/v1/contacts/5/favorite"_s) == 2; }));
  settle();
  EXPECT_FALSE(serverFavorite_.value(5)) << "the last tap aimed at not favourite";
  EXPECT_EQ(count(u"PATCH /api/v1/contacts/5/favorite"_s), 2) << "one request at a time, none extra";

  screen->toggleFavorite();
  ASSERT_TRUE(until([&] { return count(u"PATCH /api/v1/contacts/5/favorite"_s) == 3; }));
  settle();
  EXPECT_TRUE(serverFavorite_.value(5));
}

TEST_F(ContactDetailScreenTest, TheMoreSheetOffersTheListsFavouriteState) {
  Contact c = personal(5, u"Anna"_s);
  ContactDetailScreen* screen = open(c);
  c.isFavorite = true;
  publish({c});
  EXPECT_TRUE(screen->shownFavorite()) << "opened from an older copy, the list's state counts";
  foundation::testing::clickKey(*window_, u"contact-detail-more"_s);
  settle();
  auto* row = find<QWidget>(u"contact-more-favorite"_s);
  ASSERT_TRUE(row);
  ASSERT_TRUE(find(u"contact-more-delete"_s));
  foundation::testing::clickKey(*window_, u"contact-more-cancel"_s);
  settle();
  EXPECT_EQ(count(u"PATCH /api/v1/contacts/5/favorite"_s), 0) << "cancel does nothing";
}

TEST_F(ContactDetailScreenTest, DeletingClosesTheDetailAndARefusalKeepsItOpenWithAToast) {
  Contact c = personal(8, u"Anna"_s);
  int closed = 0;
  refuseDelete_ = true;
  ContactDetailScreen* screen = open(c, [&closed] { ++closed; });
  screen->deleteContact();
  settle();
  foundation::testing::clickKey(*window_, u"contact-delete-confirm"_s);
  ASSERT_TRUE(until([&] { return count(u"DELETE /api/v1/contacts/8"_s) == 1 && !shownToast().isEmpty(); }));
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(shownToast(), u"Couldn’t complete that action."_s);

  refuseDelete_ = false;
  screen->deleteContact();
  settle();
  foundation::testing::clickKey(*window_, u"contact-delete-confirm"_s);
  ASSERT_TRUE(until([&] { return closed == 1; })) << "inside the pane the detail closes";
  EXPECT_EQ(count(u"DELETE /api/v1/contacts/8"_s), 2);
}

// The row's avatar, launched as the row opened the detail, flies into the detail's avatar and lands 200 ms
// in, while the texts under it still enter.
TEST_F(ContactDetailScreenTest, TheAvatarFromTheListLandsWhileTheSectionsEnter) {
  makeContainer();
  const Contact anna = personal(1, u"Anna"_s);
  window_ = std::make_unique<QWidget>();
  window_->resize(420, 800);
  setWidgetClock(window_.get(), clock_.get());
  auto* list = new QWidget(window_.get());
  list->resize(window_->size());
  window_->show();
  settle();
  const QRect rowAvatar(16, 300, 42, 42);
  QPointer<HeroFlight> flight = HeroFlight::launch({.source = list, .box = rowAvatar, .tag = anna.heroTag()});
  ASSERT_TRUE(flight);

  auto* screen = new ContactDetailScreen(*container_, anna);
  screen->setParent(window_.get());
  screen->resize(window_->size());
  screen->show();
  settle();
  auto* avatar = find<HalvorenAvatar>(u"contact-detail-avatar"_s);
  QWidget* header = find(u"contact-detail-header"_s);
  ASSERT_TRUE(avatar && header);
  EXPECT_TRUE(flight->isVisible());
  EXPECT_TRUE(avatar->isHidden()) << "the flight stands in for the avatar";

  clock_->advance(std::chrono::milliseconds(210));
  EXPECT_TRUE(!flight || flight->isHidden());
  EXPECT_TRUE(avatar->isVisible());
  const auto* texts = qobject_cast<ContactEntranceEffect*>(header->graphicsEffect());
  ASSERT_TRUE(texts) << "the entrance still runs";
  EXPECT_GT(texts->frame().opacity, 0);
  EXPECT_LT(texts->frame().opacity, 1);
}

TEST(ContactEntranceFrameTest, EachSectionFadesAndRisesOverItsOwnPartOfTheRun) {
  const struct {
    ContactEntrancePart part;
    double t;
    double opacity;
  } cases[] = {
      {ContactEntrancePart::headerTexts, 0.0, 0.0},   {ContactEntrancePart::headerTexts, 0.1, 0.0},
      {ContactEntrancePart::headerTexts, 0.4, 0.875}, {ContactEntrancePart::headerTexts, 0.7, 1.0},
      {ContactEntrancePart::tiles, 0.25, 0.0},        {ContactEntrancePart::tiles, 0.55, 0.875},
      {ContactEntrancePart::tiles, 0.85, 1.0},        {ContactEntrancePart::info, 0.4, 0.0},
      {ContactEntrancePart::info, 0.7, 0.875},        {ContactEntrancePart::info, 1.0, 1.0},
      {ContactEntrancePart::commonGroups, 0.5, 0.0},  {ContactEntrancePart::commonGroups, 0.75, 0.875},
      {ContactEntrancePart::commonGroups, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    const ContactEntranceFrame f = contactEntranceFrame(c.part, c.t);
    EXPECT_NEAR(f.opacity, c.opacity, 1e-9) << int(c.part) << " at " << c.t;
    EXPECT_NEAR(f.offset, (1 - c.opacity) * 16, 1e-9) << int(c.part) << " at " << c.t;
  }
}

TEST_F(ContactDetailScreenTest, TextsTilesCardAndGroupsFadeInAndRiseOver480ms) {
  Contact anna = personal(1, u"Anna"_s);
  anna.phone = u"+7 900 111"_s;
  anna.title = u"Choir"_s;
  chatTabsBuilder_ = [](foundation::ProviderContainer&, const Contact&, QWidget* parent) -> QWidget* {
    auto* tabs = new QWidget(parent);
    auto* column = new QVBoxLayout(tabs);
    auto* groups = new QWidget(tabs);
    groups->setObjectName(u"contact-common-groups"_s);
    groups->setMinimumHeight(40);
    column->addWidget(groups);
    return tabs;
  };
  open(anna);
  QWidget* header = find(u"contact-detail-header"_s);
  QWidget* texts = find(u"contact-detail-header-texts"_s);
  QWidget* tiles = find(u"contact-detail-tiles"_s);
  QWidget* card = find(u"contact-detail-info"_s);
  QWidget* groups = find(u"contact-common-groups"_s);
  ASSERT_TRUE(header && texts && tiles && card && groups);
  QWidget* cardSlot = card->parentWidget();
  QWidget* chatTabs = groups->parentWidget();
  const auto effect = [](QWidget* w) { return qobject_cast<ContactEntranceEffect*>(w->graphicsEffect()); };
  const auto expectFrame = [&](QWidget* w, double opacity, const char* what) {
    const ContactEntranceEffect* e = effect(w);
    ASSERT_TRUE(e) << what;
    EXPECT_NEAR(e->frame().opacity, opacity, 1e-3) << what;
    EXPECT_NEAR(e->frame().offset, (1 - opacity) * 16, 1e-2) << what;
  };

  // Shown: every section waits, invisible and 16 px low. Of the header only its texts move, not the avatar;
  // of the chat area's tabs only the groups in common.
  expectFrame(header, 0, "texts");
  EXPECT_EQ(effect(header)->moving(), texts);
  expectFrame(tiles, 0, "tiles");
  EXPECT_EQ(effect(tiles)->moving(), nullptr);
  expectFrame(cardSlot, 0, "card");
  expectFrame(chatTabs, 0, "groups");
  EXPECT_EQ(effect(chatTabs)->moving(), groups);
  EXPECT_FALSE(find(u"contact-detail-avatar"_s)->graphicsEffect());

  // Half way (240 ms): each at its own point of its ease-out cubic.
  clock_->advance(240ms);
  settle();
  expectFrame(header, 1 - std::pow(1 - 0.4 / 0.6, 3), "texts half way");
  expectFrame(tiles, 1 - std::pow(1 - 0.25 / 0.6, 3), "tiles half way");
  expectFrame(cardSlot, 1 - std::pow(1 - 0.1 / 0.6, 3), "card half way");
  expectFrame(chatTabs, 0, "groups half way");
  // Drawn as the frame says (a picture of the screen runs the effects).
  EXPECT_FALSE(window_->grab().isNull());

  clock_->advance(239ms);
  settle();
  ASSERT_TRUE(effect(chatTabs));
  EXPECT_LT(effect(chatTabs)->frame().opacity, 1.0) << "still entering 1 ms before the end";
  EXPECT_GT(effect(chatTabs)->frame().offset, 0.0);

  // At 480 ms all stand in place, drawn plainly; the card is back in the column with its own shadow.
  clock_->advance(1ms);
  settle();
  for (QWidget* w : {header, tiles, chatTabs}) EXPECT_FALSE(effect(w)) << w->objectName().toStdString();
  EXPECT_FALSE(effect(card));
  EXPECT_TRUE(card->graphicsEffect()) << "the card's shadow";
  EXPECT_EQ(card->parentWidget(), tiles->parentWidget()) << "the card takes its wrapper's place";
  EXPECT_TRUE(card->isVisible());

  // A change after the entrance builds the sections plainly.
  Contact listed = anna;
  listed.bio = u"Sings"_s;
  publish({listed});
  EXPECT_FALSE(effect(find(u"contact-detail-header"_s)));
  EXPECT_FALSE(effect(find(u"contact-detail-info"_s)->parentWidget()));
}

}  // namespace
}  // namespace halvoren
