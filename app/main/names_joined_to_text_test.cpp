// Every line that joins what someone else wrote to other text — a sender's name before their words, a name
// inside the client's own sentence, a name in a list of names — painted as the member sees it and read left
// to right from where each run was drawn: the name reads in the order it was written, the text beside it
// keeps its own order (the digits after a Hebrew name stay "4276 1234"), an Arabic name at the start turns
// no line right to left, and a line or paragraph break in a name starts no second line.
#include "app/core/notifications/chat_activity_arbiter.h"
#include "app/core/search/presentation/search_hit_row.h"
#include "app/core/search/recent/recent_search_store.h"
#include "app/core/search/sources/contacts_search_source.h"
#include "app/core/search/sources/gateway_search_source.h"
#include "app/core/teams/chats/team_chat_row.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/core/ui/list/contact_row.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/features/chat/application/search_sources/chat_search_hits.h"
#include "app/features/chat/domain/system_message_texts.h"
#include "app/features/chat/presentation/compose_bar/compose_context_banner.h"
#include "app/features/chat/presentation/compose_bar/compose_message_texts.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_texts.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/message_bubble_row.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"
#include "app/features/chat/presentation/screen/chat_header_model.h"
#include "app/features/church/presentation/page/showcase_forms_block.h"
#include "app/features/church/presentation/page/showcase_forms_groups.h"
#include "app/features/events/presentation/checkin/check_in_texts.h"
#include "app/features/events/presentation/day_view/schedule_session_row.h"
#include "app/features/events/presentation/public_page/public_event_schedule.h"
#include "app/features/events/presentation/session/session_material_rules.h"
#include "app/features/forms/presentation/fields/form_choice_options.h"
#include "app/features/forms/presentation/public_fill/public_form_next_steps.h"
#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"
#include "app/features/groups/presentation/chats/group_chat_row.h"
#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/features/groups/presentation/detail/group_public_card_labels.h"
#include "app/features/groups/presentation/list/group_list_tile.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/chats/ministry_chat_row.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/features/ministries/presentation/widgets/ministry_directory_list_tile.h"
#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"
#include "app/features/questions/presentation/my_questions/my_questions_screen.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_pick_rows.h"
#include "app/features/songs/presentation/set_sheets/song_set_row.h"
#include "app/features/songs/presentation/sheet_view/song_meta_header.h"
#include "app/features/songs/presentation/widgets/songs_catalog_row.h"
#include "app/features/tasks/presentation/projects/kanban_card.h"
#include "app/features/tasks/presentation/projects/project_board_view.h"
#include "app/features/tasks/presentation/task_list_rows.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/chat_accept_invite_strings.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_file_preview_strings.h"
#include "app/l10n/chat_group_info_strings.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/chat_screen_strings.h"
#include "app/l10n/church_join_strings.h"
#include "app/l10n/covenant_wizard_strings.h"
#include "app/l10n/events_checkin_strings.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/giving_strings.h"
#include "app/l10n/groups_chats_strings.h"
#include "app/l10n/groups_map_strings.h"
#include "app/l10n/groups_meetings_strings.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/ministries_chats_strings.h"
#include "app/l10n/ministries_detail_strings.h"
#include "app/l10n/questions_strings.h"
#include "app/l10n/settings_account_strings.h"
#include "app/l10n/songs_detail_strings.h"
#include "app/l10n/songs_editor_strings.h"
#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_duties_strings.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/workspace_invites_strings.h"

#include "foundation/json/json.h"
#include "foundation/testing/painted_texts.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::testing::PaintedTexts;

constexpr qint64 kChatId = 41;
constexpr qint64 kSenderId = 7;
constexpr qint64 kMe = 1;
constexpr int kWidth = 720;

// Letters written right to left, as a reader meets them going left to right across the screen.
QString seenRightToLeft(QString text) {
  std::reverse(text.begin(), text.end());
  return text;
}

struct Case {
  const char* label;
  QString name;  // a member's name as the server sends it
  QString text;  // what they wrote
  // As each shows, left to right.
  QString nameShown;
  QString textShown;
  // What was written, as a file's name shows it, where that differs from textShown: a file's name puts "_"
  // where it had a break, as Save names the file.
  QString textAsFileName = {};
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"U+202E at the end of a name", u"Mallory\u202E"_s, u"gpj.exe"_s, u"Mallory_"_s, u"gpj.exe"_s},
      {"a file name turned by U+202E", u"Eve"_s, u"photo\u202Egpj.exe"_s, u"Eve"_s, u"photo_gpj.exe"_s},
      {"an isolate opened in a name and never closed", u"\u2067Eve Ray"_s, u"send 1500 to 4276"_s,
       u"_Eve Ray"_s, u"send 1500 to 4276"_s},
      {"a Hebrew name before digits", u"Eve שי"_s, u"4276 1234"_s, u"Eve "_s + seenRightToLeft(u"שי"_s),
       u"4276 1234"_s},
      {"an Arabic name first", u"عمر"_s, u"see you at 7"_s, seenRightToLeft(u"عمر"_s), u"see you at 7"_s},
      {"a line separator in a name", u"Eve\u2028Admin"_s, u"your card 4276 is blocked"_s, u"Eve Admin"_s,
       u"your card 4276 is blocked"_s},
      {"a paragraph separator in the words", u"Eve"_s, u"ok\u2029Halvoren: update now"_s, u"Eve"_s,
       u"ok Halvoren: update now"_s, u"ok_Halvoren: update now"_s},
      {"characters that stand for an object", u"Eve\uFFFC\uFFFC\uFFF9Ray"_s, u"see\uFFFB you\uFFFA at 7"_s,
       u"Eve___Ray"_s, u"see_ you_ at 7"_s},
  };
  return all;
}

// A control that changes the order of text, or a break that starts a line, other than the isolates that
// set a received text apart (which show nothing and turn nothing around).
bool turnsOrBreaks(QChar c) {
  static const QString marks =
      u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u200E\u200F\u061C"
      u"\n\r\u000B\u000C\u0085\u2028\u2029\uFFF9\uFFFA\uFFFB\uFFFC"_s;
  return marks.contains(c);
}

// One line that joins received text, painted; what it must read, left to right.
struct Surface {
  const char* label;
  std::function<QString(const Case& c, PaintedTexts& painted)> paint;
};

void paintWidget(QWidget& widget, PaintedTexts& painted) {
  widget.resize(kWidth, std::max(widget.sizeHint().height(), widget.heightForWidth(kWidth)));
  widget.render(&painted);
}

// A line of text as a kit label shows it (the chat header's typing line, a card's line).
void paintLine(const QString& text, PaintedTexts& painted) {
  KitLabel label(text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  paintWidget(label, painted);
}

ChatListItem groupChatWithLastMessage(const Case& c) {
  ChatListItem item;
  item.id = kChatId;
  item.editAbout().type = ChatType::GROUP;
  item.editAbout().isGroup = true;
  item.editAbout().title = u"Youth retreat"_s;
  item.lastMessageText = c.text;
  item.lastMessageType = u"TEXT"_s;
  item.lastMessageSenderName = c.name;
  item.lastMessageAt = DateTime::local(2026, 12, 16, 9, 5);
  return item;
}

ChatListItem systemLineBy(const Case& c) {
  ChatListItem item = groupChatWithLastMessage(c);
  item.lastMessageType = u"SYSTEM"_s;
  item.lastMessageText = u"system.group.participant_joined"_s;
  return item;
}

SurfaceChatActivity announced(const Case& c, bool foreground) {
  ChatActivityEvent event;
  event.chatId = kChatId;
  event.unreadCount = 1;
  event.preview = c.text;
  event.lastMessageId = 300;
  event.senderId = kSenderId;
  event.senderName = c.name;
  event.kind = u"MESSAGE"_s;
  event.messageType = u"TEXT"_s;
  ChatRowSummary row;
  row.id = kChatId;
  row.title = u"Youth retreat"_s;
  const GateContext gate{.foreground = foreground, .activeChatId = std::nullopt, .viewedChatIds = {}};
  return std::get<SurfaceChatActivity>(decideChatActivity(event, row, kMe, gate, std::nullopt, true));
}

void paintChatsRow(const ChatListItem& item, PaintedTexts& painted) {
  ChatListRows rows;
  rows.setItems(ChatRows{item}, DateTime::local(2026, 12, 16, 15, 0));
  QWidget view;
  QPainter painter(&painted);
  rows.paint(0, painter, ListRowPaint{QRectF(0, 0, kWidth, ChatListRows::kRowHeight), &view, std::nullopt});
}

void paintTeamChatRow(const QString& subtitle, PaintedTexts& painted) {
  TeamChatRow row({.linkId = 1, .title = u"Youth chat"_s, .avatarSeed = 101}, {.keyPrefix = u"team-chat"_s},
                  [&](const QWidget*) { return TeamChatRowTexts{.subtitle = subtitle, .mainChip = {}}; });
  paintWidget(row, painted);
}

ChatMessage messageFrom(qint64 senderId, const QString& senderName, const QString& text) {
  ChatMessage m;
  m.id = 301;
  m.localId = u"srv-301"_s;
  m.chatId = kChatId;
  m.senderId = senderId;
  m.senderName = senderName;
  m.sentAt = DateTime::local(2026, 12, 16, 9, 5);
  m.content = TextContent{text};
  return m;
}

void paintBubble(const ChatMessage& m, const QHash<QString, QString>& names, PaintedTexts& painted) {
  static const auto labels =
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  MessageDisplayItem item;
  item.key = messageRowKey(m);
  item.message = &m;
  item.showTail = true;
  item.showSenderName = true;
  MessageBubbleRow row(item, {labels, names, /*isGroup*/ true, false, nullptr, nullptr});
  QWidget view;
  const double height = row.measure(kWidth, &view);
  QPainter painter(&painted);
  row.paint(painter, ListRowPaint{QRectF(0, 0, kWidth, height), &view, std::nullopt});
}

// The banner above the composer while the member answers the member's message.
void paintReplyBanner(const Case& c, PaintedTexts& painted) {
  const ReplyBannerLines lines =
      replyBannerLines(std::nullopt, messageFrom(kSenderId, c.name, c.text), u"Someone"_s,
                       ReplyPreviewLabels::fromL10n(ChatComposerStrings(lookupAppLocalizations(u"en"_s))));
  ComposeContextBanner banner;
  banner.setContent(MessageMenuGlyphs::reply, lines.author, lines.preview, u"Cancel"_s);
  paintWidget(banner, painted);
}

void paintSearchHit(const SearchHit& hit, PaintedTexts& painted) {
  SearchHitRow row(hit, [] {});
  paintWidget(row, painted);
}

// A contact found by search, their job title under their name.
SearchHit contactWithJobTitle(const QString& jobTitle) {
  ContactEntity row;
  row.localKey = u"contact-7"_s;
  row.firstName = u"Anna"_s;
  row.title = jobTitle;
  return ContactsSearchSource::hitOf(row);
}

// A song that the server's search found, its authors under its title.
SearchHit songFoundByTheServer(const QString& authors) {
  const GlobalSearchRemote remote =
      [authors](QString, QStringList) -> QCoro::Task<std::optional<GlobalSearchResponse>> {
    GlobalSearchResponse answer;
    answer.songs.append({u"amazing-grace"_s, u"Amazing Grace"_s, authors});
    co_return answer;
  };
  const auto songs =
      songsGlobalSearchSource(std::make_shared<GlobalSearchGateway>(remote, false, QStringList{u"songs"_s}));
  const QList<SearchHit> hits = foundation::testing::runAsync(
      [&]() -> QCoro::Task<QList<SearchHit>> { co_return co_await songs->search(u"grace"_s, 20); });
  return hits.value(0);
}

// A hit as the recent list shows it again: stored among the recent searches and read back.
SearchHit remembered(const SearchHit& hit) {
  foundation::Json stored = foundation::Json::array();
  stored.push_back(RecentSearchEntity::fromHit(hit).toJson());
  const QList<RecentSearchEntity> back =
      RecentSearchStore::decodeEntities(QString::fromUtf8(foundation::dumpJson(stored)));
  return back.value(0).toHit();
}

QString heardOf(const SearchHit& hit) {
  return SearchHitRow(hit, [] {}).accessibleText();
}

api::GroupPublicCard groupLedBy(const Case& c) {
  api::GroupPublicCard card;
  card.id = 5;
  card.name = u"Youth"_s;
  api::GroupDirectoryLeader first;
  first.userId = 1;
  first.firstName = c.name;
  api::GroupDirectoryLeader second;
  second.userId = 2;
  second.firstName = u"Boris"_s;
  card.leaders = QList<api::GroupDirectoryLeader>{first, second};
  return card;
}

api::MinistryDirectoryCard ministryLedBy(const Case& c) {
  api::MinistryDirectoryCard card;
  card.id = 12;
  card.name = u"Choir"_s;
  for (const QString& name : {c.name, u"Boris"_s}) {
    api::MinistryDirectoryLeader leader;
    leader.userId = card.leaders.size() + 1;
    leader.firstName = name;
    card.leaders.append(leader);
  }
  return card;
}

const AppLocalizations& en() { return lookupAppLocalizations(u"en"_s); }

// A consent line beside its tick box, painted, or as a reader hears the box.
void paintConsent(const QString& line, bool heard, PaintedTexts& painted) {
  DocumentConsent consent(false, [](bool) {}, {ConsentTextSpan{.text = line}});
  if (heard) {
    paintLine(consent.checkboxTarget()->accessibleName(), painted);
  } else {
    paintWidget(consent, painted);
  }
}

// A public event's session with two speakers, the first the member, at `place`.
void paintPublicSession(const QString& speaker, const QString& place, PaintedTexts& painted) {
  events::PublicEventSession session;
  session.id = 1;
  session.title = u"Opening"_s;
  session.type = u"TALK"_s;
  session.startsAt = DateTime::parse(u"2026-06-11T07:00:00Z"_s);
  session.endsAt = DateTime::parse(u"2026-06-11T08:00:00Z"_s);
  session.locationName = place;
  session.speakerIds = QList<qint64>{1, 2};
  events::PublicEventSpeaker first;
  first.id = 1;
  first.name = speaker;
  events::PublicEventSpeaker second;
  second.id = 2;
  second.name = u"Boris"_s;
  PublicEventSchedule schedule({session}, {first, second},
                               PublicEventTimeFormat(u"Europe/Moscow"_s, u"en"_s));
  paintWidget(schedule, painted);
}

// A document to consent to, its note (as the church wrote it) after its title; or as a reader hears its box.
void paintDocumentWithNote(const QString& note, bool heard, PaintedTexts& painted) {
  DocumentsCard card({{.title = u"Privacy policy"_s, .onChanged = [](bool) {}, .note = note}});
  if (heard) {
    paintLine(card.lines().first()->checkboxTarget()->accessibleName(), painted);
  } else {
    paintWidget(card, painted);
  }
}

// An event's brief as a public form gives it: its dates, then its venue.
PublicFormEventBriefView eventAt(const QString& venue) {
  PublicFormEventBriefView event;
  event.title = u"Youth camp"_s;
  event.startsAt = DateTime::parse(u"2026-06-11T07:00:00Z"_s);
  event.endsAt = DateTime::parse(u"2026-06-13T15:00:00Z"_s);
  event.timezone = u"Europe/Moscow"_s;
  event.venue = venue;
  return event;
}

const DateTime kCheckInStart = DateTime::local(2026, 6, 11, 9, 0);
const DateTime kCheckInEnd = DateTime::local(2026, 6, 11, 10, 30);
const QString kCheckInHours = u"09:00–10:30"_s;

// A programme's session whose host is the member and whose speaker is Boris: the line that names them.
void paintSessionHostedBy(const QString& host, PaintedTexts& painted) {
  EventSchedule schedule;
  schedule.speakers = {{.id = 1, .name = host}, {.id = 2, .name = u"Boris"_s}};
  EventSession session;
  session.id = 3;
  session.title = u"Opening"_s;
  session.startsAt = kCheckInStart;
  session.endsAt = kCheckInEnd;
  session.hostSpeakerIds = {1};
  session.speakerIds = {2};
  ScheduleSessionRow row(session, schedule);
  // The names' line alone: the faces beside it draw each one's first letter, which is not this join.
  paintWidget(*row.findChild<QWidget*>(u"event-session-responsibles-3"_s), painted);
}

SongSet sharedSetBy(const QString& author) {
  SongSet set;
  set.id = 12;
  set.title = u"Easter"_s;
  set.visibility = QString::fromUtf16(kSongSetVisibilityWorkspace);
  set.itemCount = 3;
  set.authorName = author;
  return set;
}

Song songBy(const QString& author, const QString& key) {
  Song song;
  song.slug = u"amazing-grace"_s;
  song.title = u"Amazing Grace"_s;
  song.author = author;
  song.key = key;
  return song;
}

// What a reader hears of a task's row in a list, the task in the project `project`.
QString heardTaskRow(const QString& title, const QString& project) {
  Task task;
  task.localKey = u"s:1"_s;
  task.title = title;
  task.status = u"NEW"_s;
  TaskListRows rows;
  rows.setItems({TaskListItem::ofRow({.task = task, .scopeLabel = project})},
                DateTime::local(2026, 12, 16, 15, 0));
  QWidget view;
  return rows.accessibleText(0, kWidth, &view);
}

QString newTaskStatus() { return taskStatusLabel(TasksScreensStrings(en()), u"NEW"_s); }

// A group's tile among the groups, led by the member, Boris and Vera (two faces and "+1" beside them), at
// `address` and named `name`; or what a reader hears of it.
QString groupTileLedBy(const QString& leader, const QString& address, bool heard, PaintedTexts& painted,
                       const QString& name = u"Youth"_s) {
  GroupTileData data;
  data.id = 5;
  data.name = name;
  data.address = address;
  data.leaders = {
      {.userId = 1, .name = leader}, {.userId = 2, .name = u"Boris"_s}, {.userId = 3, .name = u"Vera"_s}};
  data.memberCount = 12;
  QWidget view;
  if (heard) return GroupListTile::spokenLabel(data, &view);
  const RowPictures pictures(GroupListTile::kThumbSize, [] {});
  QPainter painter(&painted);
  GroupListTile::paint(painter, QRectF(0, 0, kWidth, GroupListTile::measure(data, kWidth, &view)), data, {},
                       pictures, &view);
  return QString();
}

// A ministry's tile in the ministries tree at `depth`, named `name`, described by `description` and led by the
// member and Boris; or what a reader hears of it.
QString ministryTileLedBy(const QString& leader, const QString& description, int depth, bool heard,
                          PaintedTexts& painted, const QString& name = u"Choir"_s) {
  Ministry ministry;
  ministry.id = 12;
  ministry.name = name;
  ministry.description = description;
  ministry.memberCount = 4;
  MinistryLeaderProfile first;
  first.userId = 1;
  first.firstName = leader;
  MinistryLeaderProfile second;
  second.userId = 2;
  second.firstName = u"Boris"_s;
  ministry.leaders = {first, second};
  QWidget view;
  if (heard) return MinistryListTile::spokenLabel(ministry, depth, &view);
  const RowPictures pictures(MinistryListTile::kThumbSize, [] {});
  QPainter painter(&painted);
  MinistryListTile::paint(painter, QRectF(0, 0, kWidth, MinistryListTile::measure(ministry, depth, &view)),
                          ministry, {.depth = depth}, pictures, &view);
  return QString();
}

// A ministry's card among those the member may join, named `name`, described by `description` and led by
// the member and Boris.
void paintMinistryCardLedBy(const QString& leader, const QString& description, PaintedTexts& painted,
                            const QString& name = u"Choir"_s) {
  api::MinistryDirectoryCard card;
  card.id = 12;
  card.name = name;
  card.description = description;
  for (const QString& name : {leader, u"Boris"_s}) {
    api::MinistryDirectoryLeader each;
    each.userId = card.leaders.size() + 1;
    each.firstName = name;
    card.leaders.append(each);
  }
  QWidget view;
  const RowPictures pictures(MinistryListTile::kThumbSize, [] {});
  QPainter painter(&painted);
  MinistryDirectoryListTile::paint(painter,
                                   QRectF(0, 0, kWidth, MinistryDirectoryListTile::measure(card, &view)),
                                   card, {}, pictures, &view);
}

// A song of the catalogue titled `title` and written by `author`, in the key of G, as its row paints it, or
// what a reader hears of the row.
QString songRowOf(const QString& title, const QString& author, bool heard, PaintedTexts& painted) {
  Song song = songBy(author, u"G"_s);
  song.title = title;
  QWidget view;
  if (heard) return ListRowModel::spokenRow(SongsCatalogRow::spokenTexts(song, std::nullopt, &view));
  QPainter painter(&painted);
  SongsCatalogRow::paint(painter, QRectF(0, 0, kWidth, SongsCatalogRow::measure(song, std::nullopt, &view)),
                         song, std::nullopt, {}, &view);
  return QString();
}

// The member's own song set titled `title`, of three songs, as its row paints it, or what a reader hears.
QString songSetRowOf(const QString& title, bool heard, PaintedTexts& painted) {
  SongSet set;
  set.id = 12;
  set.title = title;
  set.itemCount = 3;
  QWidget view;
  if (heard) return SongSetRow::spokenText(set, &view);
  QPainter painter(&painted);
  SongSetRow::paint(painter, QRectF(0, 0, kWidth, SongSetRow::measure(set, &view)), set, {}, &view);
  return songSetSubtitle(set, &view);
}

const DateTime kAskedAt = DateTime::local(2026, 3, 5, 14, 30);

// A question of the member's on its topic, as its row among the member's questions paints it, or as a reader
// hears the row; what the line under its text reads after the topic.
QString questionOnTopic(const QString& topic, bool heard, PaintedTexts& painted) {
  MyQuestion question;
  question.id = 3;
  question.questionText = u"When does the camp start?"_s;
  question.status = u"OPEN"_s;
  question.createdAt = kAskedAt;
  question.topicTitle = topic;
  QWidget view;
  FormCardRows rows;
  rows.setRows({{.key = u"my-question-card-3"_s,
                 .title = question.questionText,
                 .detail = myQuestionRowDetail(question, &view),
                 .detailLines = 1}});
  if (heard) {
    paintLine(rows.accessibleText(0, kWidth, &view), painted);
  } else {
    const double height = rows.measure(0, kWidth, &view);
    QPainter painter(&painted);
    rows.paint(0, painter, ListRowPaint{QRectF(0, 0, kWidth, height), &view, std::nullopt});
  }
  return u" · "_s + QuestionsStrings(en()).questionsAwaitingAnswer() + u" · "_s +
         questionTimestampLabel(&view, kAskedAt);
}

const std::vector<Surface>& surfaces() {
  static const std::vector<Surface> all = {
      {"the banner of a new message",
       [](const Case& c, PaintedTexts& painted) {
         const SurfaceChatActivity activity = announced(c, /*foreground*/ true);
         IncomingMessageBanner banner({.title = activity.title.value_or(QString()),
                                       .body = composeChatActivityBody(activity, u"New message"_s),
                                       .chatId = activity.chatId});
         paintWidget(banner, painted);
         return c.nameShown + u": "_s + c.textShown;
       }},
      {"the banner of a new message in a personal chat, titled by its sender",
       [](const Case& c, PaintedTexts& painted) {
         IncomingMessageBanner banner({.title = c.name, .body = u"Hi"_s, .chatId = kChatId});
         paintWidget(banner, painted);
         return c.nameShown;
       }},
      {"the desktop notification of a new message",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(composeChatActivityBody(announced(c, /*foreground*/ false), u"New message"_s), painted);
         return c.nameShown + u": "_s + c.textShown;
       }},
      {"the chats row",
       [](const Case& c, PaintedTexts& painted) {
         paintChatsRow(groupChatWithLastMessage(c), painted);
         return c.nameShown + u": "_s + c.textShown;
       }},
      {"the chats row of a system line",
       [](const Case& c, PaintedTexts& painted) {
         paintChatsRow(systemLineBy(c), painted);
         return c.nameShown + u" joined via an invite link"_s;
       }},
      {"a group's chat row",
       [](const Case& c, PaintedTexts& painted) {
         const GroupChatLink link{.id = 1, .groupId = 5, .title = u"Youth chat"_s, .chatId = kChatId};
         paintTeamChatRow(groupChatRowSubtitle(en(), en(), link, groupChatWithLastMessage(c)), painted);
         return c.nameShown + u": "_s + c.textShown;
       }},
      {"a ministry's chat row",
       [](const Case& c, PaintedTexts& painted) {
         const MinistryChatLink link{.id = 1, .ministryId = 12, .title = u"Choir chat"_s, .chatId = kChatId};
         paintTeamChatRow(ministryChatRowSubtitle(en(), en(), link, groupChatWithLastMessage(c)), painted);
         return c.nameShown + u": "_s + c.textShown;
       }},
      {"a ministry's chat row of a system line",
       [](const Case& c, PaintedTexts& painted) {
         const MinistryChatLink link{.id = 1, .ministryId = 12, .title = u"Choir chat"_s, .chatId = kChatId};
         paintTeamChatRow(ministryChatRowSubtitle(en(), en(), link, systemLineBy(c)), painted);
         return c.nameShown + u" joined via an invite link"_s;
       }},
      {"a mention at the start of another member's message",
       [](const Case& c, PaintedTexts& painted) {
         // Olga's own words, in which only the mention is the member's.
         const ChatMessage m = messageFrom(9, u"Olga"_s, u"@eve 4276 1234, see you at 7"_s);
         paintBubble(m, {{u"eve"_s, c.name}}, painted);
         return u"@"_s + c.nameShown + u" 4276 1234, see you at 7"_s;
       }},
      {"a reply quoting the member",
       [](const Case& c, PaintedTexts& painted) {
         ChatMessage m = messageFrom(9, u"Olga"_s, u"ok"_s);
         m.replyTo = ReplyInfo{300, kSenderId, c.name, u"TEXT"_s, c.text, std::nullopt};
         paintBubble(m, {}, painted);
         return c.nameShown;
       }},
      {"the words a reply quotes",
       [](const Case& c, PaintedTexts& painted) {
         ChatMessage m = messageFrom(9, u"Olga"_s, u"ok"_s);
         m.replyTo = ReplyInfo{300, kSenderId, c.name, u"TEXT"_s, c.text, std::nullopt};
         paintBubble(m, {}, painted);
         return c.textShown;
       }},
      {"a message forwarded from the member",
       [](const Case& c, PaintedTexts& painted) {
         ChatMessage m = messageFrom(9, u"Olga"_s, u"ok"_s);
         m.forwardedFrom = ForwardedFromInfo{c.name, std::nullopt};
         paintBubble(m, {}, painted);
         return u"Forwarded from "_s + c.nameShown;
       }},
      {"the sender's name above their message",
       [](const Case& c, PaintedTexts& painted) {
         paintBubble(messageFrom(kSenderId, c.name, u"4276 1234"_s), {}, painted);
         return c.nameShown;
       }},
      {"a file's type, as its sender gave it, after its size",
       [](const Case& c, PaintedTexts& painted) {
         ChatMessage m = messageFrom(kSenderId, c.name, QString());
         m.content = FileContent{.fileName = u"rota.pdf"_s, .sizeBytes = 2048, .mimeType = c.name};
         paintBubble(m, {}, painted);
         return u"2 KB · "_s + c.nameShown;
       }},
      {"a file's sender after its size and date in the chat's files",
       [](const Case& c, PaintedTexts& painted) {
         ChatMediaItem item;
         item.sizeBytes = 2048;
         const auto sizes = MessageMediaLabels::of(ChatMessageViewsStrings(en()));
         paintLine(fileRowSubtitle(item, sizes, u"05.03.24"_s,
                                   contentSenderLabel(kSenderId, c.name, kMe, {}, u"You"_s)),
                   painted);
         return u"2 KB · 05.03.24 · "_s + c.nameShown;
       }},
      {"the author on the reply banner",
       [](const Case& c, PaintedTexts& painted) {
         paintReplyBanner(c, painted);
         return c.nameShown;
       }},
      {"the words on the reply banner",
       [](const Case& c, PaintedTexts& painted) {
         paintReplyBanner(c, painted);
         return c.textShown;
       }},
      {"a message found by search",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(messageSearchHit(kChatId, 301, DateTime::local(2026, 12, 16, 9, 5), c.text,
                                         ChatRowTitleIndex{}, SearchScope::messages, u"Youth retreat"_s),
                        painted);
         return c.textShown;
       }},
      {"a chat found by search",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(chatSearchHit(groupChatWithLastMessage(c), en(), ChatSearchTitles{}), painted);
         return c.textShown;
       }},
      {"a chat's system line found by search",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(chatSearchHit(systemLineBy(c), en(), ChatSearchTitles{}), painted);
         return c.nameShown + u" joined via an invite link"_s;
       }},
      {"a chat's system line among the recent searches",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(remembered(chatSearchHit(systemLineBy(c), en(), ChatSearchTitles{})), painted);
         return c.nameShown + u" joined via an invite link"_s;
       }},
      {"a contact's job title on their search hit",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(contactWithJobTitle(c.text), painted);
         return c.textShown;
       }},
      {"a contact's job title among the recent searches",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(remembered(contactWithJobTitle(c.text)), painted);
         return c.textShown;
       }},
      {"a song's authors on a hit of the server's search",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(songFoundByTheServer(c.name), painted);
         return c.nameShown;
       }},
      {"a chat's name on its search hit",
       [](const Case& c, PaintedTexts& painted) {
         ChatListItem item = groupChatWithLastMessage(c);
         item.editAbout().title = c.name;
         paintSearchHit(chatSearchHit(item, en(), ChatSearchTitles{}), painted);
         return c.nameShown;
       }},
      {"the chat's name on a message found by search",
       [](const Case& c, PaintedTexts& painted) {
         paintSearchHit(messageSearchHit(kChatId, 301, DateTime::local(2026, 12, 16, 9, 5), u"plan"_s,
                                         ChatRowTitleIndex{}, SearchScope::messages, c.name),
                        painted);
         return c.nameShown;
       }},
      {"what a reader hears of a chat's search hit",
       [](const Case& c, PaintedTexts& painted) {
         ChatListItem item = groupChatWithLastMessage(c);
         item.editAbout().title = c.name;
         const SearchHitRow row(chatSearchHit(item, en(), ChatSearchTitles{}), [] {});
         paintLine(row.accessibleText(), painted);
         return u"Chats, "_s + c.nameShown + u", "_s;
       }},
      {"what a reader hears of a message found by search",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(heardOf(messageSearchHit(kChatId, 301, DateTime::local(2026, 12, 16, 9, 5), c.text,
                                            ChatRowTitleIndex{}, SearchScope::messages, u"Youth retreat"_s)),
                   painted);
         return u"Messages, Youth retreat, "_s + c.textShown;
       }},
      {"what a reader hears of a chat's system line found by search",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(heardOf(chatSearchHit(systemLineBy(c), en(), ChatSearchTitles{})), painted);
         return u"Chats, Youth retreat, "_s + c.nameShown + u" joined via an invite link"_s;
       }},
      {"what a reader hears of a contact's search hit",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(heardOf(contactWithJobTitle(c.text)), painted);
         return u"Contacts, Anna, "_s + c.textShown;
       }},
      {"what a reader hears of a song the server's search found",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(heardOf(songFoundByTheServer(c.name)), painted);
         return u"Songs, Amazing Grace, "_s + c.nameShown;
       }},
      {"the typing line",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(chatTypingText(true, {{kSenderId, c.name}}, en()), painted);
         return c.nameShown + u" is typing…"_s;
       }},
      {"the typing line of two",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(chatTypingText(true, {{kSenderId, c.name}, {9, u"Olga"_s}}, en()), painted);
         return c.nameShown + u" and Olga are typing…"_s;
       }},
      {"a system line naming who added whom",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(*localizeSystemMessageKey(en(), u"system.group.participant_added"_s, c.name, u"Olga"_s),
                   painted);
         return c.nameShown + u" added Olga"_s;
       }},
      {"a system line naming whom someone added",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(*localizeSystemMessageKey(en(), u"system.group.participant_added"_s, u"Olga"_s, c.name),
                   painted);
         return u"Olga added "_s + c.nameShown;
       }},
      {"a system line naming a task",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(*localizeSystemMessageKey(en(), u"system.task.created"_s, c.name, std::nullopt, c.text),
                   painted);
         return c.nameShown + u" created the task “"_s + c.textShown + u"”"_s;
       }},
      {"the leaders above a message to a group's leaders",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(*groupRecipientLeadersLine(en(), groupLedBy(c)), painted);
         return u"Leaders: "_s + c.nameShown + u", Boris"_s;
       }},
      {"the leaders on a group's card on the map",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(*groupPublicLeadersLabel(groupLedBy(c), en()), painted);
         return u"Leaders: "_s + c.nameShown + u", Boris"_s;
       }},
      {"the leaders on a group's public page",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(*groupPublicLeaderLine(groupLedBy(c)), painted);
         return c.nameShown + u", Boris"_s;
       }},
      {"the leaders above a message to a ministry's leaders",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(MinistriesDetailStrings(en()).ministriesDetailContactLeadersLine(
                       ministryContactLeaderNames(ministryLedBy(c))),
                   painted);
         return u"Leaders: "_s + c.nameShown + u", Boris"_s;
       }},
      // The catalogue's lines that take a church's, a group's, a set's or a person's name.
      {"an invite to a church",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(WorkspaceInvitesStrings(en()).wsInviteHeading(c.name), painted);
         return u"You're invited to join «"_s + c.nameShown + u"»"_s;
       }},
      {"the sheet that makes the member a church's guest",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(ChurchJoinStrings(en()).churchJoinSheetTitle(c.name), painted);
         return u"Become a guest of "_s + c.nameShown;
       }},
      {"a song set's heading with its date",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(SongsSetsStrings(en()).songSetShareHeadingDated(c.name, u"12 May"_s), painted);
         return u"Song set “"_s + c.nameShown + u"” · 12 May"_s;
       }},
      {"a task card's author",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(TasksCardStrings(en()).taskCardCreatedBy(u"Dec 1, 2026"_s, c.name), painted);
         return u"Created Dec 1, 2026 · Author: "_s + c.nameShown;
       }},
      {"a meeting survey's group before the time",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(GroupsMeetingsStrings(en()).meetingsSurveyGroupLine(c.name, u"19:00"_s), painted);
         return c.nameShown + u" · 19:00"_s;
       }},
      {"a duty's next server",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(TasksDutiesStrings(en()).dutyNextServer(c.name), painted);
         return u"Next: "_s + c.nameShown;
       }},
      {"removing a member from a group chat",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(ChatGroupInfoStrings(en()).groupInfoRemoveMessage(c.name), painted);
         return u"Remove "_s + c.nameShown + u" from the group?"_s;
       }},
      {"the consent to the inviting church's processing, beside its tick box",
       [](const Case& c, PaintedTexts& painted) {
         paintConsent(ChatAcceptInviteStrings(en()).inviteConsentOrdinary(c.name), false, painted);
         return u"I consent to "_s + c.nameShown + u","_s;
       }},
      {"the consent to the inviting church's processing, as a reader hears its tick box",
       [](const Case& c, PaintedTexts& painted) {
         paintConsent(ChatAcceptInviteStrings(en()).inviteConsentOrdinary(c.name), true, painted);
         return u"I consent to "_s + c.nameShown + u","_s;
       }},
      {"the consent to the inviting church's processing of beliefs, beside its tick box",
       [](const Case& c, PaintedTexts& painted) {
         paintConsent(ChatAcceptInviteStrings(en()).inviteConsentSpecial(c.name), false, painted);
         return u"I consent to "_s + c.nameShown + u","_s;
       }},
      {"the consent to the inviting church's processing of beliefs, as a reader hears its tick box",
       [](const Case& c, PaintedTexts& painted) {
         paintConsent(ChatAcceptInviteStrings(en()).inviteConsentSpecial(c.name), true, painted);
         return u"I consent to "_s + c.nameShown + u","_s;
       }},
      // What the server hands over as someone typed it, inside the client's sentence.
      {"the question before signing a device out",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(SettingsAccountStrings(en()).settingsDevicesTerminateOneMessage(c.name), painted);
         return u"“"_s + c.nameShown + u"” will be signed out of your account."_s;
       }},
      {"a donation's payment provider",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(GivingStrings(en()).givingDonationTransferVia(c.name), painted);
         return u"Transfer via "_s + c.nameShown;
       }},
      {"the reason a covenant was declined",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(CovenantWizardStrings(en()).covenantWizardDeclinedReason(c.text), painted);
         return u"Reason: "_s + c.textShown;
       }},
      {"the server's reason it refused a song's line",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(SongsEditorStrings(en()).songsEditorInvalidLine(12, c.text), painted);
         return u"Line 12: "_s + c.textShown;
       }},
      {"the server's reason it refused a song's lyrics",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(SongsEditorStrings(en()).songsEditorInvalidChordPro(c.text), painted);
         return u"The lyrics can't be parsed: "_s + c.textShown;
       }},
      {"a task moved to a board's stage",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(TasksProjectsStrings(en()).tasksBoardMovedTo(c.name), painted);
         return u"Moved to “"_s + c.nameShown + u"”"_s;
       }},
      {"a group's metro station",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(GroupsMapStrings(en()).groupsMapMetro(c.name), painted);
         return u"m. "_s + c.nameShown;
       }},
      {"a form's field this version cannot show",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(FormsFieldsStrings(en()).formFieldsUnavailable(c.name), painted);
         return u"The \""_s + c.nameShown + u"\" field is not available in this app version"_s;
       }},
      {"a file's type, as its sender gave it, on the preview's button",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(ChatFilePreviewStrings(en()).filePreviewShowPreview(c.name), painted);
         return u"Show preview · "_s + c.nameShown;
       }},
      {"a received file's name on its card",
       [](const Case& c, PaintedTexts& painted) {
         ChatMessage m = messageFrom(kSenderId, u"Olga"_s, QString());
         m.content = FileContent{.fileName = c.text, .sizeBytes = 2048, .mimeType = u"application/pdf"_s};
         paintBubble(m, {}, painted);
         return c.textAsFileName.isEmpty() ? c.textShown : c.textAsFileName;
       }},
      {"a song's key as its editor typed it",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(SongsDetailStrings(en()).songsDetailKeySubtitle(c.name), painted);
         return u"Key "_s + c.nameShown;
       }},
      {"a song's capo as its lyrics give it",
       [](const Case& c, PaintedTexts& painted) {
         SongMetaHeader header({.key = u"G"_s, .capo = c.name, .tempo = u"72"_s});
         paintWidget(header, painted);
         return u"Capo "_s + c.nameShown;
       }},
      {"a song's tempo as its lyrics give it",
       [](const Case& c, PaintedTexts& painted) {
         SongMetaHeader header({.key = u"G"_s, .capo = u"2"_s, .tempo = c.name});
         paintWidget(header, painted);
         return c.nameShown + u" BPM"_s;
       }},
      {"a kanban card's assignee after the due day",
       [](const Case& c, PaintedTexts& painted) {
         KanbanCard card;
         Task task;
         task.localKey = u"s:1"_s;
         task.title = u"Print the rota"_s;
         task.dueAt = DateTime::local(2026, 12, 17, 12, 0);
         card.setData({.task = task, .assigneeName = c.name}, DateTime::local(2026, 12, 16, 15, 0));
         paintWidget(card, painted);
         return u"Tomorrow · "_s + c.nameShown;
       }},
      {"a public session's speakers before its place",
       [](const Case& c, PaintedTexts& painted) {
         paintPublicSession(c.name, u"Hall B"_s, painted);
         return c.nameShown + u", Boris · Hall B"_s;
       }},
      {"a public session's place after its speakers",
       [](const Case& c, PaintedTexts& painted) {
         paintPublicSession(u"Anna"_s, c.text, painted);
         return u"Anna, Boris · "_s + c.textShown;
       }},
      {"a form's field whose options cannot be had",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(FormsFieldsStrings(en()).formFieldsContextUnavailable(c.name), painted);
         return u"Options for \""_s + c.nameShown + u"\" are not available right now"_s;
       }},
      {"a document's note after its title, beside its tick box",
       [](const Case& c, PaintedTexts& painted) {
         paintDocumentWithNote(c.text, false, painted);
         return u"Privacy policy · "_s + c.textShown;
       }},
      {"a document's note after its title, as a reader hears its tick box",
       [](const Case& c, PaintedTexts& painted) {
         paintDocumentWithNote(c.text, true, painted);
         return u"Privacy policy · "_s + c.textShown;
       }},
      {"an event's venue after its dates above its forms on the church's page",
       [](const Case& c, PaintedTexts& painted) {
         const PublicFormEventBriefView event = eventAt(c.text);
         QWidget page;  // the church's page, whose language the block reads
         auto* block = new ShowcaseFormsBlock(
             u"grace"_s, {.event = event, .forms = {{.id = 4, .title = u"Sign up"_s}}}, [](const QString&) {}, &page);
         paintWidget(*block, painted);
         return *showcaseFormsDateLine(event, QLocale(u"en"_s)) + u" · "_s + c.textShown;
       }},
      {"an event's venue after its dates once a public form is sent",
       [](const Case& c, PaintedTexts& painted) {
         const PublicFormEventBriefView event = eventAt(c.text);
         paintLine(publicFormEventSubtitle(event, QLocale(u"en"_s)), painted);
         return *formatBriefDates(event, QLocale(u"en"_s)) + u" · "_s + c.textShown;
       }},
      {"a check-in post's session before its hours",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(checkInTargetLine({.title = c.name, .startsAt = kCheckInStart, .endsAt = kCheckInEnd}, u"en"_s),
                   painted);
         return c.nameShown + u" · "_s + kCheckInHours;
       }},
      {"a check-in post's place after its hours",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(checkInTargetLine(
                       {.title = u"Opening"_s, .startsAt = kCheckInStart, .endsAt = kCheckInEnd, .place = c.text},
                       u"en"_s),
                   painted);
         return u"Opening · "_s + kCheckInHours + u" · "_s + c.textShown;
       }},
      {"a participant's category before the time they checked in",
       [](const Case& c, PaintedTexts& painted) {
         EventCheckInCandidate candidate;
         candidate.categoryName = c.name;
         candidate.checkedAt = kCheckInStart;
         paintLine(checkInCandidateLine(candidate, EventsCheckinStrings(en()), u"en"_s).text, painted);
         return c.nameShown + u" · Checked in at 09:00"_s;
       }},
      {"a session's hall between its hours and the check-in",
       [](const Case& c, PaintedTexts& painted) {
         EventCheckInTargetChoice choice;
         choice.startsAt = kCheckInStart;
         choice.endsAt = kCheckInEnd;
         choice.locationName = c.name;
         choice.alreadyCheckedIn = true;
         choice.checkedAt = kCheckInStart;
         paintLine(checkInTargetRowLine(choice, EventsCheckinStrings(en()), u"en"_s), painted);
         return kCheckInHours + u" · "_s + c.nameShown + u" · Checked in at 09:00"_s;
       }},
      {"a programme session's hosts and speakers",
       [](const Case& c, PaintedTexts& painted) {
         paintSessionHostedBy(c.name, painted);
         return c.nameShown + u", Boris"_s;
       }},
      {"a session material's file name before its size",
       [](const Case& c, PaintedTexts& painted) {
         SessionMaterial material;
         material.kind = u"FILE"_s;
         material.fileName = c.name;
         material.sizeBytes = 1536;
         paintLine(*materialSubtitle(material, [](qint64) { return std::optional<QString>(u"1.5 KB"_s); }),
                   painted);
         return c.nameShown + u" · 1.5 KB"_s;
       }},
      {"what a reader hears of a group's tile, its address among its details",
       [](const Case& c, PaintedTexts& painted) {
         QWidget view;
         paintLine(GroupListTile::spokenLabel({.id = 5, .name = c.name, .address = c.text, .memberCount = 12},
                                              &view),
                   painted);
         return c.nameShown + u", "_s + c.textShown + u", 12 members"_s;
       }},
      {"a shared song set's author after its count of songs",
       [](const Case& c, PaintedTexts& painted) {
         QWidget view;
         paintLine(songSetSubtitle(sharedSetBy(c.name), &view), painted);
         return u"3 songs · "_s + c.nameShown;
       }},
      {"a song's author before its key among the songs to add to a set",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(AddSongsPickRows::subtitleOf(songBy(c.name, u"G"_s)), painted);
         return c.nameShown + u" · G"_s;
       }},
      {"a song's key after its author among the songs to add to a set",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(AddSongsPickRows::subtitleOf(songBy(u"John Newton"_s, c.name)), painted);
         return u"John Newton · "_s + c.nameShown;
       }},
      {"what a reader hears of a task's row, its title before its status",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(heardTaskRow(c.name, u"Easter"_s), painted);
         return c.nameShown + u", "_s + newTaskStatus() + u", Easter"_s;
       }},
      {"what a reader hears of a task's row, its project after its status",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(heardTaskRow(u"Print the rota"_s, c.name), painted);
         return u"Print the rota, "_s + newTaskStatus() + u", "_s + c.nameShown;
       }},
      {"a board's stage before its number of tasks",
       [](const Case& c, PaintedTexts& painted) {
         TaskStage stage;
         stage.name = c.name;
         paintLine(boardPageTitle(stage, 3), painted);
         return c.nameShown + u" · 3"_s;
       }},
      {"a question's topic before its answers, in its row",
       [](const Case& c, PaintedTexts& painted) { return c.nameShown + questionOnTopic(c.name, false, painted); }},
      {"a question's topic before its answers, as a reader hears its row",
       [](const Case& c, PaintedTexts& painted) { return c.nameShown + questionOnTopic(c.name, true, painted); }},
      {"a group's leaders beside their faces on its tile",
       [](const Case& c, PaintedTexts& painted) {
         groupTileLedBy(c.name, u"Lenina 5"_s, false, painted);
         return c.nameShown + u", Boris +1"_s;
       }},
      {"a group's address on its tile",
       [](const Case& c, PaintedTexts& painted) {
         groupTileLedBy(u"Anna"_s, c.text, false, painted);
         return c.textShown;
       }},
      {"what a reader hears of a group's tile, its leaders after its address",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(groupTileLedBy(c.name, u"Lenina 5"_s, true, painted), painted);
         return u"Lenina 5, "_s + c.nameShown + u", Boris +1"_s;
       }},
      {"a ministry's leaders beside their faces on its tile",
       [](const Case& c, PaintedTexts& painted) {
         ministryTileLedBy(c.name, u"Sunday music"_s, 0, false, painted);
         return c.nameShown + u", Boris"_s;
       }},
      {"a ministry's description on its tile",
       [](const Case& c, PaintedTexts& painted) {
         ministryTileLedBy(u"Anna"_s, c.text, 0, false, painted);
         return c.textShown;
       }},
      {"a ministry's leaders on its tile below the root",
       [](const Case& c, PaintedTexts& painted) {
         ministryTileLedBy(c.name, u"Sunday music"_s, 1, false, painted);
         return c.nameShown + u", Boris"_s;
       }},
      {"the people of a form's option beside their faces",
       [](const Case& c, PaintedTexts& painted) {
         QList<FormFieldOptionPersonView> people;
         for (const QString& name : {c.name, u"Boris"_s, u"Vera"_s}) {
           FormFieldOptionPersonView person;
           person.name = name;
           people.append(person);
         }
         paintLine(formOptionPeopleText(people), painted);
         return c.nameShown + u", Boris, +1"_s;
       }},
      {"a ministry's leaders beside their faces on its card among those to join",
       [](const Case& c, PaintedTexts& painted) {
         paintMinistryCardLedBy(c.name, u"Sunday music"_s, painted);
         return c.nameShown + u", Boris"_s;
       }},
      {"a ministry's description on its card among those to join",
       [](const Case& c, PaintedTexts& painted) {
         paintMinistryCardLedBy(u"Anna"_s, c.text, painted);
         return c.textShown;
       }},
      {"what a reader hears of a ministry's tile, its name first",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(ministryTileLedBy(u"Anna"_s, u"Sunday music"_s, 0, true, painted, c.name), painted);
         return c.nameShown + u", Sunday music, Anna, Boris, 4 members"_s;
       }},
      {"a group's name on its tile",
       [](const Case& c, PaintedTexts& painted) {
         groupTileLedBy(u"Anna"_s, u"Lenina 5"_s, false, painted, c.name);
         return c.nameShown;
       }},
      {"a ministry's name on its tile",
       [](const Case& c, PaintedTexts& painted) {
         ministryTileLedBy(u"Anna"_s, u"Sunday music"_s, 0, false, painted, c.name);
         return c.nameShown;
       }},
      {"a ministry's name on its card among those to join",
       [](const Case& c, PaintedTexts& painted) {
         paintMinistryCardLedBy(u"Anna"_s, u"Sunday music"_s, painted, c.name);
         return c.nameShown;
       }},
      {"a person's name beside the favourite mark in the contacts",
       [](const Case& c, PaintedTexts& painted) {
         QWidget view;
         const RowPictures pictures(ContactRow::kThumbSize, [] {});
         QPainter painter(&painted);
         ContactRow::paint(painter, QRectF(0, 0, kWidth, ContactRow::kHeight),
                           {.name = c.name, .initials = u"M"_s, .detail = u"Choir"_s, .favourite = u"Favorite"_s},
                           {}, pictures, &view);
         return c.nameShown;
       }},
      {"a song's title in the songs",
       [](const Case& c, PaintedTexts& painted) {
         songRowOf(c.name, u"John Newton"_s, false, painted);
         return c.nameShown;
       }},
      {"a song's author under its title in the songs",
       [](const Case& c, PaintedTexts& painted) {
         songRowOf(u"Amazing Grace"_s, c.name, false, painted);
         return c.nameShown;
       }},
      {"what a reader hears of a song's row in the songs, its title before its author",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(songRowOf(c.name, c.text, true, painted), painted);
         return c.nameShown + u", "_s + c.textShown + u", Key G"_s;
       }},
      {"a song set's title in the member's sets",
       [](const Case& c, PaintedTexts& painted) {
         songSetRowOf(c.name, false, painted);
         return c.nameShown;
       }},
      {"what a reader hears of a song set's row, its title before its songs",
       [](const Case& c, PaintedTexts& painted) {
         PaintedTexts unused(QSize(1, 1));
         const QString songs = songSetRowOf(u"Easter"_s, false, unused);
         paintLine(songSetRowOf(c.name, true, painted), painted);
         return c.nameShown + u", "_s + songs;
       }},
      {"what a reader hears of a ministry's tile, its description and leaders",
       [](const Case& c, PaintedTexts& painted) {
         paintLine(ministryTileLedBy(c.name, c.text, 0, true, painted), painted);
         return u"Choir, "_s + c.textShown + u", "_s + c.nameShown + u", Boris, 4 members"_s;
       }},
  };
  return all;
}

class NamesJoinedToTextTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(NamesJoinedToTextTest, EveryLineReadsEachPartInTheOrderItWasWritten) {
  for (const Surface& surface : surfaces()) {
    for (const Case& c : cases()) {
      SCOPED_TRACE(std::string(surface.label) + ", " + c.label);
      PaintedTexts painted(QSize(kWidth, 600));
      const QString expected = surface.paint(c, painted);

      QStringList escaped;
      for (const PaintedTexts::Run& run : painted.runs()) {
        if (std::any_of(run.text.cbegin(), run.text.cend(), turnsOrBreaks)) escaped << run.text;
      }
      EXPECT_TRUE(escaped.isEmpty()) << "painted with a direction control or a line break: \""
                                     << escaped.join(u"\" | \""_s).toStdString() << "\"";
      // Each line as it shows, assembled from where its runs were drawn.
      const QStringList lines = painted.shownLines();
      EXPECT_TRUE(
          std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.contains(expected); }))
          << "no painted line reads \"" << expected.toStdString() << "\" left to right; the lines read: \""
          << lines.join(u"\" | \""_s).toStdString() << "\"";
    }
  }
}

}  // namespace
}  // namespace halvoren
