#include "app/features/calendar/data/event_form_prefs_repository.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/json/json.h"

#include <QtCore/QSet>

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> storedAt(const QMap<QString, QString>& stored, const QString& key) {
  const auto it = stored.constFind(key);
  if (it == stored.constEnd()) return std::nullopt;
  return *it;
}

QCoro::Task<EventFormPrefs> loadPrefs(std::shared_ptr<KvDao> kv, std::optional<qint64> workspaceId) {
  const QString lastUsedKey = QString::fromUtf16(kEventFormLastUsedKey);
  const QString templatesKey = QString::fromUtf16(kEventFormTemplatesKey);
  // Named, not a braced temporary of the awaited call: GCC 12 mishandles those in coroutines.
  QSet<QString> keys;
  keys.insert(lastUsedKey);
  keys.insert(templatesKey);
  const QMap<QString, QString> stored = co_await kv->getMany(std::move(keys));
  EventFormPrefs prefs;
  prefs.lastUsed = decodeEventLastUsed(storedAt(stored, lastUsedKey));
  prefs.templates = decodeEventTemplates(storedAt(stored, templatesKey));
  co_return withAudiencesOf(std::move(prefs), workspaceId);
}

QCoro::Task<> record(std::shared_ptr<KvDao> kv, EventLastUsed lastUsed, EventFormTemplate made) {
  co_await kv->setString(QString::fromUtf16(kEventFormLastUsedKey),
                         QString::fromUtf8(foundation::dumpJson(lastUsed.toJson())));
  const QString templatesKey = QString::fromUtf16(kEventFormTemplatesKey);
  const QList<EventFormTemplate> current = decodeEventTemplates(co_await kv->getString(templatesKey));
  co_await kv->setString(templatesKey, encodeEventTemplates(pushEventTemplate(current, made)));
}

}  // namespace

EventFormPrefsRepository::EventFormPrefsRepository(std::shared_ptr<KvDao> kv, ActiveWorkspace activeWorkspace)
    : kv_(std::move(kv)), activeWorkspace_(std::move(activeWorkspace)) {}

QCoro::Task<EventFormPrefs> EventFormPrefsRepository::load() {
  return loadPrefs(kv_, activeWorkspace_ ? activeWorkspace_() : std::nullopt);
}

QCoro::Task<> EventFormPrefsRepository::recordCreate(EventLastUsed lastUsed, EventFormTemplate made) {
  made.workspaceId = activeWorkspace_ ? activeWorkspace_() : std::nullopt;
  return record(kv_, std::move(lastUsed), std::move(made));
}

const foundation::Provider<std::shared_ptr<EventFormPrefsRepository>> eventFormPrefsRepositoryProvider =
    foundation::Provider<std::shared_ptr<EventFormPrefsRepository>>::autoDispose(
        u"eventFormPrefsRepositoryProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<AuthStateController> session = ref.read(authStateControllerProvider.notifier());
          EventFormPrefsRepository::ActiveWorkspace active =
              [weak = std::weak_ptr(session)]() -> std::optional<qint64> {
            const std::shared_ptr<AuthStateController> live = weak.lock();
            if (!live || live->state().kind() != AuthState::Kind::Authenticated) return std::nullopt;
            bool numeric = false;
            const qint64 id = live->state().workspaceId().toLongLong(&numeric);
            if (!numeric) return std::nullopt;
            return id;
          };
          return std::make_shared<EventFormPrefsRepository>(ref.watch(kvDaoProvider), std::move(active));
        });

}  // namespace halvoren
