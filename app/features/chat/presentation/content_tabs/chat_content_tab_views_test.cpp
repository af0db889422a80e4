// ctest-label: realtime (the local database answers from its own thread)
// The views of the chat content tabs: the row texts, the paging rule, and paging over the real controller.
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_texts.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/chat_content_api.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QImage>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using testing::settleDatabase;

TEST(ChatContentTabTextsTest, OnlyTheActiveTabPagesFromSeventyPercentOfAScrollingExtent) {
  struct Case {
    bool active;
    double offset;
    double max;
    bool pages;
  };
  const QList<Case> cases{
      {true, 0, 0, false},  // everything fits
      {true, 69.9, 100, false}, {true, 70, 100, true},
      {true, 100, 100, true},   {false, 100, 100, false},  // hidden tab
  };
  for (const Case& c : cases)
    EXPECT_EQ(shouldPageContentTab(c.active, c.offset, c.max), c.pages)
        << c.active << ' ' << c.offset << '/' << c.max;
}

TEST(ChatContentTabTextsTest, SenderLabelPrefersYouThenTheItemsNameThenTheParticipants) {
  const QHash<qint64, QString> names{{4, u" Olga "_s}, {5, u"  "_s}};
  struct Case {
    std::optional<qint64> sender;
    std::optional<QString> name;
    std::optional<QString> expected;
  };
  const QList<Case> cases{
      {std::nullopt, u"Anna"_s, std::nullopt}, {7, u"Anna"_s, u"You"_s},
      {3, u" Anna "_s, u"\u2068Anna\u2069"_s}, {4, u"  "_s, u"\u2068Olga\u2069"_s},
      {5, std::nullopt, std::nullopt},         {6, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(contentSenderLabel(c.sender, c.name, qint64(7), names, u"You"_s), c.expected)
        << c.sender.value_or(-1);
}

TEST(ChatContentTabTextsTest, FileSubtitleLeavesOutAZeroSizeAndAMissingSender) {
  const auto labels = MessageMediaLabels::of(ChatMessageViewsStrings(lookupAppLocalizations(u"en"_s)));
  ChatMediaItem item;
  item.sizeBytes = 1536000;
  EXPECT_EQ(fileRowSubtitle(item, labels, u"05.03.24"_s, u"Anna"_s), u"1.5 MB · 05.03.24 · Anna"_s);
  EXPECT_EQ(fileRowSubtitle(item, labels, u"05.03.24"_s, std::nullopt), u"1.5 MB · 05.03.24"_s);
  item.sizeBytes = 0;
  EXPECT_EQ(fileRowSubtitle(item, labels, u"05.03.24"_s, u"You"_s), u"05.03.24 · You"_s);
}

TEST(ChatContentTabTextsTest, LinkSubtitleIsTheDomainOnlyBesideARealTitle) {
  ChatLinkItem link;
  link.url = u"https://www.example.org/plan"_s;
  EXPECT_EQ(linkDomain(link.url), u"example.org"_s);
  EXPECT_EQ(linkRowSubtitle(link), std::nullopt);
  link.title = u"  "_s;
  EXPECT_EQ(linkRowSubtitle(link), std::nullopt);
  link.title = u"Plan"_s;
  EXPECT_EQ(linkRowSubtitle(link), u"example.org"_s);
  link.url = u"not a url"_s;
  EXPECT_EQ(linkRowSubtitle(link), std::nullopt);
  EXPECT_EQ(linkDomain(std::nullopt), QString());
}

TEST(ChatContentTabTextsTest, VoiceTitlesFollowThePlayerOfThisMessage) {
  using std::chrono::milliseconds;
  EXPECT_EQ(formatVoicePosition(milliseconds(7000)), u"0:07"_s);
  EXPECT_EQ(formatVoicePosition(milliseconds(245999)), u"4:05"_s);
  EXPECT_EQ(formatVoicePosition(milliseconds(4500000)), u"75:00"_s);
  EXPECT_EQ(formatVoicePosition(milliseconds(-3000)), u"0:00"_s);
  VoiceBubbleState idle;
  EXPECT_EQ(voiceRowTitle(75000, idle, u"Voice message"_s), u"1:15"_s);
  EXPECT_EQ(voiceRowTitle(std::nullopt, idle, u"Voice message"_s), u"Voice message"_s);
  VoiceBubbleState playing;
  playing.isLoaded = true;
  playing.isPlaying = true;
  playing.position = milliseconds(3000);
  EXPECT_EQ(voiceRowTitle(75000, playing, u"Voice message"_s), u"0:03 / 1:15"_s);
  playing.duration = milliseconds(76000);
  EXPECT_EQ(voiceRowTitle(75000, playing, u"Voice message"_s), u"0:03 / 1:16"_s);
  VoiceBubbleState unknownLength = playing;
  unknownLength.duration = milliseconds(0);
  EXPECT_EQ(voiceRowTitle(std::nullopt, unknownLength, u"Voice message"_s), u"0:03"_s);
  VoiceBubbleState failed = playing;
  failed.isError = true;
  EXPECT_EQ(voiceRowTitle(75000, failed, u"Voice message"_s), u"1:15"_s);
}

Json fileJson(qint64 uploadId, qint64 messageId, const QString& name = u"rota.pdf"_s) {
  return {{"mediaUploadId", uploadId},        {"messageId", messageId},
          {"sentAt", "2026-03-01T10:00:00Z"}, {"messageType", "FILE"},
          {"contentType", "application/pdf"}, {"sizeBytes", 2048},
          {"fileName", name.toStdString()},   {"thumbnails", Json::object()}};
}

class ChatContentTabViewsTest : public testing::ChatRepositoryTestBase {
 protected:
  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
      cursors.append(cursor);
      std::vector<Json> items;
      if (!names.isEmpty()) {
        for (int i = 0; i < names.size(); ++i) items.push_back(fileJson(1000 - i, 500 - i, names[i]));
        return testing::cursorPageReply(items, std::nullopt, false);
      }
      const int first = cursor.isEmpty() ? 0 : 40;
      for (int i = first; i < first + 40; ++i) items.push_back(fileJson(1000 - i, 500 - i));
      return cursor.isEmpty() ? testing::cursorPageReply(items, "c1", true)
                              : testing::cursorPageReply(items, std::nullopt, false);
    });
    auto content = std::make_shared<ChatContentRepository>(
        std::make_shared<api::ChatContentApi>(client),
        std::make_shared<ChatContentCache>(std::make_shared<ChatContentCacheDao>(db)));
    auto stream = channel.stream();
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        chatContentRepositoryProvider.overrideWithValue(content),
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        chatChannelPublicationsProvider.overrideWith(
            [stream](foundation::Ref&, const qint64&) { return stream; }),
    });
    window = std::make_unique<QWidget>();
    window->setLocale(QLocale(u"en"_s));
    setWidgetClock(window.get(), clock.get());
    window->resize(400, 600);
    scroll = new QScrollArea(window.get());
    scroll->setWidgetResizable(true);
    scroll->setGeometry(0, 0, 400, 600);
    view = new ChatFileTabView(*container, {1, false, false, {}}, {}, window.get());
    scroll->setWidget(view);
    window->show();
    settle();
  }
  void TearDown() override {
    window.reset();
    container.reset();
    settleDatabase(*db);
    clearApplicationTheme();
  }
  void settle() { settleDatabase(*db, *clock); }

  QStringList cursors;
  QStringList names;  // the files of the one page there is; 80 files on two pages when empty
  foundation::StreamController<foundation::CentrifugoPublication> channel;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  QScrollArea* scroll = nullptr;
  ChatFileTabView* view = nullptr;
};

TEST_F(ChatContentTabViewsTest, AHiddenTabNeverPagesAndTheActiveOnePagesPastSeventyPercent) {
  ASSERT_EQ(view->shown(), ChatContentTabView::Shown::items);
  EXPECT_NE(view->findChild<QWidget*>(u"chat-file-row-1000"_s), nullptr);
  QScrollBar* bar = scroll->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  settle();
  EXPECT_EQ(cursors, QStringList{QString()}) << "the hidden tab asked for more";

  view->setActive(true);
  bar->setValue(0);
  bar->setValue(int(bar->maximum() * 0.69));
  settle();
  EXPECT_EQ(cursors.size(), 1);
  bar->setValue(int(std::ceil(bar->maximum() * 0.7)));
  settle();
  EXPECT_EQ(cursors, (QStringList{QString(), u"c1"_s}));
  EXPECT_NE(view->findChild<QWidget*>(u"chat-file-row-921"_s), nullptr);
}

// A file's row draws the name it was sent with in the order it was written: a control of bidirectional text
// in it is drawn as the "_" Save names it with.
TEST_F(ChatContentTabViewsTest, AFileRowDrawsItsNameInTheOrderItWasWritten) {
  const char16_t controls[] = {0x202E, 0x202D, 0x2066, 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
  names = {u"rota_fdp.exe"_s};
  for (const char16_t c : controls) names.append(u"rota"_s + QChar(c) + u"fdp.exe"_s);
  // The scroll area lets the first chat's view go for this one.
  view = new ChatFileTabView(*container, {2, false, false, {}}, {}, window.get());
  scroll->setWidget(view);
  settle();
  auto* plain = view->findChild<QWidget*>(u"chat-file-row-1000"_s);
  ASSERT_NE(plain, nullptr);
  const QImage plainRow = plain->grab().toImage();
  for (int i = 1; i < names.size(); ++i) {
    SCOPED_TRACE(QString::number(int(controls[i - 1]), 16).toStdString());
    auto* row = view->findChild<QWidget*>(u"chat-file-row-"_s + QString::number(1000 - i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->grab().toImage(), plainRow) << "the name is not drawn as it was written";
  }
}

}  // namespace
}  // namespace halvoren
