// The song operations against a scripted server: the search's fixed parameters and its matches beyond the
// filters, the catalogue settings, the save of an edited arrangement (what a patch sends, the fork, the
// default switch that fails after a saved edit), and the readers of a failed song request.
#include "app/features/songs/data/songs_online_repository.h"

#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/domain/song_arrangement_default_failed.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/errors/permission_denied_exception.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_testing.h"
#include "foundation/testing/settle_ui.h"
#include "halvoren_api/api/songs_api.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

Json summaryJson(const char* slug, const char* title, Json themes = Json::array()) {
  return {{"slug", slug},
          {"title", title},
          {"language", "en"},
          {"themes", themes},
          {"origin", "CATALOG"},
          {"isFavorite", false},
          {"matchedIn", "LYRICS"},
          {"snippet", "a \u0002six\u0003 b"},
          {"updatedAt", "2026-01-01T10:00:00Z"}};
}

Json arrangementJson(qint64 id, bool workspaceDefault) {
  return {{"id", id},
          {"songSlug", "s"},
          {"scope", "WORKSPACE"},
          {"body", "[G]saved"},
          {"isCanonical", false},
          {"isWorkspaceDefault", workspaceDefault},
          {"updatedAt", "2026-01-01T10:00:00Z"}};
}

FakeReply onlineEnvelope(Json data, Json extra = Json::object()) {
  Json body = {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return FakeReply::json(200, body);
}

class SongsOnlineRepositoryTest : public testing::ApiClientFixture {
 protected:
  SongsOnlineRepository repository{std::make_shared<api::SongsApi>(client)};

  template <typename T>
  T run(QCoro::Task<T> task) {
    return foundation::testing::runTask(clock, std::move(task));
  }
  std::exception_ptr failureOf(QCoro::Task<SongArrangement> task) {
    try {
      run(std::move(task));
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }
  QString requestLine(int i) const {
    const auto& r = transport->requests().at(i);
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }
  Json bodyOf(int i) const { return foundation::parseJson(*transport->requests().at(i).body); }

  SongArrangement own{.id = 42,
                      .scope = u"WORKSPACE"_s,
                      .body = u"[C]old"_s,
                      .isWorkspaceDefault = true,
                      .title = u"Main"_s,
                      .key = u"C"_s};
};

TEST_F(SongsOnlineRepositoryTest, SearchSendsItsFixedParametersAndReadsTheMatchesBeyondTheFilters) {
  transport->enqueue(
      onlineEnvelope(Json::array({summaryJson("a", "A")}),
                     {{"pagination", {{"hasMore", true}, {"total", 9}, {"cursor", "x"}}},
                      {"beyond", {{"total", 3}, {"items", Json::array({summaryJson("b", "B")})}}}}));
  transport->enqueue(onlineEnvelope(Json::array(), {{"pagination", {{"hasMore", false}, {"total", 0}}}}));

  const SongsSearchPage page = run(repository.searchSongs(true, u"ru"_s, u"six"_s, u"Praise"_s, false));
  const QUrlQuery q(transport->requests().at(0).url);
  EXPECT_EQ(q.queryItemValue(u"q"_s), u"six"_s);
  EXPECT_EQ(q.queryItemValue(u"theme"_s), u"Praise"_s);
  EXPECT_EQ(q.queryItemValue(u"language"_s), u"ru"_s);
  EXPECT_EQ(q.queryItemValue(u"favoritesOnly"_s), u"false"_s);
  EXPECT_EQ(q.queryItemValue(u"includeHidden"_s), u"false"_s);
  EXPECT_EQ(q.queryItemValue(u"beyondFilters"_s), u"true"_s);
  EXPECT_EQ(q.queryItemValue(u"size"_s), u"50"_s);
  EXPECT_FALSE(q.hasQueryItem(u"cursor"_s));
  EXPECT_FALSE(q.hasQueryItem(u"sort"_s));
  ASSERT_EQ(page.hits.size(), 1);
  EXPECT_EQ(page.hits.at(0).matchedIn, u"LYRICS"_s);
  EXPECT_EQ(page.hits.at(0).snippet, u"a \u0002six\u0003 b"_s);
  EXPECT_EQ(page.beyondTotal, 3);
  ASSERT_EQ(page.beyondHits.size(), 1);
  EXPECT_EQ(page.beyondHits.at(0).song.slug, u"b"_s);

  const SongsSearchPage plain = run(repository.searchSongs(false, std::nullopt, u"x"_s, std::nullopt, true));
  EXPECT_EQ(plain.beyondTotal, 0) << "no beyond block";
  EXPECT_TRUE(plain.beyondHits.isEmpty());
}

TEST_F(SongsOnlineRepositoryTest, CatalogueSettingsNeedAModeAndDropAnEmptyLanguage) {
  transport->enqueue(
      onlineEnvelope({{"catalogMode", "ACTIVE_ONLY"},
                      {"catalogLanguage", ""},
                      {"availableLanguages", Json::array({{{"code", "ru"}, {"count", 40}}})}}));
  const SongsCatalogSettings settings = run(repository.fetchCatalogSettings());
  EXPECT_EQ(settings.mode, u"ACTIVE_ONLY"_s);
  EXPECT_EQ(settings.language, std::nullopt);
  EXPECT_EQ(settings.languages, (QList<SongLanguageCount>{{u"ru"_s, 40}}));

  transport->enqueue(onlineEnvelope({{"catalogMode", ""}}));
  EXPECT_THROW(run(repository.fetchCatalogSettings()), foundation::StateError);
}

TEST_F(SongsOnlineRepositoryTest, APatchSendsOnlyWhatChanged) {
  const SongEditTarget patch{.mode = SongArrangementSaveMode::patch, .base = own, .target = own};
  SongArrangementDraft draft = SongArrangementDraft::of(own);
  EXPECT_EQ(run(repository.saveArrangementEdit(draft, u"s"_s, patch)), own)
      << "nothing changed, already default";
  EXPECT_TRUE(transport->requests().isEmpty());

  draft.key = u"D"_s;
  transport->enqueue(onlineEnvelope(arrangementJson(42, true)));
  run(repository.saveArrangementEdit(draft, u"s"_s, patch));
  ASSERT_EQ(transport->requests().size(), 1) << "already the default: no switch";
  EXPECT_EQ(requestLine(0), u"PATCH /api/v1/songs/s/arrangements/42"_s);
  EXPECT_EQ(bodyOf(0), Json({{"key", "D"}}));
}

TEST_F(SongsOnlineRepositoryTest, AForkSendsItsBaseAndBodyAndBecomesTheDefault) {
  SongArrangement canonical{.id = 7, .scope = u"CATALOG"_s, .body = u"[G]x"_s, .isCanonical = true};
  const SongEditTarget fork{.mode = SongArrangementSaveMode::fork, .base = canonical, .target = {}};
  transport->enqueue(onlineEnvelope(arrangementJson(50, false)));
  transport->enqueue(onlineEnvelope(nullptr));
  const SongArrangement saved =
      run(repository.saveArrangementEdit(SongArrangementDraft{.body = u"[G]new"_s}, u"s"_s, fork));
  EXPECT_EQ(requestLine(0), u"POST /api/v1/songs/s/arrangements"_s);
  EXPECT_EQ(bodyOf(0), Json({{"basedOnArrangementId", 7}, {"body", "[G]new"}}))
      << "empty title and key absent";
  EXPECT_EQ(requestLine(1), u"PUT /api/v1/songs/s/default-arrangement"_s);
  EXPECT_EQ(bodyOf(1), Json({{"arrangementId", 50}}));
  EXPECT_EQ(saved.id, 50);
  EXPECT_TRUE(saved.isWorkspaceDefault);
}

TEST_F(SongsOnlineRepositoryTest, ARefusedDefaultSwitchAfterASavedForkCarriesTheNewArrangement) {
  SongArrangement canonical{.id = 7, .scope = u"CATALOG"_s, .body = u"[G]x"_s, .isCanonical = true};
  transport->enqueue(onlineEnvelope(arrangementJson(50, false)));
  transport->enqueue(errorReply(409, "SONG.ARRANGEMENT_NOT_EDITABLE", "Not now"));
  const std::exception_ptr failure = failureOf(repository.saveArrangementEdit(
      SongArrangementDraft{.body = u"[G]new"_s}, u"s"_s,
      SongEditTarget{.mode = SongArrangementSaveMode::fork, .base = canonical, .target = {}}));
  ASSERT_TRUE(failure);
  try {
    std::rethrow_exception(failure);
  } catch (const SongArrangementDefaultFailed& e) {
    EXPECT_EQ(e.arrangement().id, 50);
    EXPECT_TRUE(e.toString().startsWith(u"SongArrangementDefaultFailed(50, "_s))
        << e.toString().toStdString();
    EXPECT_EQ(songApiErrorCode(e.cause()), u"SONG.ARRANGEMENT_NOT_EDITABLE"_s);
  } catch (...) {
    FAIL() << "not a SongArrangementDefaultFailed";
  }
}

TEST_F(SongsOnlineRepositoryTest, ErrorReadersFindCodeMessageLineAndReason) {
  struct Case {
    const char* name;
    FakeReply reply;
    std::optional<QString> code, message, reason;
    std::optional<qint64> line;
  };
  auto refusal = [](Json payload) {
    return FakeReply::json(
        422,
        {{"success", false},
         {"error", {{"code", "SONG.INVALID_CHORDPRO"}, {"message", "Bad sheet"}, {"payload", payload}}}});
  };
  const QList<Case> cases{
      {"a line number", refusal({{"line", 12}, {"reason", "Unclosed chord"}}), u"SONG.INVALID_CHORDPRO"_s,
       u"Bad sheet"_s, u"Unclosed chord"_s, 12},
      {"digits in a string are no line", refusal({{"line", "12"}}), u"SONG.INVALID_CHORDPRO"_s,
       u"Bad sheet"_s, std::nullopt, std::nullopt},
      {"a time-out has no reply", FakeReply::fail(foundation::HttpErrorKind::receiveTimeout), std::nullopt,
       std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    std::exception_ptr thrown;
    try {
      run(repository.fetchSong(u"s"_s));
    } catch (...) {
      thrown = std::current_exception();
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(songApiErrorCode(thrown), c.code);
    EXPECT_EQ(songApiErrorMessage(thrown), c.message);
    EXPECT_EQ(songApiErrorPayloadString(thrown), c.reason);
    EXPECT_EQ(songApiErrorPayloadInt(thrown), c.line);
  }

  // A 403 the HTTP layer turned into a permission refusal, carried inside the client's exception.
  transport->enqueue(errorReply(403, "WORKSPACE.PERMISSION_DENIED"));
  const auto cause = *failure(request(u"/api/v1/songs/s"_s));
  const auto denied = std::make_exception_ptr(
      PermissionDeniedException(u"WORKSPACE.PERMISSION_DENIED"_s, u"No rights"_s, cause));
  const auto wrapped = std::make_exception_ptr(foundation::HttpException(
      foundation::HttpErrorKind::badResponse, cause.requestOptions(), std::nullopt, denied));
  EXPECT_EQ(songApiErrorCode(denied), u"WORKSPACE.PERMISSION_DENIED"_s);
  EXPECT_EQ(songApiErrorCode(wrapped), u"WORKSPACE.PERMISSION_DENIED"_s);
  EXPECT_EQ(songApiErrorMessage(wrapped), u"No rights"_s);
  EXPECT_EQ(songApiErrorCode(std::make_exception_ptr(std::runtime_error("x"))), std::nullopt);
}

TEST_F(SongsOnlineRepositoryTest, TheOnlineCatalogueGrowsPageByPageUntilTheServerSaysItIsComplete) {
  struct Case {
    const char* name;
    std::optional<int> failingPage;
    QList<qint64> sizes;
    bool complete;
  };
  const QList<Case> cases{
      {"250 songs", std::nullopt, {100, 200, 250}, true},
      {"the second page fails: the first stays", 2, {100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int requests = 0;
    transport->setResponder([&](const foundation::TransportRequest& r) {
      ++requests;
      const QUrlQuery q(r.url);
      EXPECT_EQ(q.queryItemValue(u"sort"_s), u"TITLE"_s);
      EXPECT_EQ(q.queryItemValue(u"beyondFilters"_s), u"false"_s);
      EXPECT_EQ(q.queryItemValue(u"size"_s), u"100"_s);
      if (c.failingPage == requests) return errorReply(500, "SERVER");
      const int offset = q.queryItemValue(u"cursor"_s).toInt();
      Json items = Json::array();
      for (int i = offset; i < std::min(250, offset + 100); ++i)
        items.push_back(summaryJson(QByteArray::number(i).constData(), "T"));
      Json pagination = {{"hasMore", offset + 100 < 250}, {"total", 250}};
      if (offset + 100 < 250) pagination["cursor"] = std::to_string(offset + 100);
      return onlineEnvelope(items, {{"pagination", pagination}});
    });
    foundation::ProviderContainer container({
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(&clock, [](auto*) {})),
    });
    QList<qint64> sizes;
    std::optional<OnlineCatalogState> last;
    auto sub = container.listen(
        onlineSongCatalogProvider(OnlineSongCatalogKey{u"ru"_s, true, false}),
        [&](const auto&, const foundation::AsyncValue<OnlineCatalogState>& v) {
          if (!v.value() || v.isLoading()) return;
          sizes.append(v.value()->songs.size());
          last = *v.value();
        },
        true);
    foundation::testing::settleUi(clock);
    EXPECT_EQ(sizes, c.sizes);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->total, 250);
    EXPECT_EQ(last->complete, c.complete);
  }
}

}  // namespace
}  // namespace halvoren
