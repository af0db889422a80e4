#include "app/features/chat/domain/system_message_texts.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// "[Ann] added [Bob]": each name a run of its own, between U+2068 and U+2069.
std::optional<QString> runs(std::optional<QString> text) {
  if (text) text->replace(u'[', QChar(0x2068)).replace(u']', QChar(0x2069));
  return text;
}

struct TextCase {
  const char* key;
  std::optional<QString> actor;
  std::optional<QString> target;
  std::optional<QString> title;
  std::optional<QString> en;
  std::optional<QString> ru;
};

TEST(SystemMessageTextsTest, EveryKeyInBothLanguages) {
  const auto& en = lookupAppLocalizations(u"en"_s);
  const auto& ru = lookupAppLocalizations(u"ru"_s);
  const std::optional<QString> none;
  const TextCase cases[] = {
      {"system.group.participant_added", u"Ann"_s, none, none, u"[Ann] added a member"_s,
       u"[Ann] добавил(а) участника"_s},
      {"system.group.participant_added", u"   "_s, u"Bob "_s, none, u"[Someone] added [Bob]"_s,
       u"[Участник] добавил(а) [Bob]"_s},
      {"system.group.participant_joined", u"Ann"_s, u"Bob"_s, none, u"[Ann] joined via an invite link"_s,
       u"[Ann] присоединился(ась) по ссылке"_s},
      {"system.group.participant_removed", u" Ann "_s, none, none, u"[Ann] removed a member"_s,
       u"[Ann] удалил(а) участника"_s},
      {"system.group.participant_removed", u"Ann"_s, u"Bob"_s, none, u"[Ann] removed [Bob]"_s,
       u"[Ann] удалил(а) [Bob]"_s},
      {"system.group.participant_left", none, none, none, u"[Someone] left the group"_s,
       u"[Участник] вышел(а) из группы"_s},
      {"system.chat.message_pinned", u"Ann"_s, none, none, u"[Ann] pinned a message"_s,
       u"[Ann] закрепил(а) сообщение"_s},
      {"system.group.renamed", u"Ann"_s, none, u"New"_s, u"[Ann] renamed the group"_s,
       u"[Ann] переименовал(а) группу"_s},
      {"system.group.avatar_changed", u"Ann"_s, none, none, u"[Ann] updated the group photo"_s,
       u"[Ann] обновил(а) фото группы"_s},
      {"system.group.owner_transferred", u"Ann"_s, u"  "_s, none, u"[Ann] transferred ownership"_s,
       u"[Ann] передал(а) права владельца"_s},
      {"system.group.owner_transferred", u"Ann"_s, u"Bob"_s, none, u"[Ann] transferred ownership to [Bob]"_s,
       u"[Ann] передал(а) права владельца: [Bob]"_s},
      {"system.workspace.member_joined", u"Ann"_s, none, none, u"[Ann] joined the workspace"_s,
       u"[Ann] присоединился(ась) к пространству"_s},
      {"system.workspace.member_left", u"Ann"_s, none, none, u"[Ann] left the workspace"_s,
       u"[Ann] покинул(а) пространство"_s},
      {"system.task.created", u"Ann"_s, none, none, u"[Ann] created a task"_s, u"[Ann] создал(а) задачу"_s},
      {"system.task.created", u"Ann"_s, none, u" Rota "_s, u"[Ann] created the task “[Rota]”"_s,
       u"[Ann] создал(а) задачу «[Rota]»"_s},
      {"system.task.completed", u"Ann"_s, none, none, u"[Ann] completed a task"_s,
       u"[Ann] завершил(а) задачу"_s},
      {"system.task.completed", u"Ann"_s, none, u"Rota"_s, u"[Ann] completed the task “[Rota]”"_s,
       u"[Ann] завершил(а) задачу «[Rota]»"_s},
      {"system.task.overdue", u"Ann"_s, none, u""_s, u"Task overdue"_s, u"Задача просрочена"_s},
      {"system.task.overdue", u"Ann"_s, none, u"Rota"_s, u"The task “[Rota]” is overdue"_s,
       u"Задача «[Rota]» просрочена"_s},
      {"system.workflow.chat_created", u"Ann"_s, none, none, u"Chat created by an automated process"_s,
       u"Чат создан автоматическим процессом"_s},
      {"system.group.adopted_by_org", none, none, none, u"The chat is now managed by the organization"_s,
       u"Чат принят под управление организации"_s},
      {"system.group.renamed_twice", u"Ann"_s, none, none, none, none},
      {"System.group.renamed", u"Ann"_s, none, none, none, none},
      {"", u"Ann"_s, none, none, none, none},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = QString::fromUtf8(c.key);
    EXPECT_EQ(localizeSystemMessageKey(en, key, c.actor, c.target, c.title), runs(c.en));
    EXPECT_EQ(localizeSystemMessageKey(ru, key, c.actor, c.target, c.title), runs(c.ru));
  }
}

TEST(SystemMessageTextsTest, KeyShapes) {
  EXPECT_TRUE(looksLikeSystemMessageKey(u"system.task.created"_s));
  EXPECT_TRUE(looksLikeSystemMessageKey(u"system.anything_new"_s));
  EXPECT_FALSE(looksLikeSystemMessageKey(u"system.task created"_s));
  EXPECT_FALSE(looksLikeSystemMessageKey(u"systems.task"_s));
  EXPECT_FALSE(looksLikeSystemMessageKey(u" system.task"_s));

  for (const char* key : {"system.group.participant_added", "system.group.participant_joined",
                          "system.group.participant_removed", "system.group.participant_left"}) {
    EXPECT_TRUE(isRosterSystemMessageKey(QString::fromUtf8(key))) << key;
  }
  EXPECT_FALSE(isRosterSystemMessageKey(u"system.group.renamed"_s));
  EXPECT_FALSE(isRosterSystemMessageKey(u"system.workspace.member_joined"_s));
}

}  // namespace
}  // namespace halvoren
