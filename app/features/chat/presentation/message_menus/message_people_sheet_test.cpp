#include "app/features/chat/presentation/message_menus/message_people_sheet.h"
#include "app/features/chat/presentation/message_menus/message_people_rows.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/data/chat_exception.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <deque>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Kind = PeopleRow::Kind;

ChatUserPreview user(qint64 id, const QString& first) {
  return {id, first, std::nullopt, std::nullopt, std::nullopt};
}

QList<Kind> kindsOf(const QList<PeopleRow>& rows) {
  QList<Kind> out;
  for (const PeopleRow& r : rows) out.append(r.kind);
  return out;
}

TEST(MessagePeopleRowsTest, ReactorGroupsShowTheirCountPeopleAndTheHiddenTail) {
  const QList<MessageReactors> groups{
      {u"👍"_s, 5, {user(1, u"Anna"_s), user(2, u"Boris"_s), user(3, u"Vera"_s)}},
      {u"🔥"_s, 0, {}},
      {u"🙏"_s, 2, {user(4, u"Oleg"_s), user(5, u"Ivan"_s)}},
  };
  const QList<PeopleRow> rows = reactorRows(groups);
  EXPECT_EQ(kindsOf(rows), (QList<Kind>{Kind::header, Kind::person, Kind::person, Kind::person,
                                        Kind::hiddenTail, Kind::header, Kind::person, Kind::person}));
  EXPECT_EQ(rows[0].title, u"👍"_s);
  EXPECT_EQ(rows[0].count, 5);
  EXPECT_EQ(rows[4].count, 2);
  EXPECT_EQ(rows[5].title, u"🙏"_s);
  EXPECT_EQ(rows[6].title, u"Oleg"_s);
}

TEST(MessagePeopleRowsTest, VotersFollowThePollsOrderAndSkipEmptyOrForeignGroups) {
  PollContent poll;
  poll.options = {{1, u"Saturday"_s, 0, {}}, {2, u"Sunday"_s, 0, {}}, {3, u"Monday"_s, 0, {}}};
  const QList<PollOptionVoters> groups{
      {3, {{7, u"Vera"_s, std::nullopt}}},
      {1, {}},
      {9, {{8, u"Lost"_s, std::nullopt}}},
      {2, {{5, u"Anna"_s, std::nullopt}, {6, u"Ivan"_s, std::nullopt}}},
  };
  const QList<PeopleRow> rows = voterRows(poll, groups);
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0].title, u"Sunday"_s);
  EXPECT_EQ(rows[0].count, 2);
  EXPECT_EQ(rows[3].title, u"Monday"_s);
  EXPECT_EQ(rows[4].title, u"Vera"_s);
  EXPECT_TRUE(voterRows(poll, {{1, {}}, {2, {}}}).isEmpty());
}

TEST(MessagePeopleRowsTest, ReadTimeIsTheTimeTodayAndTheDateOtherwise) {
  const auto now = foundation::DateTime::local(2024, 3, 5, 12, 0);
  EXPECT_EQ(readTimeLabel(foundation::DateTime::local(2024, 3, 5, 9, 7), now, u"en"_s), u"09:07"_s);
  const QString yesterday = readTimeLabel(foundation::DateTime::local(2024, 3, 4, 23, 59), now, u"en"_s);
  EXPECT_TRUE(yesterday.contains(u"Mar"_s)) << yesterday.toStdString();
  EXPECT_TRUE(yesterday.contains(u"4"_s)) << yesterday.toStdString();
  EXPECT_TRUE(yesterday.endsWith(u"23:59"_s)) << yesterday.toStdString();
  const QString lastYear = readTimeLabel(foundation::DateTime::local(2023, 3, 5, 9, 7), now, u"ru"_s);
  EXPECT_TRUE(lastYear.contains(u"мар"_s)) << lastYear.toStdString();
}

// Answers each call with the next completer the test settles.
class FakePeopleSource : public MessagePeopleSource {
 public:
  QCoro::Task<QList<MessageReactors>> listMessageReactors(qint64, qint64) override {
    co_return co_await reactors.future();
  }
  QCoro::Task<MessageReadersPage> listMessageReaders(qint64, qint64, std::optional<QString> cursor) override {
    cursors.append(cursor);
    pages.emplace_back();
    auto future = pages.back().future();
    co_return co_await future;
  }
  QCoro::Task<QList<PollOptionVoters>> listPollVoters(qint64, qint64) override {
    co_return co_await voters.future();
  }

  foundation::Completer<QList<MessageReactors>> reactors;
  foundation::Completer<QList<PollOptionVoters>> voters;
  std::deque<foundation::Completer<MessageReadersPage>> pages;
  QList<std::optional<QString>> cursors;
};

MessageReadersPage pageOf(int from, int count, std::optional<QString> cursor, bool hasMore) {
  MessageReadersPage page;
  for (int i = from; i < from + count; ++i)
    page.readers.append({i, u"Reader "_s + QString::number(i), std::nullopt, std::nullopt, std::nullopt,
                         foundation::DateTime::local(2024, 3, 5, 9, 0)});
  page.nextCursor = std::move(cursor);
  page.hasMore = hasMore;
  return page;
}

class MessagePeopleSheetTest : public ::testing::Test {
 protected:
  MessagePeopleSheetTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, clock_.get());
    window_.setLocale(QLocale(u"en"_s));
    window_.resize(400, 500);
    window_.show();
  }
  ~MessagePeopleSheetTest() override {
    for (QWidget* w : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    const auto gone = std::make_exception_ptr(std::runtime_error("test over"));
    source_->reactors.tryCompleteError(gone);
    source_->voters.tryCompleteError(gone);
    for (auto& page : source_->pages) page.tryCompleteError(gone);
    clock_->flushMicrotasks();
    clearApplicationTheme();
  }
  void settle() {
    clock_->flushMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  MessageReadersView* readers(std::optional<qint64> readCount = std::nullopt) {
    auto* view = new MessageReadersView(source_, clock_, 1, 2, readCount, &window_);
    view->setGeometry(0, 0, 400, 300);
    view->show();
    return view;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  QWidget window_;
  std::shared_ptr<FakePeopleSource> source_ = std::make_shared<FakePeopleSource>();
};

TEST_F(MessagePeopleSheetTest, TheReadersTitleCountsOnlyAPositiveReadCount) {
  EXPECT_EQ(readers()->titleText(), u"Read by"_s);
  EXPECT_EQ(readers(0)->titleText(), u"Read by"_s);
  EXPECT_EQ(readers(12)->titleText(), u"Read by · 12"_s);
}

TEST_F(MessagePeopleSheetTest, ReadersPageNearTheEndOnlyWhileTheServerHasMore) {
  MessageReadersView* view = readers();
  EXPECT_EQ(view->phase(), MessagePeopleSheet::Phase::loading);
  source_->pages.front().complete(pageOf(0, 20, u"c1"_s, true));
  settle();
  ASSERT_EQ(view->phase(), MessagePeopleSheet::Phase::loaded);
  EXPECT_EQ(view->rows().size(), 21);
  EXPECT_EQ(view->rows().last().kind, Kind::loading);
  QScrollBar* bar = view->scrollArea()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), MessageReadersView::kNearEnd);
  bar->setValue(bar->maximum() - MessageReadersView::kNearEnd - 1);
  EXPECT_EQ(source_->cursors.size(), 1) << "not yet within 52 px of the end";
  bar->setValue(bar->maximum() - MessageReadersView::kNearEnd);
  ASSERT_EQ(source_->cursors.size(), 2);
  EXPECT_EQ(source_->cursors[1], u"c1"_s);
  bar->setValue(bar->maximum());
  EXPECT_EQ(source_->cursors.size(), 2) << "one page at a time";

  // A failed next page leaves the list and the loading row; the next scroll asks again.
  source_->pages[1].completeError(
      std::make_exception_ptr(ChatException(ChatErrorReason::unknown, std::nullopt)));
  settle();
  EXPECT_EQ(view->rows().size(), 21);
  EXPECT_TRUE(view->hasMore());
  bar->setValue(bar->maximum() - 1);
  ASSERT_EQ(source_->cursors.size(), 3);

  source_->pages[2].complete(pageOf(20, 5, std::nullopt, false));
  settle();
  EXPECT_EQ(view->rows().size(), 25);
  EXPECT_NE(view->rows().last().kind, Kind::loading);
  bar->setValue(0);
  bar->setValue(bar->maximum());
  EXPECT_EQ(source_->cursors.size(), 3) << "nothing more to ask for";
}

TEST_F(MessagePeopleSheetTest, AFailedFirstLoadShowsTheHintAndALateResultIsDropped) {
  auto* reactors = new MessageReactorsView(source_, 1, 2, &window_);
  source_->reactors.completeError(
      std::make_exception_ptr(ChatException(ChatErrorReason::unknown, std::nullopt)));
  settle();
  EXPECT_EQ(reactors->phase(), MessagePeopleSheet::Phase::failed);

  PollContent poll;
  poll.options = {{1, u"Yes"_s, 0, {}}};
  auto* voters = new PollVotersView(source_, 1, 2, poll, &window_);
  delete voters;
  source_->voters.complete({{1, {{5, u"Anna"_s, std::nullopt}}}});
  settle();  // the view is gone: nothing is touched
  SUCCEED();
}

}  // namespace
}  // namespace halvoren
