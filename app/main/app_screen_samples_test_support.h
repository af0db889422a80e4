// The sample that opens a row of the route table whose screen needs more than its location: the extra the
// screen that pushes it makes (through the feature's own helper where there is one), with a small value of a
// church's everyday data, and for a row that reads its query, a location with that query. Every row whose
// builder makes nothing from its location alone has its entry here; the screens' accessibility table fails a
// row without one. A row that would choose another screen with an extra (a group's or a ministry's full
// page) has one too.
//
//   const RouteSample* sample = routeSampleOf(u"/songs/detail"_s);
//   state.extra = sample->make().extra;
//
// Path parameters of the row are 1 (the table's stateOf), so the samples are of the group, ministry, chat
// or question 1 of church 12. Tests only; UI thread.
#pragma once

#include "app/main/question_media_viewer_feed.h"
#include "app/main/storage_media_viewer_feed.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/people/contact.h"
#include "app/core/people/contact_shared_content.h"
#include "app/core/ui/media/avatar_viewer_screen.h"
#include "app/features/auth/domain/args/profile_setup_args.h"
#include "app/features/auth/presentation/phone/phone_entry_destination.h"
#include "app/features/auth/presentation/reset/reset_args.h"
#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/chat/presentation/media_viewer/chat_media_viewer_feed.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"
#include "app/features/church/presentation/visit/course_detail_args.h"
#include "app/features/contacts/domain/person_ref.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/membership/domain/registration_outcome_args.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/songs/presentation/detail/songs_detail_screens.h"

#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>

namespace halvoren::testing {

struct RouteSampleValue {
  std::any extra;
  // A location whose query the screen reads; empty: the row's own location.
  QString location;
};

struct RouteSample {
  // Null for a row that a test cannot open, which the table then names with the reason.
  std::function<RouteSampleValue()> make;
  QString whyNotOpenable;
};

namespace samples {

inline const QString kPhone = QStringLiteral("+79991234567");

// A song with its sheet, as the songs list pushes it.
inline Song song() {
  Song value;
  value.id = 3;
  value.slug = QStringLiteral("amazing-grace");
  value.title = QStringLiteral("Amazing Grace");
  value.author = QStringLiteral("John Newton");
  value.key = QStringLiteral("G");
  value.language = QStringLiteral("en");
  value.body = QStringLiteral("{title: Amazing Grace}\n[G]Amazing [C]grace, how [G]sweet the sound");
  value.hasChords = true;
  value.active = true;
  return value;
}

inline TeamLeaderProfile leader() {
  return TeamLeaderProfile{.userId = 7,
                           .firstName = QStringLiteral("Anna"),
                           .lastName = QStringLiteral("Petrova"),
                           .username = QStringLiteral("anna"),
                           .avatarUrl = std::nullopt};
}

// Group 1, led by the viewer (user 7), who may edit it.
inline std::any group() {
  SmallGroup value;
  value.id = 1;
  value.name = QStringLiteral("Home group on Lenina");
  value.viewerRole = GroupViewerRole::leader;
  value.memberCount = 8;
  value.leaderUserIds = {7};
  value.leaders = {leader()};
  value.viewerIsMember = true;
  value.description = QStringLiteral("We read the Gospel of John together.");
  value.address = QStringLiteral("Lenina 12, flat 4");
  value.dayOfWeek = 3;
  value.meetingTime = QStringLiteral("19:00");
  return std::make_shared<const SmallGroup>(value);
}

// Ministry 1 of church 12, led by the viewer.
inline std::any ministry() {
  Ministry value;
  value.id = 1;
  value.workspaceId = 12;
  value.name = QStringLiteral("Worship team");
  value.viewerRole = MinistryViewerRole::leader;
  value.memberCount = 6;
  value.leaderUserIds = {7};
  value.leaders = {leader()};
  value.description = QStringLiteral("Music for the Sunday service.");
  return std::make_shared<const Ministry>(value);
}

// Ivan, a member of church 12 in the viewer's contacts, who can be written to.
inline std::any contact() {
  Contact value;
  value.id = 5;
  value.userId = 9;
  value.firstName = QStringLiteral("Ivan");
  value.lastName = QStringLiteral("Sidorov");
  value.phone = QStringLiteral("+79990001122");
  value.username = QStringLiteral("ivan");
  value.isWorkspaceMember = true;
  value.workspaceIds = {12};
  return std::make_shared<const Contact>(value);
}

// A PDF of 48 KB behind `url`, as a chat bubble, a session's material or a stored file opens it.
inline std::any file(const QString& url, const QString& name) {
  return std::make_shared<const FilePreviewArgs>(
      FilePreviewArgs{.url = url,
                      .fileName = name,
                      .mimeType = QStringLiteral("application/pdf"),
                      .sizeBytes = 48000,
                      .cacheKey = url,
                      .mediaId = std::nullopt});
}

// The viewer over `feed`, opened at its first item.
inline std::any media(std::shared_ptr<const MediaViewerFeed> feed) {
  return std::make_shared<const MediaViewerArgs>(
      MediaViewerArgs{.feed = std::move(feed), .messageId = 1, .mediaIndex = 0, .handoff = {}});
}

inline RouteSampleValue extra(std::any value) { return RouteSampleValue{std::move(value), QString()}; }

}  // namespace samples

// Every sample by the row's key (appRouteScreenKeys()).
inline const QHash<QString, RouteSample>& routeSamples() {
  using namespace samples;
  const auto of = [](std::function<std::any()> make) {
    return RouteSample{[make = std::move(make)] { return extra(make()); }, QString()};
  };
  static const QHash<QString, RouteSample> table = {
      {QStringLiteral("/auth/otp"),
       of([] { return phoneEntryDestination(kPhone, QStringLiteral("SMS")).extra; })},
      {QStringLiteral("/auth/service-login"),
       of([] { return phoneEntryDestination(kPhone, QStringLiteral("PASSWORD")).extra; })},
      {QStringLiteral("/auth/password-login"),
       of([] { return phoneEntryDestination(kPhone, QStringLiteral("CLOUD_PASSWORD")).extra; })},
      {QStringLiteral("/auth/password-reset/wait"), of([] {
         return std::any(std::make_shared<const ResetWaitArgs>(
             ResetWaitArgs{kPhone, QStringLiteral("reset-token"),
                           foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true)}));
       })},
      {QStringLiteral("/auth/password-reset/confirm"), of([] {
         return std::any(std::make_shared<const ResetConfirmArgs>(
             ResetConfirmArgs{kPhone, QStringLiteral("reset-token")}));
       })},
      {QStringLiteral("/auth/restore"), of([] { return std::any(kPhone); })},
      {QStringLiteral("/profile-setup"), of([] {
         return std::any(std::make_shared<const ProfileSetupArgs>(
             ProfileSetupArgs{kPhone, QStringLiteral("registration-token")}));
       })},
      {QStringLiteral("/registration/outcome"), of([] {
         return std::any(std::make_shared<const RegistrationOutcomeArgs>(
             RegistrationOutcomeArgs{RegistrationOutcomeKind::joined, QStringLiteral("Grace Church"),
                                     QStringLiteral("grace"), true, std::nullopt}));
       })},
      {QStringLiteral("/songs/detail"), of([] { return songRouteExtra(song()); })},
      {QStringLiteral("/songs/edit"),
       RouteSample{[] {
                     return RouteSampleValue{songRouteExtra(song()), AppRoutes::songEditPath(*song().slug)};
                   },
                   QString()}},
      {QStringLiteral("/events/:eventId/sessions/:sessionId/file"), of([] {
         return file(QStringLiteral("https://api.halvoren.app/api/v1/media/41/original"),
                     QStringLiteral("Session notes.pdf"));
       })},
      {QStringLiteral("/groups/:groupId#detail"), of(group)},
      {QStringLiteral("/groups/:groupId/members"), of(group)},
      {QStringLiteral("/groups/:groupId/members/add"), of(group)},
      {QStringLiteral("/groups/:groupId/edit"), of(group)},
      {QStringLiteral("/groups/:groupId/leaders"), of(group)},
      {QStringLiteral("/groups/:groupId/chats/create"), of(group)},
      {QStringLiteral("/groups/:groupId/chats/bind"), of(group)},
      {QStringLiteral("/ministries/:ministryId#detail"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId#public"), of([] {
         api::MinistryDirectoryCard card;
         card.id = 1;
         card.name = QStringLiteral("Hospitality");
         card.description = QStringLiteral("We welcome guests at the door.");
         card.leaders = {api::MinistryDirectoryLeader{7, QStringLiteral("Anna"), QStringLiteral("Petrova"),
                                                      std::nullopt}};
         return std::any(std::make_shared<const api::MinistryDirectoryCard>(card));
       })},
      {QStringLiteral("/ministries/:ministryId/members"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId/members/add"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId/edit"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId/leaders"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId/responsibles"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId/chats/create"), of(ministry)},
      {QStringLiteral("/ministries/:ministryId/chats/bind"), of(ministry)},
      {QStringLiteral("/contacts/detail"), of(contact)},
      {QStringLiteral("/contacts/edit"), of(contact)},
      {QStringLiteral("/chat/draft"), of(contact)},
      {QStringLiteral("/person"), of([] {
         return std::any(
             std::make_shared<const PersonRef>(PersonRef{.userId = 9,
                                                         .displayName = QStringLiteral("Ivan Sidorov"),
                                                         .username = QStringLiteral("ivan"),
                                                         .avatarUrl = std::nullopt,
                                                         .subtitle = std::nullopt}));
       })},
      {QStringLiteral("/contact-intro"), of([] {
         return std::any(std::make_shared<const ContactSharedContent>(
             ContactSharedContent{.userId = 9,
                                  .firstName = QStringLiteral("Ivan"),
                                  .lastNameInitial = QStringLiteral("S"),
                                  .username = QStringLiteral("ivan"),
                                  .avatarUrl = std::nullopt}));
       })},
      {QStringLiteral("/chat/:chatId/media"),
       of([] { return media(std::make_shared<const ChatMediaViewerFeed>(1, std::nullopt)); })},
      {QStringLiteral("/c/:slug/questions/:questionId/media"),
       of([] { return media(std::make_shared<const QuestionMediaViewerFeed>(1)); })},
      {QStringLiteral("/settings/storage/files/:workspaceId/view"), of([] {
         return media(std::make_shared<const StorageMediaViewerFeed>(StorageFilesQuery{.workspaceId = 1}));
       })},
      {QStringLiteral("/avatar-viewer"), of([] {
         return std::any(std::make_shared<const AvatarViewerArgs>(AvatarViewerArgs{
             .avatarUrl = QStringLiteral("https://api.halvoren.app/api/v1/media/52/original"),
             .heroTag = QStringLiteral("avatar-9"),
             .thumbSize = 96,
             .label = QStringLiteral("Ivan Sidorov")}));
       })},
      {QStringLiteral("/chat/:chatId/file"), of([] {
         return file(QStringLiteral("https://api.halvoren.app/api/v1/media/43/original"),
                     QStringLiteral("Rota.pdf"));
       })},
      {QStringLiteral("/c/:slug/questions/:questionId/file"), of([] {
         return file(QStringLiteral("https://api.halvoren.app/api/v1/media/44/original"),
                     QStringLiteral("Answer.pdf"));
       })},
      {QStringLiteral("/settings/storage/files/:workspaceId/preview"), of([] {
         return file(QStringLiteral("https://api.halvoren.app/api/v1/media/45/original"),
                     QStringLiteral("Budget.pdf"));
       })},
      {QStringLiteral("/c/:slug/course"), of([] {
         GuestCourse course;
         course.title = QStringLiteral("Alpha course");
         course.shortDescription = QStringLiteral("Ten evenings about the faith, with supper.");
         course.format = QStringLiteral("In person");
         course.meetingsCount = 10;
         course.scheduleNote = QStringLiteral("Thursdays at 19:00");
         course.isFree = true;
         course.tags = {QStringLiteral("Newcomers")};
         return std::any(
             std::make_shared<const CourseDetailArgs>(CourseDetailArgs{QStringLiteral("1"), course}));
       })},
  };
  return table;
}

// The sample of the row `key`, or null.
inline const RouteSample* routeSampleOf(const QString& key) {
  const auto& table = routeSamples();
  const auto it = table.constFind(key);
  return it == table.cend() ? nullptr : &it.value();
}

}  // namespace halvoren::testing
