#include "app/core/storage/db/schema_migration.h"

#include "app/core/storage/db/app_database_tables.h"
#include "app/core/storage/db/schema_repair.h"

#include "foundation/async/error.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using A = MigrationAction;

namespace {
QList<MigrationAction> createTables(const QStringList& tables) {
  QList<MigrationAction> actions;
  for (const QString& t : tables) actions.append(A::createTable(t));
  return actions;
}

QList<MigrationAction> addColumns(const QString& table, const QStringList& columns) {
  QList<MigrationAction> actions;
  for (const QString& c : columns) actions.append(A::addColumn(table, c));
  return actions;
}

template <typename... Lists>
QList<MigrationAction> concat(const Lists&... lists) {
  QList<MigrationAction> all;
  (all.append(lists), ...);
  return all;
}
}  // namespace

const QList<MigrationStep>& SchemaMigration::ladder() {
  static const QList<MigrationStep> steps = {
      {1, 0, 2, 2, createTables({u"contacts"_s})},
      {2, 0, 3, 3, createTables({u"seen_events"_s})},
      {3, 0, 4, 4, createTables({u"media_cache_objects"_s})},
      {4, 0, 5, 5, createTables({u"songs"_s, u"song_arrangements"_s})},
      {5, 0, 6, 6, createTables({u"workspace_members"_s})},
      {6, 0, 7, 7,
       createTables({u"small_groups"_s, u"ministries"_s, u"ideas"_s, u"chats"_s, u"chat_messages"_s,
                     u"cached_chats"_s})},
      {7, 5, 8, 8, addColumns(u"songs"_s, {u"is_active"_s})},
      {8, 0, 9, 9, createTables({u"outbox_messages"_s})},
      {9, 0, 10, 10,
       concat(createTables({u"tasks"_s, u"task_participants"_s, u"task_checklist_items"_s, u"task_projects"_s,
                            u"task_project_members"_s, u"task_stages"_s, u"task_links"_s, u"task_tags"_s,
                            u"task_reminders"_s, u"task_ops"_s}),
              QList<MigrationAction>{
                  A::createIndex(u"idx_tasks_ws_status_due"_s), A::createIndex(u"idx_tasks_ws_board"_s),
                  A::createIndex(u"idx_tasks_ws_parent"_s), A::createIndex(u"idx_tasks_ws_scope"_s),
                  A::createIndex(u"idx_tasks_role_do"_s), A::createIndex(u"idx_tasks_role_delegated"_s),
                  A::createIndex(u"idx_tasks_role_help"_s), A::createIndex(u"idx_tasks_role_watch"_s),
                  A::createIndex(u"idx_task_participants_ws_user"_s),
                  A::createIndex(u"idx_task_projects_ws_parent"_s),
                  A::createIndex(u"idx_task_project_members_ws_project"_s),
                  A::createIndex(u"idx_task_project_members_ws_user"_s),
                  A::createIndex(u"idx_task_stages_ws_project"_s),
                  A::createIndex(u"idx_task_links_ws_kind_target"_s),
                  A::createIndex(u"idx_task_ops_ws_task"_s)})},
      {10, 5, 11, 11, addColumns(u"songs"_s, {u"has_chords"_s})},
      {11, 0, 12, 12, createTables({u"chat_meta"_s, u"chat_participants"_s})},
      {12, 2, 13, 13, addColumns(u"contacts"_s, {u"middle_name"_s, u"birth_date_ms"_s, u"birthday"_s})},
      // The backfill takes only a text "content" of a well-formed payload (what the message store itself
      // derives): one malformed cached message must not make the upgrade fail on every start.
      {13, 7, 14, 14,
       concat(addColumns(u"chat_messages"_s, {u"search_text"_s}),
              QList<MigrationAction>{A::runIfTable(
                  u"chat_messages"_s,
                  u"UPDATE chat_messages SET search_text = json_extract(payload, '$.content') WHERE "
                  u"search_text IS NULL"
                  u" AND json_valid(payload) AND json_type(payload, '$.content') = 'text'"_s)})},
      {14, 2, 15, 15,
       concat(addColumns(u"contacts"_s, {u"is_workspace_member"_s}),
              QList<MigrationAction>{A::runIfTable(
                  u"contacts"_s, u"UPDATE contacts SET is_workspace_member = 1 WHERE is_synthetic = 1"_s)})},
      {15, 2, 16, 16, addColumns(u"contacts"_s, {u"is_guest"_s})},
      {16, 9, 17, 17, addColumns(u"outbox_messages"_s, {u"owner_user_id"_s})},
      {17, 2, 18, 18, addColumns(u"contacts"_s, {u"bio"_s})},
      {18, 5, 19, 19,
       addColumns(u"songs"_s, {u"author"_s, u"sheet_key"_s, u"preferred_arrangement_id"_s, u"preferred_key"_s,
                               u"title_lower"_s, u"summarized_at_ms"_s})},
      {19, 0, 19, 19, {A::createIndexIfTable(u"song_arrangements"_s, u"idx_song_arrangements_song_slug"_s)}},
      {20, 0, 20, 20,
       concat(createTables({u"song_sets"_s, u"song_set_items"_s}),
              QList<MigrationAction>{A::createIndex(u"idx_song_set_items_set"_s)})},
      {21, 0, 21, 21,
       concat(createTables({u"song_audio"_s}),
              QList<MigrationAction>{A::createIndex(u"idx_song_audio_song_slug"_s)})},
      {22, 0, 22, 22, createTables({u"song_lyrics"_s})},
      {23, 2, 23, 23, addColumns(u"contacts"_s, {u"workspace_ids_csv"_s})},
      {24, 0, 24, 24, createTables({u"chat_media_cache"_s, u"chat_link_cache"_s})},
      {25, 0, 25, 25, createTables({u"chat_folders"_s})},
      {26, 24, 26, 26, addColumns(u"chat_media_cache"_s, {u"scope"_s})},
      // Queued task operations carry the user who made them, so that they are never sent for another user.
      {27, 10, 27, 27, addColumns(u"task_ops"_s, {u"owner_user_id"_s})},
  };
  return steps;
}

const foundation::SqlTableDef& SchemaMigration::table(const QString& name) {
  static const auto byName = [] {
    QHash<QString, const foundation::SqlTableDef*> map;
    for (const SchemaEntity& e : AppDatabaseTables::declaredSchemaEntities()) {
      if (e.kind == SchemaEntity::Kind::table) map.insert(e.name(), e.tableDef);
    }
    return map;
  }();
  const auto* def = byName.value(name);
  if (!def) throw Error(u"No declared table "_s + name);
  return *def;
}

const foundation::SqlIndexDef& SchemaMigration::index(const QString& name) {
  static const auto byName = [] {
    QHash<QString, const foundation::SqlIndexDef*> map;
    for (const SchemaEntity& e : AppDatabaseTables::declaredSchemaEntities()) {
      if (e.kind == SchemaEntity::Kind::index) map.insert(e.name(), e.indexDef);
    }
    return map;
  }();
  const auto* def = byName.value(name);
  if (!def) throw Error(u"No declared index "_s + name);
  return *def;
}

void SchemaMigration::createSchema(SqlConnection& c) {
  for (const SchemaEntity& entity : AppDatabaseTables::declaredSchemaEntities())
    c.execute(entity.createSql());
}

void SchemaMigration::upgradeSchema(SqlConnection& c, int from) {
  for (const MigrationStep& step : ladder()) {
    if (!step.runsFrom(from)) continue;
    for (const MigrationAction& action : step.actions) {
      switch (action.kind) {
        case MigrationAction::Kind::createTable:
          c.execute(table(action.table).createSql());
          break;
        case MigrationAction::Kind::createIndex:
          c.execute(index(action.item).createSql);
          break;
        case MigrationAction::Kind::createIndexIfTable:
          if (SchemaRepair::tableExists(c, table(action.table))) c.execute(index(action.item).createSql);
          break;
        case MigrationAction::Kind::addColumn: {
          const auto& def = table(action.table);
          const int column = def.indexOf(action.item);
          if (column < 0) throw Error(u"No declared column "_s + action.table + u"."_s + action.item);
          if (!SchemaRepair::columnExists(c, def, def.columns()[column])) {
            c.execute(u"ALTER TABLE "_s + foundation::quoteIdentifier(def.name()) + u" ADD COLUMN "_s +
                      def.columns()[column].definitionSql() + u";"_s);
          }
          break;
        }
        case MigrationAction::Kind::runIfTable:
          if (SchemaRepair::tableExists(c, table(action.table))) c.execute(action.item);
          break;
      }
    }
  }
}

}  // namespace halvoren
