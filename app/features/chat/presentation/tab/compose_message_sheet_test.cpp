#include "app/features/chat/presentation/tab/compose_message_sheet.h"
#include "app/features/chat/domain/chat_rows.h"

#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/presentation/forward/contact_picker_recorder_testing.h"
#include "app/features/chat/presentation/tab/chats_tab_test_support.h"

#include "foundation/async/shared_future.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact composeContact(qint64 id, std::optional<qint64> userId, QString name) {
  Contact contact;
  contact.id = id;
  contact.userId = userId;
  contact.firstName = std::move(name);
  return contact;
}

class ComposeMessageSheetTest : public testing::ChatsTabTestBase {
 protected:
  ComposeMessageSheetTest() {
    window.show();
    settle();
  }
  foundation::SharedFuture<std::optional<Contact>> open() {
    foundation::SharedFuture<std::optional<Contact>> picked(
        showComposeMessageSheet(&window, &c(), [this] { ++savedOpened; }));
    settle();
    return picked;
  }
  int savedOpened = 0;
};

// The sheet lists the address book through its picker: one person, people without an account shown dimmed,
// and the five ways to start something else above the contacts.
TEST_F(ComposeMessageSheetTest, ThePickerListsTheContactsInSingleModeUnderTheActionRows) {
  testing::ContactPickerRecorder picker;
  extraOverrides.push_back(contactPickerBuilderProvider.overrideWithValue(picker.builder()));
  auto picked = open();
  ASSERT_EQ(picker.built, 1);
  const ContactPickerOptions& options = *picker.options;
  EXPECT_FALSE(options.selectedUserIds.has_value()) << "single mode";
  EXPECT_TRUE(options.showUnlinked);
  EXPECT_TRUE(options.excludeUserIds.isEmpty());
  EXPECT_EQ(options.searchHint, u"Search"_s);
  EXPECT_EQ(options.emptyText, u"Nobody found"_s);
  EXPECT_EQ(options.errorText, u"Failed to load contacts. Please try again later."_s);
  QStringList keys;
  for (const QWidget* row : options.leading) keys << row->objectName();
  EXPECT_EQ(keys, (QStringList{u"compose-saved"_s, u"compose-create-group"_s, u"compose-create-contact"_s,
                               u"compose-create-channel"_s, u"compose-church-channels"_s}));
  EXPECT_EQ(window.findChild<QWidget*>(u"compose-contact-5"_s), nullptr)
      << "the sheet has no list of its own";

  options.onPick(composeContact(4, 5, u"Anna"_s));
  settle();
  ASSERT_TRUE(picked.isReady());
  ASSERT_TRUE(picked.result().has_value());
  EXPECT_EQ(picked.result()->userId, 5);
  EXPECT_EQ(savedOpened, 0);
}

TEST_F(ComposeMessageSheetTest, TheSavedMessagesRowClosesTheSheetWithoutAContactAndOpensTheSavedChat) {
  testing::ContactPickerRecorder picker;
  extraOverrides.push_back(contactPickerBuilderProvider.overrideWithValue(picker.builder()));
  auto picked = open();
  auto* saved = window.findChild<TapTarget*>(u"compose-saved"_s);
  ASSERT_NE(saved, nullptr);
  saved->tap();
  settle();
  ASSERT_TRUE(picked.isReady());
  EXPECT_FALSE(picked.result().has_value());
  EXPECT_EQ(savedOpened, 1);
}

}  // namespace
}  // namespace halvoren
