// The stored file list against a scripted server: pre-selection from a preset page by page, taps that open
// or check, the kind pills and the sort sheet that start over, and the deletion's confirmation and toasts.
#include "app/features/storage/presentation/storage_files_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/storage/data/storage_local_traces.h"
#include "app/features/storage/presentation/storage_file_rows.h"
#include "app/features/storage/presentation/storage_files_screen_opener.h"
#include "app/features/storage/presentation/storage_kind_filter.h"
#include "app/features/storage/presentation/storage_kind_filter_pill.h"
#include "app/features/storage/presentation/storage_selection_bar.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json screenFileJson(qint64 id, const char* kindGroup) {
  return Json{{"mediaUploadId", id},  {"kind", "CHAT_MEDIA"},   {"kindGroup", kindGroup},
              {"contentType", "x/y"}, {"sizeBytes", 1024 * id}, {"createdAt", "2026-05-01T10:00:00Z"}};
}

FakeReply screenPage(std::initializer_list<std::pair<qint64, const char*>> files, qint64 totalPages) {
  Json data = Json::array();
  for (const auto& [id, kind] : files) data.push_back(screenFileJson(id, kind));
  return FakeReply::json(
      200, {{"success", true},
            {"data", data},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 50}, {"totalElements", 0}, {"totalPages", totalPages}}}});
}

FakeReply screenPurged(qint64 deleted, qint64 freed) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"deletedCount", deleted}, {"freedBytes", freed}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

FakeReply screenRefusal() {
  return FakeReply::json(500, {{"success", false}, {"data", nullptr}, {"error", {{"code", "X.Y"}}}});
}

struct OpenedFile {
  QString how;
  qint64 id = 0;
  StorageFilesQuery key;
};

QCoro::Task<> screenNoPurge() { co_return; }

class StorageFilesScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    window_.resize(420, 800);
    window_.show();
    auto routes = replies_;
    transport_->setResponder([routes](const foundation::TransportRequest& request) {
      auto& queue = (*routes)[request.url.path()];
      if (queue.empty()) return FakeReply::fail(foundation::HttpErrorKind::unknown, u"unscripted"_s);
      FakeReply reply = std::move(queue.front());
      queue.pop_front();
      return reply;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    auto opened = opened_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(client),
        imageLoaderProvider.overrideWithValue(std::shared_ptr<ImageLoader>()),
        storageThumbCacheManagerProvider.overrideWithValue(std::shared_ptr<CacheManager>()),
        storageLocalTracesPurgeProvider.overrideWithValue(StorageLocalTracesPurge(
            [](foundation::ProviderContainer&, QList<qint64>) { return screenNoPurge(); })),
        storageFileOpenerProvider.overrideWithValue(StorageFileOpener{
            .openGallery =
                [opened](QPointer<QWidget>, StorageFilesQuery key, qint64 id) {
                  opened->push_back({u"gallery"_s, id, key});
                },
            .openFilePreview =
                [opened](QPointer<QWidget>, qint64 workspaceId, api::UserStorageFileResponse file) {
                  opened->push_back({u"preview"_s, file.mediaUploadId, StorageFilesQuery{workspaceId}});
                }}),
    });
  }
  void TearDown() override {
    delete screen_.data();
    settle();
    container_.reset();
    clearApplicationTheme();
  }
  void answer(const QString& path, FakeReply reply) { (*replies_)[path].push_back(std::move(reply)); }
  void answerList(FakeReply reply) { answer(u"/api/v1/user/storage/files"_s, std::move(reply)); }
  void answerDelete(FakeReply reply) { answer(u"/api/v1/user/storage/files/delete"_s, std::move(reply)); }

  StorageFilesScreen* open(StorageFilesFilter filter, FakeReply first) {
    answerList(std::move(first));
    auto* screen = new StorageFilesScreen(*container_, 7, std::move(filter), &window_);
    screen->resize(420, 800);
    screen->show();
    screen_ = screen;
    settle();
    return screen;
  }
  void settle() {
    foundation::testing::settleUi(*clock_);
    clock_->advance(1s);
    foundation::testing::settleUi(*clock_);
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window_.findChild<W*>(key);
  }
  void tap(const QString& key) {
    auto* target = find<TapTarget>(key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    target->tap();
    settle();
  }
  // Clicks a row of the list: on its selection target, or in the middle of its text.
  void clickRow(qint64 id, bool onTarget) {
    VirtualListView* list = screen_->list();
    list->layoutNow();
    const std::optional<QRectF> box = list->rowRect(StorageFileRows::keyOf(id));
    ASSERT_TRUE(box.has_value()) << "row " << id << " not in view";
    const QPointF at =
        onTarget ? StorageFileRow::selectBox(*box).center() : QPointF(box->left() + 120, box->center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.toPoint());
    settle();
  }
  QList<qint64> checked() const { return screen_->selection().ids(); }
  QString deleteLabel() const {
    auto* button = find<PrimaryButton>(u"storage-delete-selected"_s);
    return button && button->isVisibleTo(&window_) ? button->label() : QString();
  }
  bool toastShows(const QString& text) const {
    for (auto* toast : window_.findChildren<AppToast*>())
      if (toast->message() == text) return true;
    return false;
  }
  QList<QUrlQuery> listQueries() const {
    QList<QUrlQuery> out;
    for (const auto& r : transport_->requests())
      if (r.url.path() == u"/api/v1/user/storage/files"_s) out.append(QUrlQuery(r.url));
    return out;
  }
  void confirmDialog() {
    auto* dialog = window_.findChild<HalvorenDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->primaryButton()->tap();
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2026, 5, 4, 12));
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<std::map<QString, std::deque<FakeReply>>> replies_ =
      std::make_shared<std::map<QString, std::deque<FakeReply>>>();
  std::shared_ptr<std::vector<OpenedFile>> opened_ = std::make_shared<std::vector<OpenedFile>>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget window_;
  QPointer<StorageFilesScreen> screen_;
};

TEST_F(StorageFilesScreenTest, APresetChecksEveryPageAsItLoadsButNotAFileUncheckedByHand) {
  // Twenty rows: the end of the first page is out of view, so the next page waits for a scroll.
  Json firstPage = Json::array();
  for (qint64 id = 1; id <= 20; ++id) firstPage.push_back(screenFileJson(id, "VIDEO"));
  open({.kind = u"VIDEO"_s, .minSizeBytes = 20 << 20, .preselect = true},
       FakeReply::json(
           200, {{"success", true},
                 {"data", firstPage},
                 {"error", nullptr},
                 {"meta", {{"requestId", "r"}}},
                 {"pagination", {{"page", 0}, {"size", 50}, {"totalElements", 22}, {"totalPages", 2}}}}));
  ASSERT_EQ(listQueries().size(), 1) << "the end of the list is not in view yet";
  EXPECT_EQ(checked().size(), 20);
  EXPECT_EQ(checked().first(), 1);
  EXPECT_EQ(deleteLabel(), u"Delete 20 \u00B7 210 KB"_s);
  ASSERT_NE(find(u"storage-selection-hint"_s), nullptr);
  EXPECT_TRUE(find(u"storage-selection-hint"_s)->isVisibleTo(&window_)) << "more pages exist";
  EXPECT_EQ(find<KitTextButton>(u"storage-select-all"_s)->text(), u"Deselect all"_s);

  clickRow(2, true);
  EXPECT_FALSE(checked().contains(2));
  EXPECT_EQ(find<KitTextButton>(u"storage-select-all"_s)->text(), u"Select all"_s);
  answerList(screenPage({{21, "VIDEO"}, {22, "VIDEO"}}, 2));
  screen_->list()->jumpToOffset(screen_->list()->maxScrollOffset());  // near the end: the next page
  settle();
  ASSERT_EQ(listQueries().size(), 2);
  EXPECT_EQ(listQueries()[1].queryItemValue(u"page"_s), u"1"_s);
  EXPECT_EQ(listQueries()[1].queryItemValue(u"kindGroup"_s), u"VIDEO"_s);
  EXPECT_EQ(listQueries()[1].queryItemValue(u"minSizeBytes"_s), u"20971520"_s);
  EXPECT_TRUE(checked().contains(21) && checked().contains(22)) << "the second page is checked as it arrives";
  EXPECT_FALSE(checked().contains(2)) << "a file unchecked by hand stays unchecked";
  EXPECT_EQ(checked().size(), 21);
  EXPECT_FALSE(find(u"storage-selection-hint"_s)->isVisibleTo(&window_)) << "the list is complete";
}

TEST_F(StorageFilesScreenTest, ATapOpensByKindUnlessFilesAreCheckedAndAnUnknownKindIsChecked) {
  open({}, screenPage({{1, "IMAGE"}, {2, "VOICE"}, {3, "STICKER"}, {4, "VIDEO"}}, 1));
  clickRow(1, false);
  clickRow(2, false);
  ASSERT_EQ(opened_->size(), 2u);
  EXPECT_EQ((*opened_)[0].how, u"gallery"_s);
  EXPECT_EQ((*opened_)[0].id, 1);
  EXPECT_EQ((*opened_)[0].key, (StorageFilesQuery{7}));
  EXPECT_EQ((*opened_)[1].how, u"preview"_s);
  EXPECT_EQ((*opened_)[1].id, 2);
  EXPECT_TRUE(checked().isEmpty());
  EXPECT_FALSE(find(u"storage-selection-bar"_s)->isVisibleTo(&window_));

  clickRow(3, false);  // no way to open it: checking starts selection mode
  EXPECT_EQ(checked(), (QList<qint64>{3}));
  clickRow(4, false);  // a video, but files are checked now
  EXPECT_EQ(checked(), (QList<qint64>{3, 4}));
  EXPECT_EQ(opened_->size(), 2u);
  EXPECT_EQ(deleteLabel(), u"Delete 2 \u00B7 7 KB"_s);
  EXPECT_FALSE(find(u"storage-selection-hint"_s)->isVisibleTo(&window_));
}

TEST_F(StorageFilesScreenTest, KindPillsAndTheSortSheetReloadAndClearTheSelectionEvenForTheCurrentValue) {
  open({.preselect = true}, screenPage({{1, "IMAGE"}, {2, "VIDEO"}}, 1));
  ASSERT_EQ(checked().size(), 2);

  answerList(screenPage({{2, "VIDEO"}}, 1));
  tap(u"storage-kind-video"_s);
  EXPECT_TRUE(checked().isEmpty()) << "a new kind ends pre-selection";
  EXPECT_TRUE(find<StorageKindFilter>(u"storage-kind-filter"_s)->pill(u"VIDEO"_s)->isSelected());
  answerList(screenPage({{2, "VIDEO"}}, 1));
  clickRow(2, true);
  tap(u"storage-kind-video"_s);  // the selected pill again
  EXPECT_TRUE(checked().isEmpty());
  answerList(screenPage({{2, "VIDEO"}}, 1));
  clickRow(2, true);
  tap(u"storage-sort-button"_s);
  tap(u"storage-sort-sizeDesc"_s);  // the current order again
  EXPECT_TRUE(checked().isEmpty());
  answerList(screenPage({{1, "IMAGE"}, {2, "VIDEO"}}, 1));
  tap(u"storage-sort-button"_s);
  tap(u"storage-sort-dateDesc"_s);
  answerList(screenPage({{1, "IMAGE"}, {2, "VIDEO"}}, 1));
  tap(u"storage-kind-all"_s);

  const QList<QUrlQuery> queries = listQueries();
  ASSERT_EQ(queries.size(), 6);
  const std::pair<std::optional<QString>, QString> sent[] = {
      {std::nullopt, u"SIZE_DESC"_s}, {u"VIDEO"_s, u"SIZE_DESC"_s}, {u"VIDEO"_s, u"SIZE_DESC"_s},
      {u"VIDEO"_s, u"SIZE_DESC"_s},   {u"VIDEO"_s, u"DATE_DESC"_s}, {std::nullopt, u"DATE_DESC"_s},
  };
  for (int i = 0; i < queries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(queries[i].hasQueryItem(u"kindGroup"_s), sent[i].first.has_value());
    if (sent[i].first) {
      EXPECT_EQ(queries[i].queryItemValue(u"kindGroup"_s), *sent[i].first);
    }
    EXPECT_EQ(queries[i].queryItemValue(u"sort"_s), sent[i].second);
    EXPECT_EQ(queries[i].queryItemValue(u"page"_s), u"0"_s);
  }
  EXPECT_FALSE(checked().contains(1)) << "pre-selection stays off after a reload";
}

// What the screen sits on in the client: the pane under it paints the theme's background.
class ThemedBackdrop : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors(this).background); }
};

TEST_F(StorageFilesScreenTest, TheKindStripShowsTheScreensBackgroundInEitherTheme) {
  const std::pair<const char*, HalvorenTheme> themes[] = {{"light", HalvorenTheme::light()},
                                                          {"dark", HalvorenTheme::dark()}};
  for (const auto& [name, theme] : themes) {
    SCOPED_TRACE(name);
    setApplicationTheme(theme);
    auto* backdrop = new ThemedBackdrop(&window_);
    backdrop->setGeometry(window_.rect());
    backdrop->show();
    open({}, screenPage({{1, "IMAGE"}}, 1));
    auto* strip = find<StorageKindFilter>(u"storage-kind-filter"_s);
    ASSERT_NE(strip, nullptr);
    const QImage shown = window_.grab().toImage();
    const QString background = colors(&window_).background.name();
    // Above each pill and in the gap after it: only what lies under the strip paints there.
    QList<QPoint> spots;
    const QList<std::optional<QString>>& groups = storageKindFilterGroups();
    for (int i = 0; i < groups.size(); ++i) {
      const QWidget* pill = strip->pill(groups[i]);
      spots.append(pill->mapTo(&window_, QPoint(pill->width() / 2, -4)));
      if (i + 1 < groups.size())
        spots.append(pill->mapTo(&window_, QPoint(pill->width() + 3, pill->height() / 2)));
    }
    QStringList band;  // the spots that show another colour, with it
    for (const QPoint& at : spots) {
      const QString shownThere = shown.pixelColor(at * shown.devicePixelRatio()).name();
      if (shownThere != background) band.append(u"%1,%2 %3"_s.arg(at.x()).arg(at.y()).arg(shownThere));
    }
    EXPECT_EQ(band, QStringList()) << "the strip paints a band over the screen's background "
                                   << background.toStdString();
    delete screen_.data();
    delete backdrop;
    settle();
  }
}

TEST_F(StorageFilesScreenTest, DeletionAsksFirstAndTellsWhatWasFreedOrWhatFailed) {
  open({.preselect = true}, screenPage({{1, "FILE"}, {2, "FILE"}, {3, "FILE"}}, 1));
  ASSERT_EQ(checked().size(), 3);

  tap(u"storage-delete-selected"_s);
  auto* dialog = window_.findChild<HalvorenDialog*>();
  ASSERT_NE(dialog, nullptr);
  dialog->secondaryButton()->tap();  // Cancel
  settle();
  EXPECT_EQ(checked().size(), 3);
  EXPECT_TRUE(transport_->requests().size() == 1) << "nothing sent after Cancel";

  // The server deletes two of three: a warning with both numbers, the list again from the first page.
  answerDelete(screenPurged(2, 3072));
  answerList(screenPage({{3, "FILE"}}, 1));
  answer(u"/api/v1/user/storage"_s, screenRefusal());
  tap(u"storage-delete-selected"_s);
  confirmDialog();
  EXPECT_TRUE(toastShows(u"Deleted 2 of 3, freed 3 KB"_s));
  EXPECT_TRUE(checked().isEmpty());
  EXPECT_FALSE(screen_->isDeleting());

  // A deletion whose first batch fails keeps the selection.
  clickRow(3, true);
  answerDelete(screenRefusal());
  answerList(screenPage({{3, "FILE"}}, 1));
  tap(u"storage-delete-selected"_s);
  confirmDialog();
  EXPECT_TRUE(toastShows(u"Failed to delete files"_s));
  EXPECT_EQ(checked(), (QList<qint64>{3}));
  EXPECT_FALSE(screen_->isDeleting());
  EXPECT_EQ(deleteLabel(), u"Delete 1 \u00B7 3 KB"_s);
}

TEST_F(StorageFilesScreenTest, AFailedFirstPageSaysSoAndAFailedFurtherPageOffersRetry) {
  open({}, screenRefusal());
  EXPECT_EQ(find<KitLabel>(u"storage-files-error"_s)->text(), u"Failed to load storage data"_s);
  EXPECT_FALSE(find(u"storage-select-all"_s)->isVisibleTo(&window_));

  answerList(screenPage({{1, "IMAGE"}, {2, "IMAGE"}}, 3));
  answerList(screenRefusal());  // the second page, asked for at once: its end is in view
  tap(u"storage-kind-all"_s);   // the filter still reloads
  ASSERT_EQ(screen_->rows()->files().size(), 2);
  EXPECT_EQ(screen_->rows()->footer(), StorageFilesFooter::failed);
  const qsizetype sent = listQueries().size();
  EXPECT_EQ(sent, 3);
  screen_->list()->layoutNow();
  settle();
  EXPECT_EQ(listQueries().size(), sent) << "a failed page is not asked for again by itself";

  answerList(screenPage({{3, "IMAGE"}}, 2));
  VirtualListView* list = screen_->list();
  list->layoutNow();
  const std::optional<QRectF> footer = list->rowRect(StorageFileRows::kFooterKey);
  ASSERT_TRUE(footer.has_value());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(int(footer->center().x()), int(footer->center().y() + 16)));
  settle();
  EXPECT_EQ(screen_->rows()->files().size(), 3);
  EXPECT_EQ(screen_->rows()->footer(), StorageFilesFooter::none);
}

}  // namespace
}  // namespace halvoren
