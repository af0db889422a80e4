// EventFormPrefsRepository: reads and writes the event form's remembered choices (EventFormPrefs) in the
// key-value table, on this device, for whoever is signed in (the table is cleared at sign-out).
//
//   EventFormPrefs prefs = co_await repo->load();           // both keys in one read
//   co_await repo->recordCreate(lastUsed, made);            // last used, then the template list
//
// load() drops the named audience of templates made in another workspace than the active one. recordCreate
// writes the last-used value first, then reads, pushes and writes the templates; a failure part way leaves
// the new last-used value beside the old templates, and passes to the caller (who swallows it). UI thread
// only; the table work runs on the database's worker.
#pragma once

#include "app/features/calendar/domain/event_form_prefs.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

class EventFormPrefsRepository {
 public:
  // The session's active workspace id, asked at each call; none while there is none.
  using ActiveWorkspace = std::function<std::optional<qint64>()>;

  EventFormPrefsRepository(std::shared_ptr<KvDao> kv, ActiveWorkspace activeWorkspace);

  QCoro::Task<EventFormPrefs> load();
  // `made` is stamped with the active workspace before it is stored.
  QCoro::Task<> recordCreate(EventLastUsed lastUsed, EventFormTemplate made);

 private:
  std::shared_ptr<KvDao> kv_;
  ActiveWorkspace activeWorkspace_;
};

// Over the client's key-value table. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<EventFormPrefsRepository>> eventFormPrefsRepositoryProvider;

}  // namespace halvoren
