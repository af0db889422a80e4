// A container for the ministries tests that talk to the server: the team features' server fixture
// (TeamHttpFixture: a fake clock, a database in a temporary directory, the REST client on a scripted fake
// transport, signed in to workspace 7 as user 42), the last reply queued for a request answering every later
// one too. Helpers build ministry and chat link replies.
//
// Tests only. UI thread.
#pragma once

#include "app/core/teams/data/team_http_test_support.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"
#include "halvoren_api/model/ministries_models.h"

namespace halvoren::testing {

class MinistriesHttpFixture : public TeamHttpFixture {
 protected:
  MinistriesHttpFixture() { keepLastReply = true; }

  // A ministry reply with the required keys; `extra` adds or replaces keys.
  static foundation::Json ministryJson(qint64 id, const QString& name,
                                       foundation::Json extra = foundation::Json::object()) {
    return teamJson(id, name, std::move(extra));
  }
  static MinistryPtr ministry(qint64 id, const QString& name,
                              foundation::Json extra = foundation::Json::object()) {
    return std::make_shared<const Ministry>(
        Ministry::fromResponse(api::MinistryResponse::fromJson(ministryJson(id, name, std::move(extra)))));
  }
  // A chat link reply of ministry 12; `extra` adds or replaces keys.
  static foundation::Json chatLinkJson(qint64 id, const QString& title,
                                       foundation::Json extra = foundation::Json::object()) {
    foundation::Json l = {{"id", id},
                          {"ministryId", 12},
                          {"title", title.toStdString()},
                          {"isDefault", false},
                          {"createdAt", "2025-01-10T10:00:00.000Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) l[it.key()] = it.value();
    return l;
  }
  static MinistryChatLink chatLink(qint64 id, const QString& title,
                                   foundation::Json extra = foundation::Json::object()) {
    return MinistryChatLink::fromResponse(
        api::MinistryChatResponse::fromJson(chatLinkJson(id, title, std::move(extra))));
  }
};

}  // namespace halvoren::testing
