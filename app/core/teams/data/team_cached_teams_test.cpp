// The mirror of a workspace's teams: a row keeps the whole reply with its pin and stamp, and the rows read
// back in their order, or as the error of the first that is no readable team in place of the list.
#include "app/core/teams/data/team_cached_teams.h"

#include "foundation/async/error.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct FakeResponse {
  qint64 id = 0;
  QString name;
  bool isPinned = false;
  foundation::Json toJson() const {
    return foundation::Json{{"id", id}, {"name", name.toStdString()}, {"isPinned", isPinned}};
  }
  static FakeResponse fromJson(const foundation::Json& json) {
    return FakeResponse{json.at("id").get<qint64>(),
                        QString::fromStdString(json.at("name").get<std::string>()),
                        json.at("isPinned").get<bool>()};
  }
};

struct FakeTeam {
  qint64 id = 0;
  QString name;
  static FakeTeam fromResponse(const FakeResponse& r) { return FakeTeam{r.id, r.name}; }
};

struct FakeEntity {
  QString payload;
};

struct FakeCompanion {
  struct InsertOptions {
    std::optional<bool> isPinned;
    std::optional<qint64> syncedAtMs;
  };
  QString workspaceId;
  qint64 id = 0;
  QString name;
  QString payload;
  InsertOptions options;
  static FakeCompanion insert(QString workspaceId, qint64 id, QString name, QString payload,
                              InsertOptions options) {
    return FakeCompanion{std::move(workspaceId), id, std::move(name), std::move(payload), options};
  }
};

TEST(TeamCachedTeamsTest, ARowKeepsTheWholeReplyWithItsPinAndStamp) {
  const FakeResponse reply{7, u"Choir"_s, true};
  const FakeCompanion row = teamCacheRow<FakeCompanion>(u"w1"_s, reply, 1234);
  EXPECT_EQ(row.workspaceId, u"w1"_s);
  EXPECT_EQ(row.id, 7);
  EXPECT_EQ(row.name, u"Choir"_s);
  EXPECT_EQ(row.options.isPinned, true);
  EXPECT_EQ(row.options.syncedAtMs, 1234);
  const FakeTeam back = teamRecordOfRow<FakeTeam, FakeResponse>(FakeEntity{row.payload}, u"not a team"_s);
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.name, u"Choir"_s);
}

TEST(TeamCachedTeamsTest, RowsReadBackInOrderOrAsTheErrorOfAnUnreadableOne) {
  const QString good1 = u"{\"id\":1,\"name\":\"A\",\"isPinned\":false}"_s;
  const QString good2 = u"{\"id\":2,\"name\":\"B\",\"isPinned\":true}"_s;
  const struct {
    const char* name;
    QList<FakeEntity> rows;
    QList<qint64> ids;  // empty with an error expected
    bool fails;
  } cases[] = {
      {"none", {}, {}, false},
      {"two in the table's order", {{good2}, {good1}}, {2, 1}, false},
      {"a row that is an array", {{good1}, {u"[1]"_s}}, {}, true},
  };
  for (const auto& c : cases) {
    foundation::StreamController<QList<FakeEntity>> rows({.sync = true});
    std::optional<QList<qint64>> ids;
    std::optional<QString> error;
    auto subscription = teamRecordsStream<FakeTeam, FakeResponse>(rows.stream(), u"not a team"_s)
                            .listen(
                                [&](const QList<FakeTeam>& teams) {
                                  ids.emplace();
                                  for (const FakeTeam& t : teams) ids->append(t.id);
                                },
                                [&](std::exception_ptr e) {
                                  try {
                                    std::rethrow_exception(e);
                                  } catch (const Error& failure) {
                                    error = failure.message();
                                  }
                                });
    rows.add(c.rows);
    if (c.fails) {
      EXPECT_FALSE(ids) << c.name;
      EXPECT_EQ(error, u"not a team"_s) << c.name;
    } else {
      EXPECT_EQ(ids, c.ids) << c.name;
      EXPECT_FALSE(error) << c.name;
    }
  }
}

}  // namespace
}  // namespace halvoren
