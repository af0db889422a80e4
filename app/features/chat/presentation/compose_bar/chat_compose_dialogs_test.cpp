// The real attach sheet's Contact tab: empty without the address book's picker, and with it one person
// with an account is picked and the sheet closes with that contact for the bar to send as a card.
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"

#include "app/features/chat/presentation/forward/contact_picker_recorder_testing.h"
#include "app/features/chat/presentation/light_window_testing.h"

#include "foundation/async/shared_future.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ChatComposeDialogsTest : public testing::LightWindowTest {
 protected:
  AttachSheet* openContactTab(ChatComposeDialogs& dialogs,
                              std::optional<foundation::SharedFuture<std::optional<AttachResult>>>& result) {
    result.emplace(dialogs.attachSheet(&window, AttachSheetMode::chat));
    settle();
    auto* sheet = window.findChild<AttachSheet*>();
    if (!sheet) return nullptr;
    sheet->selectTab(AttachTab::contact);
    settle();
    return sheet;
  }

  foundation::ProviderContainer container;
};

TEST_F(ChatComposeDialogsTest, TheContactTabPicksOnePersonWithAnAccountFromTheAddressBook) {
  testing::ContactPickerRecorder picker;
  auto dialogs = systemComposeDialogs(&container, picker.builder());
  std::optional<foundation::SharedFuture<std::optional<AttachResult>>> result;
  AttachSheet* sheet = openContactTab(*dialogs, result);
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(picker.built, 1);
  EXPECT_NE(sheet->findChild<QWidget*>(u"recorded-contact-picker"_s), nullptr);
  EXPECT_FALSE(picker.options->selectedUserIds) << "one person";
  EXPECT_FALSE(picker.options->showUnlinked) << "contacts without an account are left out";
  EXPECT_EQ(picker.options->searchHint, u"Search"_s);
  EXPECT_EQ(picker.options->emptyText, u"Nobody found"_s);
  EXPECT_EQ(picker.options->errorText, u"Failed to load contacts. Please try again later."_s);

  Contact vera;
  vera.id = 3;
  vera.userId = 42;
  vera.firstName = u"Вера"_s;
  picker.options->onPick(vera);
  settle();
  ASSERT_TRUE(result->isReady());
  const std::optional<AttachResult> value = result->result();
  ASSERT_TRUE(value.has_value());
  const auto* picked = std::get_if<AttachContactResult>(&*value);
  ASSERT_NE(picked, nullptr);
  const auto* contact = std::any_cast<Contact>(&picked->contact);
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(*contact, vera);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ChatComposeDialogsTest, WithoutThePickerTheContactTabStaysEmpty) {
  auto dialogs = systemComposeDialogs();
  std::optional<foundation::SharedFuture<std::optional<AttachResult>>> result;
  AttachSheet* sheet = openContactTab(*dialogs, result);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->currentTab(), AttachTab::contact);
  EXPECT_EQ(sheet->findChild<QWidget*>(u"recorded-contact-picker"_s), nullptr);
  EXPECT_FALSE(result->isReady());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QWidget* cancel = sheet->findChild<QWidget*>(u"attach-cancel"_s);
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  settle();
  ASSERT_TRUE(result->isReady());
  EXPECT_FALSE(result->result().has_value());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace halvoren
