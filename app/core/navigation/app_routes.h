// AppRoutes: the app's location scheme — the global redirect that decides, before every navigation, whether a
// location may be shown for the current session, maintenance, announcements and key event, and the builders
// that write locations carrying ids, slugs and tokens.
//
//   auto to = AppRoutes::globalRedirect(false, false, AuthState::Kind::Unauthenticated, u"/home"_s,
//                                       std::nullopt, false, std::nullopt);          // "/market"
//   router.push(AppRoutes::churchQuestionDetailPath(slug, 5));                       //
//   "/c/<slug>/questions/5"
//
// Redirect functions take the location path without the query and never throw. Builders percent-encode every
// segment made of user or server text (slugs, tokens, handles, usernames, event slugs), so such text always
// stays one segment and can never add a query; ids are written in decimal. Pure functions; any thread.
#pragma once

#include "app/core/auth/auth_state.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The optional query of the stored-files location, written in this order when given.
struct StorageFilesFilter {
  std::optional<QString> kind;
  std::optional<qint64> olderThanDays;
  std::optional<qint64> minSizeBytes;
  bool preselect = false;
  bool operator==(const StorageFilesFilter&) const = default;
};

class AppRoutes {
 public:
  using SessionKind = AuthState::Kind;

  // --- global redirect ---
  static std::optional<QString> globalRedirect(bool maintenanceActive, bool announcementsPending,
                                               SessionKind session, const QString& location,
                                               std::optional<qint64> keyEventId, bool keyEventWentHome,
                                               const std::optional<QString>& pendingInviteToken);
  static std::optional<QString> maintenanceRedirect(bool maintenanceActive, SessionKind session,
                                                    const QString& location,
                                                    const std::optional<QString>& pendingInviteToken);
  static std::optional<QString> redirectForAuthState(SessionKind session, const QString& location,
                                                     const std::optional<QString>& pendingInviteToken);
  static bool announcementGateApplies(SessionKind session, const QString& location);
  static std::optional<QString> noWorkspaceTarget(const QString& location,
                                                  const std::optional<QString>& pendingInviteToken);
  // Where a session lands from "/maintenance" and "/announcements".
  static QString landingFor(SessionKind session, const std::optional<QString>& pendingInviteToken);
  static bool isPublic(const QString& location);
  static bool isAuthFlow(const QString& location);
  static bool isOnboarding(const QString& location);

  // --- home intents ---
  static QString homeWithChat(qint64 chatId);
  // `moduleName`: the name of a module id ("tasks", "smallGroups", ...).
  static QString homeWithModule(const QString& moduleName);
  static QString homeWithSongSets();

  // --- builders ---
  static QString chatPath(qint64 chatId);
  static QString chatInfoPath(qint64 chatId);
  static QString addParticipantsPath(qint64 chatId);
  static QString channelInfoPath(qint64 chatId);
  static QString channelSubscribersPath(qint64 chatId);
  static QString channelPostComposePath(qint64 chatId);
  static QString chatMediaViewerPath(qint64 chatId);
  static QString chatFilePreviewPath(qint64 chatId);
  static QString participantCapabilitiesPath(qint64 chatId, qint64 userId);
  static QString inviteAcceptPath(const QString& token);
  static QString workspaceInviteAcceptPath(const QString& token);
  static QString handleResolverPath(const QString& handle);
  static QString deepLinkProfilePath(const QString& username);
  static QString contactScanJoinPath(const QString& token);
  static QString churchVitrinePath(const QString& slug);
  static QString churchJoinPath(const QString& slug);
  static QString churchVisitPath(const QString& slug);
  static QString churchCovenantPath(const QString& slug);
  static QString courseDetailPath(const QString& slug);
  static QString guestGroupsPath(const QString& slug);
  static QString groupShowcaseDetailPath(const QString& slug, qint64 groupId);
  static QString groupJoinRequestPath(const QString& slug, qint64 groupId);
  static QString churchFormFillPath(const QString& slug, qint64 formId);
  static QString churchEventPosterPath(const QString& slug, const QString& eventSlug);
  static QString churchSongSetPath(const QString& slug, qint64 setId);
  // "/song-sets/detail?id=4", "/song-sets/play?id=4&index=2", "/songs/edit?slug=…" (slug query-encoded).
  static QString songSetPath(qint64 setId);
  static QString songSetViewerPath(qint64 setId, qint64 index);
  static QString songEditPath(const QString& slug);
  static QString churchQuestionsPath(const QString& slug, std::optional<qint64> topicId = std::nullopt);
  static QString churchQuestionAskPath(const QString& slug, std::optional<qint64> topicId);
  static QString churchQuestionDetailPath(const QString& slug, qint64 questionId);
  static QString churchQuestionMediaPath(const QString& slug, qint64 questionId);
  static QString churchQuestionFilePath(const QString& slug, qint64 questionId);
  static QString groupDetailPath(qint64 groupId);
  static QString groupEditPath(qint64 groupId);
  static QString groupMembersPath(qint64 groupId);
  static QString groupMembersAddPath(qint64 groupId);
  static QString groupLeadersPath(qint64 groupId);
  static QString groupChatCreatePath(qint64 groupId);
  static QString groupChatBindPath(qint64 groupId);
  static QString groupAttendanceSummaryPath(qint64 groupId);
  static QString groupMyAttendancePath(qint64 groupId);
  static QString groupMeetingSurveyPath(qint64 groupId, qint64 meetingId);
  static QString groupsDirectoryContactPath(qint64 groupId);
  static QString ministryDetailPath(qint64 ministryId);
  static QString ministryEditPath(qint64 ministryId);
  static QString ministryMembersPath(qint64 ministryId);
  static QString ministryMembersAddPath(qint64 ministryId);
  static QString ministryLeadersPath(qint64 ministryId);
  static QString ministryResponsiblesPath(qint64 ministryId);
  static QString ministryChatCreatePath(qint64 ministryId);
  static QString ministryChatBindPath(qint64 ministryId);
  static QString ministriesDirectoryContactPath(qint64 ministryId);
  static QString taskPath(qint64 taskId);
  static QString taskEditPath(qint64 taskId);
  static QString taskSubtasksPath(qint64 taskId);
  static QString taskParticipantsPath(qint64 taskId);
  static QString taskActivityPath(qint64 taskId);
  static QString taskProjectPath(qint64 projectId);
  static QString taskProjectStagesPath(qint64 projectId);
  static QString taskPresetEditPath(qint64 presetId);
  static QString taskDutyCardPath(qint64 templateId);
  static QString taskDutyEditPath(qint64 templateId);
  static QString personTasksPath(qint64 personId);
  static QString scopeGroupTasksPath(qint64 groupId);
  static QString scopeMinistryTasksPath(qint64 ministryId);
  static QString eventPagePath(qint64 eventId);
  static QString eventSessionPath(qint64 eventId, qint64 sessionId);
  static QString eventBadgePath(qint64 eventId);
  static QString eventCheckInPath(qint64 eventId);
  static QString calendarEventDetailPath(qint64 eventId,
                                         const std::optional<foundation::DateTime>& occurrence);
  static QString calendarEventEditPath(qint64 eventId);
  static QString formFillPath(qint64 formId);
  static QString ideaDetailPath(qint64 ideaId);
  static QString boardItemDetailPath(qint64 itemId);
  static QString settingsChatFolderEditPath(const QString& folderId);
  static QString settingsStorageFilesPath(qint64 workspaceId, const StorageFilesFilter& filter = {});
  static QString settingsStorageFileViewPath(qint64 workspaceId);
  static QString settingsStorageFilePreviewPath(qint64 workspaceId);

  // "topic" of a location's query as a whole number, or none.
  static std::optional<qint64> questionTopicIdFrom(const QString& location);
  // "?topic=" and the id, or an empty text.
  static QString topicQuery(std::optional<qint64> topicId);
};

}  // namespace halvoren
