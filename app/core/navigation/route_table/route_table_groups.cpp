// Rows of small groups, ministries, contacts and people, chats and channels, viewers and shared content.
#include "app/core/navigation/app_transition_page.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/route_table/route_rows.h"
#include "app/core/responsive/adaptive_page_clamp.h"

using namespace Qt::StringLiterals;

namespace halvoren {

using foundation::Route;
using foundation::RouteState;
using foundation::ScreenBuilder;
using namespace RouteExtraTypes;

namespace {

QString variant(const QString& pattern, const char* name) {
  return AppScreenRegistry::variantKey(pattern, QString::fromLatin1(name));
}

// "/groups/:groupId": the full detail with a SmallGroup extra, else the entry screen that loads by id.
Route groupDetailRow(RouteRows& r, const QString& home) {
  const QString pattern = u"/groups/:groupId"_s;
  const QString detail = variant(pattern, RouteScreenVariants::kGroupDetail);
  const QString entry = variant(pattern, RouteScreenVariants::kGroupEntry);
  auto isGroup = r.extraTest(kSmallGroup);
  ScreenBuilder builder = r.choosing({detail, entry}, [isGroup, detail, entry](const RouteState& s) {
    return isGroup(s.extra) ? detail : entry;
  });
  return RouteRows::custom(pattern, std::move(builder),
                           r.extraOrNumericPath(QString::fromLatin1(kSmallGroup), u"groupId"_s, home));
}

// "/ministries/:ministryId": the detail with a Ministry extra; the public page for a directory card of a
// ministry the viewer is not in; otherwise the loader (a member's card, or no extra).
Route ministryDetailRow(RouteRows& r, const QString& home) {
  const QString pattern = u"/ministries/:ministryId"_s;
  const QString detail = variant(pattern, RouteScreenVariants::kMinistryDetail);
  const QString publicPage = variant(pattern, RouteScreenVariants::kMinistryPublic);
  const QString loader = variant(pattern, RouteScreenVariants::kMinistryLoader);
  auto isMinistry = r.extraTest(kMinistry);
  auto isOutsiderCard = r.extraTest(kNonMemberMinistryDirectoryCard);
  ScreenBuilder builder = r.choosing({detail, publicPage, loader}, [isMinistry, isOutsiderCard, detail,
                                                                    publicPage, loader](const RouteState& s) {
    if (isMinistry(s.extra)) return detail;
    if (isOutsiderCard(s.extra)) return publicPage;
    return loader;
  });
  return RouteRows::custom(pattern, std::move(builder),
                           r.extraOrNumericPath(QString::fromLatin1(kMinistry), u"ministryId"_s, home));
}

// "/contacts/detail" chooses its page (an opaque fade) and clamps its screen itself.
Route contactDetailRow(RouteRows& r, const QString& home) {
  const QString pattern = u"/contacts/detail"_s;
  ScreenBuilder inner = r.builderFor(pattern);
  ScreenBuilder builder;
  if (inner) {
    builder = [inner](const RouteState& s) -> QWidget* {
      QWidget* screen = inner(s);
      return screen ? new AdaptivePageClamp(s.location, screen) : nullptr;
    };
  }
  return Route::withPage(pattern, AppTransitionPage::fade(), std::move(builder),
                         r.extraOfType(RouteRows::types({kContact}), home));
}

}  // namespace

void addGroupAndChatRows(RouteRows& r, std::vector<Route>& t) {
  const QString home = u"/home"_s;
  const auto extra = [&r, &home](const char* type) { return r.extraOfType(RouteRows::types({type}), home); };
  const auto numeric = [&home](std::initializer_list<QString> names) {
    return RouteRows::numericPath(QStringList(names), home);
  };
  const auto chatId = [&numeric] { return numeric({u"chatId"_s}); };

  t.push_back(r.screen(u"/groups/create"_s));
  t.push_back(r.screen(u"/groups/directory/:groupId/contact"_s, numeric({u"groupId"_s})));
  t.push_back(groupDetailRow(r, home));
  t.push_back(r.screen(u"/groups/:groupId/members"_s, extra(kSmallGroup)));
  t.push_back(r.screen(u"/groups/:groupId/meetings/:meetingId"_s, numeric({u"groupId"_s, u"meetingId"_s})));
  t.push_back(r.screen(u"/groups/:groupId/attendance"_s, numeric({u"groupId"_s})));
  t.push_back(r.screen(u"/groups/:groupId/attendance/me"_s, numeric({u"groupId"_s})));
  t.push_back(r.screen(u"/groups/:groupId/members/add"_s, extra(kSmallGroup)));
  t.push_back(r.screen(u"/groups/:groupId/edit"_s, extra(kSmallGroup)));
  t.push_back(r.screen(u"/groups/:groupId/leaders"_s, extra(kSmallGroup)));
  t.push_back(r.screen(u"/groups/:groupId/chats/create"_s, extra(kSmallGroup)));
  t.push_back(r.screen(u"/groups/:groupId/chats/bind"_s, extra(kSmallGroup)));
  t.push_back(r.screen(u"/ministries/create"_s));
  t.push_back(r.screen(u"/ministries/directory/:ministryId/contact"_s, numeric({u"ministryId"_s})));
  t.push_back(ministryDetailRow(r, home));
  t.push_back(r.screen(u"/ministries/:ministryId/members"_s, extra(kMinistry)));
  t.push_back(r.screen(u"/ministries/:ministryId/members/add"_s, extra(kMinistry)));
  t.push_back(r.screen(u"/ministries/:ministryId/edit"_s, extra(kMinistry)));
  t.push_back(r.screen(u"/ministries/:ministryId/leaders"_s, extra(kMinistry)));
  t.push_back(r.screen(u"/ministries/:ministryId/responsibles"_s, extra(kMinistry)));
  t.push_back(r.screen(u"/ministries/:ministryId/chats/create"_s, extra(kMinistry)));
  t.push_back(r.screen(u"/ministries/:ministryId/chats/bind"_s, extra(kMinistry)));
  t.push_back(contactDetailRow(r, home));
  t.push_back(r.screen(u"/person"_s, extra(kPersonRef)));
  t.push_back(r.screen(u"/chats/archive"_s));
  t.push_back(r.page(u"/chat/draft"_s, AppTransitionPage::slide(), extra(kContact)));
  t.push_back(r.screen(u"/contact-intro"_s, extra(kContactSharedContent)));
  t.push_back(r.screen(u"/contact-intros"_s));
  t.push_back(r.screen(u"/service-chat"_s));
  t.push_back(r.page(u"/chat/:chatId"_s, AppTransitionPage::slide(),
                     r.extraOrNumericPath(QString::fromLatin1(kChatArgs), u"chatId"_s, home)));
  t.push_back(r.page(u"/chat/:chatId/media"_s, AppTransitionPage::viewerFade(), extra(kMediaViewerArgs)));
  t.push_back(r.page(u"/avatar-viewer"_s, AppTransitionPage::viewerFade(), extra(kAvatarViewerArgs)));
  t.push_back(r.screen(u"/chat/:chatId/file"_s, extra(kFilePreviewArgs)));
  foundation::ProviderContainer* container = r.container();
  t.push_back(r.page(u"/share"_s, AppTransitionPage::viewerFade(),
                     [container, home](const RouteState&) -> std::optional<QString> {
                       if (container->read(sharePayloadWaitingProvider)) return std::nullopt;
                       return home;
                     }));
  t.push_back(r.screen(u"/chat/:chatId/info"_s, chatId()));
  t.push_back(r.screen(u"/chat/:chatId/channel"_s, chatId()));
  t.push_back(r.screen(u"/chat/:chatId/subscribers"_s, chatId()));
  t.push_back(
      r.screen(u"/chat/:chatId/participants/:userId/capabilities"_s, numeric({u"chatId"_s, u"userId"_s})));
  t.push_back(r.screen(u"/chat/:chatId/info/add"_s, chatId()));
  t.push_back(r.screen(u"/group/create"_s));
  t.push_back(r.screen(u"/channel/create"_s));
  t.push_back(r.screen(u"/channels/available"_s));
  t.push_back(r.screen(u"/chat/:chatId/compose-post"_s, chatId()));
  t.push_back(r.screen(u"/contacts/create"_s));
  t.push_back(r.screen(u"/contacts/edit"_s, extra(kContact)));
}

}  // namespace halvoren
