// The near-end trigger of paged lists: when it asks the source for its next page, and when it holds back.

#include "app/core/ui/list/list_near_end.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include "foundation/async/completer.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

constexpr double kRowHeight = 30;

class PlainRows : public ListRowModel {
 public:
  int rowCount() const override { return count; }
  QString rowKey(int index) const override { return u"row-"_s + QString::number(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    bool ok = false;
    const int index = key.mid(4).toInt(&ok);
    return ok && index < count ? std::optional(index) : std::nullopt;
  }
  std::optional<double> uniformRowHeight() const override { return kRowHeight; }
  double measure(int, double, const QWidget*) const override { return kRowHeight; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}

  void append(int more) {
    const int first = count;
    count += more;
    emit rowsInserted(first, more);
  }

  int count = 0;
};

QCoro::Task<> awaitPage(foundation::SharedFuture<void> page) { co_await page; }

// A list 300 px tall over rows of 30 px, and a source whose pages the test completes by hand.
class NearEndFixture {
 public:
  // `tellsFailures`: the source says when its last page failed (and shows a retry row for it).
  explicit NearEndFixture(int rows, bool more, bool tellsFailures = false) : hasMore(more) {
    // The End key puts the list's row keyboard on the last row, whose ring the list paints in the theme.
    setApplicationTheme(HalvorenTheme::light());
    model.count = rows;
    list.setModel(&model);
    list.resize(200, 300);
    list.show();
    ListNearEnd::Source source{.hasMore = [this] { return hasMore; },
                               .loadMore =
                                   [this] {
                                     ++asks;
                                     failed = false;
                                     page = foundation::Completer<void>();
                                     asking = true;
                                     return awaitPage(page.future());
                                   }};
    if (tellsFailures) source.failed = [this] { return failed; };
    nearEnd = new ListNearEnd(&list, std::move(source));
    foundation::testing::settleUi();
  }
  ~NearEndFixture() {
    // A page still loading ends with the case, so that no request waits on it past the list; with no more
    // pages its end asks for none that would then wait.
    hasMore = false;
    page.tryComplete();
    foundation::testing::settleUi();
    list.setModel(nullptr);
    list.hide();
    clearApplicationTheme();
  }

  void moveBarTo(int value) {
    list.verticalScrollBar()->setValue(value);
    foundation::testing::settleUi();
  }
  void moveBarToEnd() { moveBarTo(list.verticalScrollBar()->maximum()); }
  // Each step below ends the page the list asked for. When it asked for none (a regression), the step says
  // so and does nothing, so that the case goes on and the next cases run.
  bool asked() {
    if (std::exchange(asking, false)) return true;
    ADD_FAILURE() << "the step ends a page, and the list has asked for none (" << asks << " asked so far)";
    return false;
  }
  void arrive(int rows) {
    if (!asked()) return;
    model.append(rows);
    page.complete();
    foundation::testing::settleUi();
  }
  void emptyPage() {
    if (!asked()) return;
    page.complete();
    foundation::testing::settleUi();
  }
  void fail() {
    if (!asked()) return;
    page.completeError(std::make_exception_ptr(std::runtime_error("offline")));
    foundation::testing::settleUi();
  }
  // The source's page failed and it says so (its task ends without throwing, as a controller's does).
  void failTold() {
    if (!asked()) return;
    failed = true;
    page.complete();
    foundation::testing::settleUi();
  }

  PlainRows model;
  VirtualListView list;
  bool hasMore;
  bool failed = false;
  int asks = 0;
  bool asking = false;  // a page asked for has not been ended by a step
  ListNearEnd* nearEnd = nullptr;
  foundation::Completer<void> page;
};

enum class Step {
  barToEnd,
  barNearEnd,
  barToTop,
  arrive,
  emptyPage,
  fail,
  failTold,
  retry,
  lastPage,
  resizeTaller,
  keyEnd
};

struct StepAndAsks {
  Step step;
  int asksAfter;
};

struct Case {
  const char* name;
  int rows;
  bool hasMore;
  bool tellsFailures;
  int asksAtStart;
  std::vector<StepAndAsks> steps;
};

TEST(ListNearEndTest, AsksForTheNextPageOnceWhenTheEndComesNear) {
  const std::vector<Case> cases = {
      {"the bar moved near the end asks once", 40, true, false, 0, {{Step::barNearEnd, 1}}},
      {"a second move before the page arrives asks nothing more",
       40,
       true,
       false,
       0,
       {{Step::barNearEnd, 1}, {Step::barToEnd, 1}, {Step::barToTop, 1}, {Step::barToEnd, 1}}},
      {"at the end of the data it never asks",
       40,
       false,
       false,
       0,
       {{Step::barNearEnd, 0}, {Step::barToEnd, 0}}},
      {"far from the end it does not ask", 40, true, false, 0, {{Step::barToTop, 0}}},
      {"a failure lets the next move ask again",
       40,
       true,
       false,
       0,
       {{Step::barToEnd, 1}, {Step::fail, 1}, {Step::barNearEnd, 2}}},
      {"an arrived page that leaves the end in view asks for the next at once",
       5,
       true,
       false,
       1,
       {{Step::arrive, 2}, {Step::arrive, 3}}},
      {"an arrived page far from the end waits for the next move",
       40,
       true,
       false,
       0,
       {{Step::barToEnd, 1}, {Step::barToTop, 1}, {Step::arrive, 1}, {Step::barToEnd, 2}}},
      {"a short list that does not fill the view asks at once", 5, true, false, 1, {}},
      {"a short list without more asks nothing", 5, false, false, 0, {{Step::resizeTaller, 0}}},
      {"after the last page nothing more is asked",
       5,
       true,
       false,
       1,
       {{Step::lastPage, 1}, {Step::resizeTaller, 1}, {Step::barToEnd, 1}}},
      {"a resize that brings the end into view asks", 25, true, false, 0, {{Step::resizeTaller, 1}}},
      {"the End key asks", 40, true, false, 0, {{Step::keyEnd, 1}}},
      {"an empty page of a short list that tells its failures asks the next at once",
       5,
       true,
       true,
       1,
       {{Step::emptyPage, 2}, {Step::emptyPage, 3}, {Step::arrive, 4}}},
      {"a failed page of a short list waits for its retry row, not for a key",
       5,
       true,
       true,
       1,
       {{Step::failTold, 1},
        {Step::keyEnd, 1},
        {Step::resizeTaller, 1},
        {Step::retry, 2},
        {Step::arrive, 3}}},
      {"a page whose task throws waits for a move even when the source tells its failures",
       5,
       true,
       true,
       1,
       {{Step::fail, 1}, {Step::keyEnd, 2}}},
      {"a source that does not tell its failures waits after an empty page for a move",
       5,
       true,
       false,
       1,
       {{Step::emptyPage, 1}, {Step::keyEnd, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NearEndFixture f(c.rows, c.hasMore, c.tellsFailures);
    EXPECT_EQ(f.asks, c.asksAtStart);
    for (const StepAndAsks& s : c.steps) {
      switch (s.step) {
        case Step::barToEnd:
          f.moveBarToEnd();
          break;
        case Step::barNearEnd:
          // 200 px before the end: within one viewport (300 px).
          f.moveBarTo(f.list.verticalScrollBar()->maximum() - 200);
          break;
        case Step::barToTop:
          f.moveBarTo(0);
          break;
        case Step::arrive:
          f.arrive(5);
          break;
        case Step::emptyPage:
          f.emptyPage();
          break;
        case Step::fail:
          f.fail();
          break;
        case Step::failTold:
          f.failTold();
          break;
        case Step::retry:
          f.nearEnd->retry();
          foundation::testing::settleUi();
          break;
        case Step::lastPage:
          f.hasMore = false;
          f.arrive(5);
          break;
        case Step::resizeTaller:
          f.list.resize(200, 600);
          foundation::testing::settleUi();
          break;
        case Step::keyEnd: {
          QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
          QApplication::sendEvent(&f.list, &end);
          foundation::testing::settleUi();
          break;
        }
      }
      EXPECT_EQ(f.asks, s.asksAfter) << "after step " << int(s.step);
    }
  }
}

TEST(ListNearEndTest, AReversedListEndsAtItsTop) {
  NearEndFixture f(40, true);
  f.list.setReversed(true);
  foundation::testing::settleUi();
  EXPECT_EQ(f.asks, 0) << "a reversed list starts at its newest row, far from its end";
  f.moveBarTo(100);
  EXPECT_EQ(f.asks, 1);
}

}  // namespace
}  // namespace halvoren
