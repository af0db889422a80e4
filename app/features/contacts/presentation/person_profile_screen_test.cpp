// ctest-label: realtime (the local database answers from its own thread)
// The person opener and the person profile: an address-book person opens the contact detail, anyone else
// the profile; the profile's message and add tiles by the server's card and the user's standing; a card of
// a co-member turns the profile into that contact's detail; adding splits the name and tells the outcome.
#include "app/features/contacts/presentation/person_profile_screen.h"

#include "app/features/contacts/application/add_scanned_contact.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/contacts/presentation/contact_detail_screen.h"
#include "app/features/contacts/presentation/contact_detail_test_support.h"

#include "app/core/ui/common/tap_target.h"

#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class PersonProfileTest : public testing::ContactDetailBench {
 protected:
  PersonProfileScreen* open(PersonRef person) {
    if (!container_) makeContainer();
    return show(new PersonProfileScreen(*container_, std::move(person)));
  }
  bool shown(const QString& key) const { return find(key) && find(key)->isVisibleTo(window_.get()); }
  bool enabled(const QString& key) const {
    auto* target = find<TapTarget>(key);
    return target && target->isEnabled() && target->hasOnTap();
  }
  bool cardAsked(qint64 userId) const {
    return requests_.contains(u"GET /api/v1/contacts/by-user/"_s + QString::number(userId));
  }
  static PersonRef maria() {
    return PersonRef{.userId = 42, .displayName = u"Maria  Ivanova Petrovna"_s, .username = u"maria"_s};
  }
};

TEST_F(PersonProfileTest, TheOpenerSendsAnAddressBookPersonToTheDetailAndAnyoneElseToTheProfile) {
  makeContainer();
  Contact byHandle;
  byHandle.id = 3;
  byHandle.firstName = u"Maria"_s;
  byHandle.username = u" MARIA "_s;
  Contact linked;
  linked.id = 4;
  linked.userId = 7;
  linked.firstName = u"Ivan"_s;
  QWidget context;
  // The address book is watched elsewhere (the contacts tab), so the opener finds its current value.
  auto keep = container_->listen(contactsListProvider, [](const auto&, const auto&) {});
  publish({linked, byHandle});

  personProfileOpener(*container_, &context, PersonRef{.userId = 7, .displayName = u"Ivan"_s})();
  ASSERT_TRUE(until([&] { return router_->location() == u"/contacts/detail"_s; }));
  const auto* contact = std::any_cast<std::shared_ptr<const Contact>>(&router_->pages().last().state.extra);
  ASSERT_TRUE(contact && *contact);
  EXPECT_EQ((*contact)->id, 4);

  router_->go(u"/home"_s);
  personProfileOpener(*container_, &context, maria())();
  ASSERT_TRUE(until([&] { return router_->location() == u"/contacts/detail"_s; }));
  contact = std::any_cast<std::shared_ptr<const Contact>>(&router_->pages().last().state.extra);
  ASSERT_TRUE(contact && *contact);
  EXPECT_EQ((*contact)->id, 3) << "matched by the handle";
  EXPECT_EQ((*contact)->userId, 42) << "with the person's user id attached";

  router_->go(u"/home"_s);
  const PersonRef stranger{.userId = 99, .displayName = u"Zed"_s, .subtitle = u"admin"_s};
  personProfileOpener(*container_, &context, stranger)();
  ASSERT_TRUE(until([&] { return router_->location() == u"/person"_s; }));
  const auto* person = std::any_cast<std::shared_ptr<const PersonRef>>(&router_->pages().last().state.extra);
  ASSERT_TRUE(person && *person);
  EXPECT_EQ(**person, stranger);
}

TEST_F(PersonProfileTest, TheMessageTileFollowsTheCardAndTheUsersStanding) {
  struct Case {
    const char* what;
    bool guest;
    std::optional<Contact> card;  // none: the server has no card (404)
    bool chatListed;
    bool messageShownBeforeCard, messageShown, messageEnabled, note;
  };
  Contact reachable;
  reachable.id = 12;
  reachable.userId = 42;
  reachable.firstName = u"Maria"_s;
  reachable.canMessage = true;
  Contact closed = reachable;
  closed.canMessage = false;
  const std::vector<Case> cases{
      {"a member, the card allows writing", false, reachable, false, true, true, true, false},
      {"a member, the card forbids writing", false, closed, false, true, true, false, true},
      {"a member, no card at all", false, std::nullopt, false, true, true, false, true},
      {"a guest, a stranger without a chat: only once the card arrives", true, std::nullopt, false, false,
       true, false, true},
      {"a guest with a listed chat", true, reachable, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guest_ = c.guest;
    cards_.clear();
    if (c.card) cards_.insert(42, *c.card);
    chatsWith_.clear();
    if (c.chatListed) chatsWith_.insert(42);
    container_.reset();
    makeContainer();
    open(maria());
    EXPECT_EQ(shown(u"person-profile-message"_s), c.messageShownBeforeCard);
    ASSERT_TRUE(until([&] {
      const auto card = container_->read(peerCardProvider(42));
      return cardAsked(42) && !card.isLoading();
    }));
    settle();
    EXPECT_EQ(shown(u"person-profile-message"_s), c.messageShown);
    if (c.messageShown) {
      EXPECT_EQ(enabled(u"person-profile-message"_s), c.messageEnabled);
    }
    EXPECT_EQ(shown(u"person-profile-write-unavailable"_s), c.note);
    EXPECT_EQ(shown(u"person-profile-username"_s), !c.guest) << "a guest sees no handles";
    requests_.clear();
  }
}

TEST_F(PersonProfileTest, ACoMembersCardTurnsTheProfileIntoTheirContactDetail) {
  Contact member;
  member.userId = 42;
  member.firstName = u"Maria"_s;
  member.isWorkspaceMember = true;
  member.source = u"WORKSPACE"_s;
  member.username = u"maria"_s;
  cards_.insert(42, member);
  open(maria());
  ASSERT_TRUE(until([&] { return find(u"contact-detail"_s) != nullptr; }));
  settle();
  EXPECT_TRUE(shown(u"contact-detail-share"_s)) << "a co-member without a server id gets the share button";
  EXPECT_FALSE(find(u"person-profile-add"_s));
}

TEST_F(PersonProfileTest, AddingSplitsTheNameDisablesTheTileAndTellsTheOutcome) {
  open(PersonRef{.userId = 43, .displayName = u"Nobody"_s});
  EXPECT_FALSE(enabled(u"person-profile-add"_s)) << "a person without a handle cannot be added";

  struct Case {
    std::optional<std::pair<int, const char*>> refusal;
    QString toast;
  };
  const std::vector<Case> cases{
      {std::nullopt, u"Added to contacts"_s},
      {std::pair<int, const char*>{409, "CONTACT.ALREADY_EXISTS"}, u"Already in your contacts"_s},
      {std::pair<int, const char*>{400, "CONTACT.SELF_NOT_ALLOWED"}, u"This is your own card"_s},
      {std::pair<int, const char*>{400, "CONTACT.NOT_LINKABLE"},
       u"This person can't be added yet — they have not opened themselves to username search"_s},
      {std::pair<int, const char*>{500, "CONTACT.BROKEN"}, u"Couldn't add the contact. Please try again."_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast.toStdString());
    createRefusal_ = c.refusal;
    const int before = creates_;
    open(maria());
    ASSERT_TRUE(enabled(u"person-profile-add"_s));
    foundation::testing::clickKey(*window_, u"person-profile-add"_s);
    settle();
    EXPECT_FALSE(enabled(u"person-profile-add"_s)) << "disabled while the add runs";
    ASSERT_TRUE(until([&] { return creates_ == before + 1 && !shownToast().isEmpty(); }));
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_EQ(lastCreate_.value("firstName", std::string()), "Maria");
    EXPECT_EQ(lastCreate_.value("lastName", std::string()), "Ivanova Petrovna");
    EXPECT_EQ(lastCreate_.value("source", std::string()), "MANUAL");
    EXPECT_EQ(lastCreate_.value("username", std::string()), "maria");
    if (c.refusal) {
      EXPECT_TRUE(enabled(u"person-profile-add"_s)) << "enabled again after a refusal";
    }
  }
}

TEST(AddScannedContactTest, ResultsPrintAndPublicNamesTakeTheInitial) {
  EXPECT_EQ(toString(AddScannedContactResult::notLinkable), u"AddScannedContactResult.notLinkable"_s);
  const std::vector<std::pair<std::optional<QString>, QString>> cases{{u"K"_s, u"Anna K."_s},
                                                                      {std::nullopt, u"Anna"_s},
                                                                      {u""_s, u"Anna"_s},
                                                                      {u"  "_s, u"Anna"_s},
                                                                      {u" K "_s, u"Anna K."_s}};
  for (const auto& [initial, name] : cases) {
    EXPECT_EQ(
        publicUserDisplayName({.username = u"anna"_s, .firstName = u"Anna"_s, .lastNameInitial = initial}),
        name);
  }
}

}  // namespace
}  // namespace halvoren
