// The location builders of AppRoutes.
#include "app/core/navigation/app_routes.h"

#include "foundation/http/url_encoding.h"
#include "foundation/router/router_location.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

QString n(qint64 id) { return QString::number(id); }
QString seg(const QString& text) { return foundation::encodePathSegment(text); }
QString query(const QString& text) { return QString::fromLatin1(foundation::formEncode(text)); }

QString church(const QString& slug) { return u"/c/"_s + seg(slug); }
QString chat(qint64 id) { return u"/chat/"_s + n(id); }
QString group(qint64 id) { return u"/groups/"_s + n(id); }
QString ministry(qint64 id) { return u"/ministries/"_s + n(id); }
QString task(qint64 id) { return u"/tasks/"_s + n(id); }
QString event(qint64 id) { return u"/events/"_s + n(id); }

// Floor division: an instant before the epoch rounds towards the earlier millisecond.
qint64 floorMillis(qint64 micros) {
  qint64 q = micros / 1000;
  if (micros % 1000 < 0) --q;
  return q;
}

}  // namespace

QString AppRoutes::homeWithChat(qint64 chatId) { return u"/home?chat="_s + n(chatId); }
QString AppRoutes::homeWithModule(const QString& moduleName) {
  return u"/home?module="_s + query(moduleName);
}
QString AppRoutes::homeWithSongSets() { return homeWithModule(u"worship"_s) + u"&songsTab=sets"_s; }

QString AppRoutes::chatPath(qint64 chatId) { return chat(chatId); }
QString AppRoutes::chatInfoPath(qint64 chatId) { return chat(chatId) + u"/info"_s; }
QString AppRoutes::addParticipantsPath(qint64 chatId) { return chat(chatId) + u"/info/add"_s; }
QString AppRoutes::channelInfoPath(qint64 chatId) { return chat(chatId) + u"/channel"_s; }
QString AppRoutes::channelSubscribersPath(qint64 chatId) { return chat(chatId) + u"/subscribers"_s; }
QString AppRoutes::channelPostComposePath(qint64 chatId) { return chat(chatId) + u"/compose-post"_s; }
QString AppRoutes::chatMediaViewerPath(qint64 chatId) { return chat(chatId) + u"/media"_s; }
QString AppRoutes::chatFilePreviewPath(qint64 chatId) { return chat(chatId) + u"/file"_s; }
QString AppRoutes::participantCapabilitiesPath(qint64 chatId, qint64 userId) {
  return chat(chatId) + u"/participants/"_s + n(userId) + u"/capabilities"_s;
}
QString AppRoutes::inviteAcceptPath(const QString& token) { return u"/i/"_s + seg(token); }
QString AppRoutes::workspaceInviteAcceptPath(const QString& token) { return u"/invite/"_s + seg(token); }
QString AppRoutes::handleResolverPath(const QString& handle) { return u"/h/"_s + seg(handle); }
QString AppRoutes::deepLinkProfilePath(const QString& username) { return u"/u/"_s + seg(username); }
QString AppRoutes::contactScanJoinPath(const QString& token) {
  return u"/contacts/scan-join/"_s + seg(token);
}
QString AppRoutes::churchVitrinePath(const QString& slug) { return church(slug); }
QString AppRoutes::churchJoinPath(const QString& slug) { return church(slug) + u"/join"_s; }
QString AppRoutes::churchVisitPath(const QString& slug) { return church(slug) + u"/visit"_s; }
QString AppRoutes::churchCovenantPath(const QString& slug) { return church(slug) + u"/covenant"_s; }
QString AppRoutes::courseDetailPath(const QString& slug) { return church(slug) + u"/course"_s; }
QString AppRoutes::guestGroupsPath(const QString& slug) { return church(slug) + u"/groups"_s; }
QString AppRoutes::groupShowcaseDetailPath(const QString& slug, qint64 groupId) {
  return church(slug) + u"/groups/"_s + n(groupId);
}
QString AppRoutes::groupJoinRequestPath(const QString& slug, qint64 groupId) {
  return groupShowcaseDetailPath(slug, groupId) + u"/join"_s;
}
QString AppRoutes::churchFormFillPath(const QString& slug, qint64 formId) {
  return church(slug) + u"/forms/"_s + n(formId);
}
QString AppRoutes::churchEventPosterPath(const QString& slug, const QString& eventSlug) {
  return church(slug) + u"/event/"_s + seg(eventSlug);
}
QString AppRoutes::churchSongSetPath(const QString& slug, qint64 setId) {
  return church(slug) + u"/sets/"_s + n(setId);
}
QString AppRoutes::songSetPath(qint64 setId) { return u"/song-sets/detail?id="_s + n(setId); }
QString AppRoutes::songSetViewerPath(qint64 setId, qint64 index) {
  return u"/song-sets/play?id="_s + n(setId) + u"&index="_s + n(index);
}
QString AppRoutes::songEditPath(const QString& slug) { return u"/songs/edit?slug="_s + query(slug); }
QString AppRoutes::churchQuestionsPath(const QString& slug, std::optional<qint64> topicId) {
  return church(slug) + u"/questions"_s + topicQuery(topicId);
}
QString AppRoutes::churchQuestionAskPath(const QString& slug, std::optional<qint64> topicId) {
  return church(slug) + u"/questions/ask"_s + topicQuery(topicId);
}
QString AppRoutes::churchQuestionDetailPath(const QString& slug, qint64 questionId) {
  return church(slug) + u"/questions/"_s + n(questionId);
}
QString AppRoutes::churchQuestionMediaPath(const QString& slug, qint64 questionId) {
  return churchQuestionDetailPath(slug, questionId) + u"/media"_s;
}
QString AppRoutes::churchQuestionFilePath(const QString& slug, qint64 questionId) {
  return churchQuestionDetailPath(slug, questionId) + u"/file"_s;
}
QString AppRoutes::groupDetailPath(qint64 groupId) { return group(groupId); }
QString AppRoutes::groupEditPath(qint64 groupId) { return group(groupId) + u"/edit"_s; }
QString AppRoutes::groupMembersPath(qint64 groupId) { return group(groupId) + u"/members"_s; }
QString AppRoutes::groupMembersAddPath(qint64 groupId) { return group(groupId) + u"/members/add"_s; }
QString AppRoutes::groupLeadersPath(qint64 groupId) { return group(groupId) + u"/leaders"_s; }
QString AppRoutes::groupChatCreatePath(qint64 groupId) { return group(groupId) + u"/chats/create"_s; }
QString AppRoutes::groupChatBindPath(qint64 groupId) { return group(groupId) + u"/chats/bind"_s; }
QString AppRoutes::groupAttendanceSummaryPath(qint64 groupId) { return group(groupId) + u"/attendance"_s; }
QString AppRoutes::groupMyAttendancePath(qint64 groupId) { return group(groupId) + u"/attendance/me"_s; }
QString AppRoutes::groupMeetingSurveyPath(qint64 groupId, qint64 meetingId) {
  return group(groupId) + u"/meetings/"_s + n(meetingId);
}
QString AppRoutes::groupsDirectoryContactPath(qint64 groupId) {
  return u"/groups/directory/"_s + n(groupId) + u"/contact"_s;
}
QString AppRoutes::ministryDetailPath(qint64 ministryId) { return ministry(ministryId); }
QString AppRoutes::ministryEditPath(qint64 ministryId) { return ministry(ministryId) + u"/edit"_s; }
QString AppRoutes::ministryMembersPath(qint64 ministryId) { return ministry(ministryId) + u"/members"_s; }
QString AppRoutes::ministryMembersAddPath(qint64 ministryId) {
  return ministry(ministryId) + u"/members/add"_s;
}
QString AppRoutes::ministryLeadersPath(qint64 ministryId) { return ministry(ministryId) + u"/leaders"_s; }
QString AppRoutes::ministryResponsiblesPath(qint64 ministryId) {
  return ministry(ministryId) + u"/responsibles"_s;
}
QString AppRoutes::ministryChatCreatePath(qint64 ministryId) {
  return ministry(ministryId) + u"/chats/create"_s;
}
QString AppRoutes::ministryChatBindPath(qint64 ministryId) { return ministry(ministryId) + u"/chats/bind"_s; }
QString AppRoutes::ministriesDirectoryContactPath(qint64 ministryId) {
  return u"/ministries/directory/"_s + n(ministryId) + u"/contact"_s;
}
QString AppRoutes::taskPath(qint64 taskId) { return task(taskId); }
QString AppRoutes::taskEditPath(qint64 taskId) { return task(taskId) + u"/edit"_s; }
QString AppRoutes::taskSubtasksPath(qint64 taskId) { return task(taskId) + u"/subtasks"_s; }
QString AppRoutes::taskParticipantsPath(qint64 taskId) { return task(taskId) + u"/participants"_s; }
QString AppRoutes::taskActivityPath(qint64 taskId) { return task(taskId) + u"/activity"_s; }
QString AppRoutes::taskProjectPath(qint64 projectId) { return u"/tasks/projects/"_s + n(projectId); }
QString AppRoutes::taskProjectStagesPath(qint64 projectId) {
  return taskProjectPath(projectId) + u"/stages"_s;
}
QString AppRoutes::taskPresetEditPath(qint64 presetId) {
  return u"/tasks/presets/"_s + n(presetId) + u"/edit"_s;
}
QString AppRoutes::taskDutyCardPath(qint64 templateId) { return u"/tasks/duty/"_s + n(templateId); }
QString AppRoutes::taskDutyEditPath(qint64 templateId) { return taskDutyCardPath(templateId) + u"/edit"_s; }
QString AppRoutes::personTasksPath(qint64 personId) { return u"/tasks/person/"_s + n(personId); }
QString AppRoutes::scopeGroupTasksPath(qint64 groupId) { return u"/tasks/scope/group/"_s + n(groupId); }
QString AppRoutes::scopeMinistryTasksPath(qint64 ministryId) {
  return u"/tasks/scope/ministry/"_s + n(ministryId);
}
QString AppRoutes::eventPagePath(qint64 eventId) { return event(eventId); }
QString AppRoutes::eventSessionPath(qint64 eventId, qint64 sessionId) {
  return event(eventId) + u"/sessions/"_s + n(sessionId);
}
QString AppRoutes::eventBadgePath(qint64 eventId) { return event(eventId) + u"/badge"_s; }
QString AppRoutes::eventCheckInPath(qint64 eventId) { return event(eventId) + u"/checkin"_s; }
QString AppRoutes::calendarEventDetailPath(qint64 eventId,
                                           const std::optional<foundation::DateTime>& occurrence) {
  QString out = u"/calendar/events/"_s + n(eventId);
  if (occurrence) out += u"?occurrence="_s + n(floorMillis(occurrence->microsecondsSinceEpoch()));
  return out;
}
QString AppRoutes::calendarEventEditPath(qint64 eventId) {
  return u"/calendar/events/"_s + n(eventId) + u"/edit"_s;
}
QString AppRoutes::formFillPath(qint64 formId) { return u"/forms/fill/"_s + n(formId); }
QString AppRoutes::ideaDetailPath(qint64 ideaId) { return u"/idea/"_s + n(ideaId); }
QString AppRoutes::boardItemDetailPath(qint64 itemId) { return u"/idea/board/"_s + n(itemId); }
QString AppRoutes::settingsChatFolderEditPath(const QString& folderId) {
  return u"/settings/chat-folders/edit?id="_s + query(folderId);
}
QString AppRoutes::settingsStorageFilesPath(qint64 workspaceId, const StorageFilesFilter& filter) {
  QStringList parts;
  if (filter.kind) parts.append(u"kind="_s + query(*filter.kind));
  if (filter.olderThanDays) parts.append(u"olderThanDays="_s + n(*filter.olderThanDays));
  if (filter.minSizeBytes) parts.append(u"minSizeBytes="_s + n(*filter.minSizeBytes));
  if (filter.preselect) parts.append(u"preselect=1"_s);
  QString out = u"/settings/storage/files/"_s + n(workspaceId);
  if (!parts.isEmpty()) out += u'?' + parts.join(u'&');
  return out;
}
QString AppRoutes::settingsStorageFileViewPath(qint64 workspaceId) {
  return u"/settings/storage/files/"_s + n(workspaceId) + u"/view"_s;
}
QString AppRoutes::settingsStorageFilePreviewPath(qint64 workspaceId) {
  return u"/settings/storage/files/"_s + n(workspaceId) + u"/preview"_s;
}

std::optional<qint64> AppRoutes::questionTopicIdFrom(const QString& location) {
  const auto value = foundation::RouterLocation::parse(location).queryValue(u"topic"_s);
  return value ? foundation::parseWholeNumber(*value) : std::nullopt;
}

QString AppRoutes::topicQuery(std::optional<qint64> topicId) {
  return topicId ? u"?topic="_s + n(*topicId) : QString();
}

}  // namespace halvoren
