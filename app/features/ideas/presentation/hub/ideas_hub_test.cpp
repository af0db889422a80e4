// The ideas hub over a scripted server: the filters change the board's query, a vote from the list shows at
// once and is put back with the reason when refused, the folder tabs show their counts, the folders' empty
// views, and how cards open in the single-pane and the two-pane layout; the pane table's order.
#include "app/features/ideas/presentation/hub/ideas_hub_controls.h"
#include "app/features/ideas/presentation/hub/ideas_hub_rows.h"
#include "app/features/ideas/presentation/hub/ideas_hub_rules.h"
#include "app/features/ideas/presentation/hub/ideas_hub_screen.h"
#include "app/features/ideas/presentation/hub/ideas_master_detail_pane.h"
#include "app/features/ideas/presentation/hub/ideas_pane_routes.h"

#include "app/core/api/api_providers.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/ui/testing/list_rows_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/ideas/application/board_feed_controller.h"

#include "app/features/ideas/presentation/board_item/ideas_board_item_screens.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"
#include "foundation/async/spawn.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json cardJson(qint64 id, const char* status, qint64 votes, bool voted, const char* type = "IDEA") {
  return {{"id", id},
          {"type", type},
          {"title", "Card " + std::to_string(id)},
          {"description", ""},
          {"status", status},
          {"voteCount", votes},
          {"votedByMe", voted},
          {"isMine", false},
          {"fixedInVersion", nullptr},
          {"attachments", Json::array()},
          {"publishedAt", "2025-03-05T10:00:00Z"}};
}

FakeReply page(Json items, bool hasMore = false, const char* cursor = nullptr) {
  Json pagination = {{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = cursor;
  return FakeReply::json(200, {{"success", true},
                               {"data", std::move(items)},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", std::move(pagination)}});
}

Json cards(qint64 first, qint64 last) {
  Json list = Json::array();
  for (qint64 id = first; id <= last; ++id) list.push_back(cardJson(id, "OPEN", 1, false));
  return list;
}

class IdeasHubTest : public testing::ScreenFixture {
 protected:
  void SetUp() override {
    answer(u"GET /api/v1/ideas/board/counts"_s,
           ok({{"open", 12}, {"inProgress", 0}, {"released", 3}, {"mine", 2}}));
  }
  void startHub(QSize size = QSize(420, 900)) {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(routerOverride({"/idea", "/idea/board/:itemId", "/idea/:ideaId", "/idea/submit"}));
    o.push_back(ideaPaneRoutesProvider.overrideWith([](foundation::Ref& ref) {
      std::vector<PaneRoute> routes;
      appendIdeasBoardItemPaneRoutes(routes, &ref.container());
      return orderIdeasPaneRoutes(routes);
    }));
    start(std::move(o), size);
  }
  // The query of the last board list request.
  QUrlQuery lastBoardQuery() const {
    for (qsizetype i = server_.transport->requests().size() - 1; i >= 0; --i) {
      const QUrl& url = server_.transport->requests().at(i).url;
      if (url.path() == u"/api/v1/ideas/board"_s) return QUrlQuery(url);
    }
    return {};
  }
  int boardLists() const { return hitsOf(u"GET /api/v1/ideas/board"_s); }
  // The row as the shown list has it (the two-pane layout keeps a second, hidden hub).
  const IdeasHubRows::Row* row(qint64 id) {
    VirtualListView* list = testing::shownList(*window_, u"ideas-list"_s);
    auto* rows = list ? qobject_cast<IdeasHubRows*>(list->model()) : nullptr;
    return rows ? rows->rowOfKey(IdeasHubRows::boardKeyOf(id)) : nullptr;
  }
  const IdeasHubRows::Vote* pill(qint64 id) {
    const IdeasHubRows::Row* r = row(id);
    return r && r->vote ? &*r->vote : nullptr;
  }
  bool selected(qint64 id) { return row(id) && row(id)->selected; }
  void clickRow(qint64 id) {
    testing::clickListRow(*window_, u"ideas-list"_s, IdeasHubRows::boardKeyOf(id));
    settle();
  }
  // A tap on the pill at the row's trailing end.
  void clickVote(qint64 id) {
    const std::optional<QRectF> box =
        testing::shownListRow(*window_, u"ideas-list"_s, IdeasHubRows::boardKeyOf(id));
    ASSERT_TRUE(box.has_value()) << id;
    QTest::mouseClick(testing::shownList(*window_, u"ideas-list"_s)->viewport(), Qt::LeftButton, {},
                      QPoint(int(box->right()) - 30, int(box->center().y())));
    settle();
  }
};

TEST_F(IdeasHubTest, TheFiltersChangeTheQuery) {
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array({cardJson(1, "OPEN", 5, false)})));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  struct Step {
    const char* name;
    QString click;
    QString scope;
    std::optional<QString> folder;
    QString sort;
  };
  const std::vector<Step> steps = {
      {"start", QString(), u"ALL"_s, u"OPEN"_s, u"TOP"_s},
      {"bugs", u"ideas-filter-scope-bugs"_s, u"BUG"_s, u"OPEN"_s, u"TOP"_s},
      {"newest", u"ideas-filter-sort-newest"_s, u"BUG"_s, u"OPEN"_s, u"NEW"_s},
      {"in progress", u"ideas-folder-in-progress"_s, u"BUG"_s, u"IN_PROGRESS"_s, u"NEW"_s},
      {"ideas", u"ideas-filter-scope-ideas"_s, u"IDEA"_s, u"IN_PROGRESS"_s, u"NEW"_s},
      {"done", u"ideas-folder-released"_s, u"IDEA"_s, u"RELEASED"_s, u"NEW"_s},
  };
  int lists = 0;
  for (const Step& step : steps) {
    if (!step.click.isEmpty()) {
      if (step.click.startsWith(u"ideas-filter"_s) && !modalOpen()) click(u"ideas-scope-button"_s);
      click(step.click);
    }
    ++lists;
    EXPECT_EQ(boardLists(), lists) << step.name;
    const QUrlQuery q = lastBoardQuery();
    EXPECT_EQ(q.queryItemValue(u"scope"_s), step.scope) << step.name;
    EXPECT_EQ(q.hasQueryItem(u"folder"_s) ? std::optional(q.queryItemValue(u"folder"_s)) : std::nullopt,
              step.folder)
        << step.name;
    EXPECT_EQ(q.queryItemValue(u"sort"_s), step.sort) << step.name;
    EXPECT_EQ(q.queryItemValue(u"size"_s), u"20"_s) << step.name;
  }
  EXPECT_EQ(find<BoardScopeButton>(u"ideas-scope-button"_s)->label(), u"Ideas"_s);
}

TEST_F(IdeasHubTest, TheFolderTabsShowTheirCountsAboveZero) {
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array()));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  auto* bar = find<IdeaFoldersBar>(u"ideas-folders"_s);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->tabLabel(BoardFolder::open), u"Open 12"_s);
  EXPECT_EQ(bar->tabLabel(BoardFolder::inProgress), u"In progress"_s);
  EXPECT_EQ(bar->tabLabel(BoardFolder::released), u"Done 3"_s);
  EXPECT_EQ(bar->tabLabel(BoardFolder::mine), u"Mine 2"_s);

  // Failed counts leave the tabs without numbers.
  answer(u"GET /api/v1/ideas/board/counts"_s, refusal(500, "INTERNAL"));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  bar = find<IdeaFoldersBar>(u"ideas-folders"_s);
  EXPECT_EQ(bar->tabLabel(BoardFolder::open), u"Open"_s);
  EXPECT_EQ(bar->tabLabel(BoardFolder::released), u"Done"_s);
}

TEST_F(IdeasHubTest, EachFolderHasItsEmptyView) {
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array()));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  EXPECT_TRUE(shown(u"ideas-empty-open"_s));
  click(u"ideas-empty-open-suggest"_s);
  EXPECT_EQ(topLocation(), u"/idea/submit"_s);
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  click(u"ideas-folder-in-progress"_s);
  EXPECT_TRUE(shown(u"ideas-empty-in-progress"_s));
  EXPECT_FALSE(shown(u"ideas-empty-in-progress-suggest"_s));
  click(u"ideas-folder-released"_s);
  EXPECT_TRUE(shown(u"ideas-empty-released"_s));

  answer(u"GET /api/v1/ideas/board"_s, refusal(500, "INTERNAL"));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  EXPECT_TRUE(shown(u"ideas-load-failed"_s));
}

TEST_F(IdeasHubTest, AVoteFromTheListShowsAtOnceThenTheServersCounts) {
  answer(u"GET /api/v1/ideas/board"_s,
         page(Json::array({cardJson(1, "OPEN", 5, false), cardJson(2, "DONE", 9, true)})));
  answer(u"PUT /api/v1/ideas/board/1/vote"_s, ok({{"voteCount", 7}, {"votedByMe", true}}));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  ASSERT_NE(pill(1), nullptr);
  EXPECT_EQ(pill(1)->count, 5);
  EXPECT_FALSE(pill(2)->open);
  server_.delay = 100ms;
  clickVote(1);
  EXPECT_EQ(pill(1)->count, 6);
  EXPECT_TRUE(pill(1)->voted);
  clock_.advance(100ms);
  settle();
  EXPECT_EQ(pill(1)->count, 7);
  EXPECT_EQ(hitsOf(u"PUT /api/v1/ideas/board/1/vote"_s), 1);
  // The tap voted; it opened nothing.
  EXPECT_EQ(topLocation(), u"/idea"_s);
  // A closed card's pill takes no tap.
  clickVote(2);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/ideas/board/2/vote"_s), 0);
}

TEST_F(IdeasHubTest, ARefusedVoteFromTheListIsPutBackWithTheReason) {
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array({cardJson(1, "OPEN", 5, false)})));
  answer(u"PUT /api/v1/ideas/board/1/vote"_s, refusal(409, "IDEA.VOTING_CLOSED"));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  clickVote(1);
  EXPECT_EQ(pill(1)->count, 5);
  EXPECT_FALSE(pill(1)->voted);
  EXPECT_EQ(shownToast(), u"Voting is closed for this card"_s) << server_.hits.join(u", "_s).toStdString();
}

TEST_F(IdeasHubTest, SinglePaneOpensByPushingWithoutSelection) {
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array({cardJson(4, "OPEN", 1, false)})));
  startHub(QSize(700, 800));
  auto* pane = place(new IdeasMasterDetailPane(*container_));
  EXPECT_FALSE(pane->showsPanes());
  clickRow(4);
  EXPECT_EQ(topLocation(), u"/idea/board/4"_s);
  EXPECT_FALSE(selected(4));
  click(u"ideas-suggest"_s);
  EXPECT_EQ(topLocation(), u"/idea/submit"_s);
}

TEST_F(IdeasHubTest, TwoPanesShowTheChosenCardBesideTheList) {
  answer(u"GET /api/v1/ideas/board"_s,
         page(Json::array({cardJson(4, "OPEN", 1, false), cardJson(5, "OPEN", 2, false)})));
  answer(u"GET /api/v1/ideas/board/4"_s, ok(cardJson(4, "OPEN", 1, false)));
  startHub(QSize(1280, 800));
  auto* pane = place(new IdeasMasterDetailPane(*container_));
  ASSERT_TRUE(pane->showsPanes());
  EXPECT_TRUE(shown(u"idea-pane-empty"_s));
  std::vector<bool> collapsedReports;
  pane->setOnCollapsedChanged([&](bool c) { collapsedReports.push_back(c); });

  pane->compose();
  settle();
  // No submission form in this build of the table: the placeholder stays, under the composing key.
  EXPECT_EQ(pane->paneKey(), u"idea-pane-submit"_s);

  clickRow(4);
  EXPECT_EQ(topLocation(), u"/idea"_s);
  EXPECT_EQ(pane->paneKey(), u"idea-pane-board-4"_s);
  EXPECT_FALSE(pane->composing());
  EXPECT_TRUE(shown(u"board-item-detail-4"_s));
  EXPECT_TRUE(selected(4));
  EXPECT_FALSE(selected(5));

  pane->toggleCollapsed();
  EXPECT_TRUE(pane->collapsed());
  pane->clear();
  settle();
  EXPECT_FALSE(pane->collapsed());
  EXPECT_EQ(collapsedReports, (std::vector<bool>{true, false}));
  EXPECT_TRUE(shown(u"idea-pane-empty"_s));
  EXPECT_FALSE(selected(4));
}

TEST_F(IdeasHubTest, ScrollingTheBoardToItsEndLoadsTheNextPageOnce) {
  answer(u"GET /api/v1/ideas/board"_s, page(cards(1, 40), true, "c2"));
  startHub();
  place(new IdeasHubScreen(*container_, {}));
  ASSERT_TRUE(testing::shownListRow(*window_, u"ideas-list"_s, IdeasHubRows::boardKeyOf(1)));
  settle();
  EXPECT_EQ(boardLists(), 1) << "the first page reaches far below the window";
  answer(u"GET /api/v1/ideas/board"_s, page(cards(41, 60)));
  testing::scrollListToEnd(*window_, u"ideas-list"_s);
  settle();
  EXPECT_EQ(boardLists(), 2);
  EXPECT_EQ(lastBoardQuery().queryItemValue(u"cursor"_s), u"c2"_s);
  EXPECT_NE(row(60), nullptr) << "the next page joins the list";
  testing::scrollListToEnd(*window_, u"ideas-list"_s);
  settle();
  EXPECT_EQ(boardLists(), 2) << "after the last page";
}

// The votes in the board are the open card's own echo (a vote in the detail goes into the board): a board
// that differs from the open card only in them reads nothing again. A newer copy of anything else is read
// again (the table in app/main/pane_detail_follows_test.cpp).
TEST_F(IdeasHubTest, VotesAloneInTheBoardDoNotReadTheOpenCardAgain) {
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array({cardJson(4, "OPEN", 1, false)})));
  answer(u"GET /api/v1/ideas/board/4"_s, ok(cardJson(4, "OPEN", 1, false)));
  startHub(QSize(1280, 800));
  place(new IdeasMasterDetailPane(*container_));
  clickRow(4);
  ASSERT_TRUE(shown(u"board-item-detail-4"_s));
  const int reads = hitsOf(u"GET /api/v1/ideas/board/4"_s);
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array({cardJson(4, "OPEN", 2, true)})));
  foundation::spawn(container_->read(boardFeedControllerProvider.notifier())->refresh(), u"[Test]"_s);
  settle();
  EXPECT_EQ(hitsOf(u"GET /api/v1/ideas/board/4"_s), reads);
  Json renamed = cardJson(4, "OPEN", 2, true);
  renamed["title"] = "Card 4, renamed";
  answer(u"GET /api/v1/ideas/board"_s, page(Json::array({renamed})));
  foundation::spawn(container_->read(boardFeedControllerProvider.notifier())->refresh(), u"[Test]"_s);
  settle();
  EXPECT_EQ(hitsOf(u"GET /api/v1/ideas/board/4"_s), reads + 1) << "a new title is read";
}

TEST(IdeasPaneRoutesTest, SubmitComesBeforeTheSubmissionId) {
  std::vector<PaneRoute> contributed;
  for (const char* pattern : {"/idea/:ideaId", "/idea/board/:itemId", "/idea/submit"}) {
    const QString p = QString::fromLatin1(pattern);
    contributed.push_back(PaneRoute{p, [p](const PaneRouteMatch&) {
                                      auto* w = new QWidget;
                                      w->setObjectName(p);
                                      return w;
                                    }});
  }
  const PaneRouteList table = orderIdeasPaneRoutes(contributed);
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ(table->at(0).pattern, u"/idea/submit"_s);
  EXPECT_EQ(table->at(1).pattern, u"/idea/board/:itemId"_s);
  EXPECT_EQ(table->at(2).pattern, u"/idea/:ideaId"_s);
  std::unique_ptr<QWidget> submit(buildPaneRoute(*table, u"/idea/submit"_s, {}));
  EXPECT_EQ(submit->objectName(), u"/idea/submit"_s);
  std::unique_ptr<QWidget> idea(buildPaneRoute(*table, u"/idea/17"_s, {}));
  EXPECT_EQ(idea->objectName(), u"/idea/:ideaId"_s);
}

TEST(IdeasHubRulesTest, MineByScopeAndItsEmptyViews) {
  auto idea = [](qint64 id, IdeaType type) {
    Idea i;
    i.id = id;
    i.type = type;
    return i;
  };
  const QList<Idea> ideas = {idea(3, IdeaType::bug), idea(2, IdeaType::unknown), idea(1, IdeaType::idea)};
  auto ids = [](const QList<Idea>& list) {
    QList<qint64> out;
    for (const Idea& i : list) out << i.id;
    return out;
  };
  EXPECT_EQ(ids(mineForScope(ideas, BoardScope::all)), (QList<qint64>{3, 2, 1}));
  EXPECT_EQ(ids(mineForScope(ideas, BoardScope::ideas)), (QList<qint64>{1}));
  EXPECT_EQ(ids(mineForScope(ideas, BoardScope::bugs)), (QList<qint64>{3}));

  QWidget host;
  host.setLocale(QLocale(u"en"_s));
  const IdeasBoardStrings t = IdeasBoardStrings::of(&host);
  EXPECT_EQ(mineEmptyView(BoardScope::ideas, true, t).title, u"Nothing found"_s);
  EXPECT_EQ(mineEmptyView(BoardScope::all, false, t).title, u"No submissions yet"_s);
  EXPECT_EQ(mineEmptyView(BoardScope::bugs, false, t).title, u"No submissions yet"_s);
  EXPECT_EQ(folderTabLabel(u"Open"_s, 0), u"Open"_s);
  EXPECT_EQ(folderTabLabel(u"Open"_s, std::nullopt), u"Open"_s);
  EXPECT_EQ(folderTabLabel(u"Open"_s, 4), u"Open 4"_s);
}

TEST(IdeasHubRulesTest, RowDetails) {
  QWidget host;
  host.setLocale(QLocale(u"ru"_s));
  BoardItem card;
  card.status = u"released"_s;
  card.fixedInVersion = u"2.1"_s;
  card.isMine = true;
  card.publishedAt = foundation::DateTime::parse(u"2025-03-05T10:00:00Z");
  const QString details = boardRowDetails(card, IdeasBoardStrings::of(&host), u"ru"_s);
  EXPECT_TRUE(details.endsWith(u" · Вышло в версии 2.1 · Моя"_s)) << details.toStdString();
  card.status = u"OPEN"_s;
  card.isMine = false;
  EXPECT_FALSE(boardRowDetails(card, IdeasBoardStrings::of(&host), u"ru"_s).contains(u"·"_s));

  Idea idea;
  idea.createdAt = card.publishedAt;
  struct Case {
    const char* locale;
    int attachments;
    QString suffix;
  };
  const std::vector<Case> cases = {
      {"en", 1, u" · 1 attachment"_s}, {"en", 3, u" · 3 attachments"_s}, {"ru", 1, u" · 1 вложение"_s},
      {"ru", 3, u" · 3 вложения"_s},   {"ru", 5, u" · 5 вложений"_s},    {"ru", 21, u" · 21 вложение"_s},
  };
  for (const Case& c : cases) {
    host.setLocale(QLocale(QString::fromLatin1(c.locale)));
    idea.attachments = QList<IdeaAttachmentItem>(c.attachments);
    const QString text = ideaRowDetails(idea, IdeasStrings::of(&host), QString::fromLatin1(c.locale));
    EXPECT_TRUE(text.endsWith(c.suffix)) << text.toStdString();
  }
  idea.attachments.clear();
  EXPECT_FALSE(ideaRowDetails(idea, IdeasStrings::of(&host), u"ru"_s).contains(u"·"_s));
}

}  // namespace
}  // namespace halvoren
