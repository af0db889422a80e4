#include "app/features/groups/presentation/chats/group_contact_leader_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/groups/data/groups_directory_repository.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace group_contact_leader_screen_test {

using foundation::FakeReply;
using namespace Qt::StringLiterals;

constexpr qint64 kGroup = 12;
const QString kSmile = QString::fromUtf8("\xF0\x9F\x99\x82");

class GroupContactLeaderScreenTest : public ::testing::Test {
 protected:
  GroupContactLeaderScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    QLocale::setDefault(QLocale(QLocale::English));
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& request) {
      requests_.append(QString::fromLatin1(request.method) + u' ' + request.url.path());
      bodies_.append(foundation::Json::parse(request.body.value_or(QByteArray()).toStdString()));
      return reply_;
    });
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    overrides.push_back(groupsDirectoryRepositoryProvider.overrideWithValue(
        std::make_shared<GroupsDirectoryRepository>(client)));
    overrides.push_back(groupChatOpenerProvider.overrideWithValue(
        GroupChatOpener([this](const QWidget*, GroupChatOpenRequest request) -> QCoro::Task<> {
          opened_.append(request);
          return done();
        })));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  ~GroupContactLeaderScreenTest() override {
    delete screen_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  static QCoro::Task<> done() { co_return; }

  void open(std::shared_ptr<const api::GroupPublicCard> card = nullptr) {
    screen_ = new GroupContactLeaderScreen(*container_, kGroup, std::move(card));
    screen_->resize(420, 800);
    screen_->show();
    foundation::testing::settleUi();
  }
  QPlainTextEdit* editor() const {
    return screen_->findChild<HalvorenTextField*>(u"groups-directory-contact-message"_s)->input()->textEdit();
  }
  PrimaryButton* send() const {
    return screen_->findChild<PrimaryButton*>(u"groups-directory-contact-send"_s);
  }
  QString counter() const {
    auto* field = screen_->findChild<HalvorenTextField*>(u"groups-directory-contact-message"_s);
    return field->findChild<KitLabel*>(u"halvoren-text-field-counter"_s)->text();
  }
  QString errorShown() const {
    QWidget* line = screen_->findChild<QWidget*>(u"groups-directory-contact-error"_s);
    return line && line->isVisible() ? screen_->errorText().value_or(QString()) : QString();
  }
  void sendNow() {
    ASSERT_TRUE(send()->hasOnTap());
    send()->tap();
    foundation::testing::driveUntil(*clock_, [this] { return !send()->isLoading(); });
    foundation::testing::settleUi();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  FakeReply reply_ = FakeReply::json(500, {{"success", false}});
  QStringList requests_;
  QList<foundation::Json> bodies_;
  QList<GroupChatOpenRequest> opened_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  GroupContactLeaderScreen* screen_ = nullptr;
};

TEST_F(GroupContactLeaderScreenTest, SendFollowsTheTypingAtTenTrimmedCharacters) {
  open();
  EXPECT_EQ(screen_->findChild<QWidget*>(u"groups-directory-contact-recipient-name"_s), nullptr)
      << "no card came with the route";
  editor()->setFocus();
  QTest::keyClicks(editor(), u"  123456789 "_s);
  EXPECT_FALSE(send()->hasOnTap()) << "nine characters padded with spaces";
  QTest::keyClick(editor(), Qt::Key_Left);
  QTest::keyClicks(editor(), u"0"_s);
  EXPECT_TRUE(send()->hasOnTap()) << "ten characters, without any other action";
  QTest::keyClick(editor(), Qt::Key_Backspace);
  EXPECT_FALSE(send()->hasOnTap()) << "back under ten";
}

TEST_F(GroupContactLeaderScreenTest, CounterLimitAndSendCountTheSameUnits) {
  open();
  editor()->setFocus();
  // 1996 letters and three emoji: 1999 characters on screen, 2002 UTF-16 code units.
  editor()->insertPlainText(QString(1996, u'a') + kSmile.repeated(3));
  foundation::testing::settleUi();
  EXPECT_TRUE(editor()->toPlainText() == QString(1996, u'a') + kSmile.repeated(2))
      << "the field keeps what fits in 2000 code units, never half an emoji; it kept "
      << editor()->toPlainText().size() << " code units";
  EXPECT_EQ(counter(), u"2000 / 2000"_s);
  EXPECT_TRUE(send()->hasOnTap()) << "what the counter lets in, Send accepts";
}

TEST_F(GroupContactLeaderScreenTest, RefusalShowsItsReasonAndKeepsTheText) {
  open();
  reply_ = FakeReply::json(
      403, {{"success", false}, {"error", {{"code", "GROUP.SELF_LEADER"}, {"message", "self"}}}});
  editor()->setFocus();
  QTest::keyClicks(editor(), u"Hello, may I join?"_s);
  sendNow();
  EXPECT_EQ(requests_, (QStringList{u"POST /api/v1/groups/12/contact-leader"_s}));
  EXPECT_EQ(errorShown(), u"You lead this group — you can't message yourself."_s);
  EXPECT_EQ(editor()->toPlainText(), u"Hello, may I join?"_s);
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(send()->hasOnTap()) << "the user can send again";
}

TEST_F(GroupContactLeaderScreenTest, SentMessageOpensItsChatInPlaceOfTheScreen) {
  auto card = std::make_shared<api::GroupPublicCard>();
  card->id = kGroup;
  card->name = u"Wednesday group"_s;
  card->leaderFirstNames = {u"Anna"_s};
  open(card);
  EXPECT_NE(screen_->findChild<QWidget*>(u"groups-directory-contact-recipient-name"_s), nullptr);
  reply_ = FakeReply::json(200, {{"success", true},
                                 {"data",
                                  {{"chatId", 55},
                                   {"message",
                                    {{"id", 900},
                                     {"chatId", 55},
                                     {"type", "TEXT"},
                                     {"content", "Hello, may I join?"},
                                     {"sentAt", "2026-12-27T10:00:00Z"}}}}},
                                 {"error", nullptr},
                                 {"meta", {{"requestId", "r"}}}});
  editor()->setFocus();
  QTest::keyClicks(editor(), u"  Hello, may I join?  "_s);
  sendNow();
  ASSERT_EQ(bodies_.size(), 1);
  EXPECT_EQ(bodies_.at(0).value("message", std::string()), "Hello, may I join?") << "sent trimmed";
  EXPECT_EQ(opened_, (QList<GroupChatOpenRequest>{GroupChatOpenRequest{.chatId = 55, .replace = true}}));
  EXPECT_EQ(errorShown(), QString());
}

}  // namespace group_contact_leader_screen_test
}  // namespace halvoren
