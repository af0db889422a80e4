// The filters of the songs list: two kept in memory for the container's life (the selected themes and the
// chords-only switch) and two stored choices in the key-value table (scope "songs:filter:scope" and language
// "songs:filter:language") with their writers. The list view (songs_list_view.h) combines them with the
// church's catalogue settings.
//
//   scope_.read(songsThemesFilterProvider.notifier())->toggle(u"Advent"_s);
//   co_await container.read(songsScopeChoiceWriterProvider)->set(SongsScope::active);
//   co_await container.read(songsLanguageChoiceWriterProvider)->set(std::nullopt);  // stores "all"
//
// The writers return once the table has the change; the stored-choice providers then emit the new value.
// The sign-out clean-up re-creates the in-memory filters (registerSongsListResetSteps); the stored choices go
// with the key-value table. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvStringWriter;
class SessionResetRegistry;

// `active` keeps only the songs the church marked active.
enum class SongsScope { all, active };
// "SongsScope.all", "SongsScope.active".
QString toString(SongsScope scope);

inline constexpr char16_t kSongsScopeChoiceKey[] = u"songs:filter:scope";
inline constexpr char16_t kSongsLanguageChoiceKey[] = u"songs:filter:language";

class SongsThemesFilter : public foundation::StateNotifier<QSet<QString>> {
 public:
  SongsThemesFilter() : StateNotifier(QSet<QString>()) {}
  // Removes the theme when selected, adds it otherwise.
  void toggle(const QString& theme);
  void clear() { setState(QSet<QString>()); }
};

class SongsWithChordsFilter : public foundation::StateNotifier<bool> {
 public:
  SongsWithChordsFilter() : StateNotifier(false) {}
  void toggle() { setState(!state()); }
  void clear() { setState(false); }
};

class SongsScopeChoiceWriter {
 public:
  explicit SongsScopeChoiceWriter(std::shared_ptr<KvStringWriter> kv) : kv_(std::move(kv)) {}
  // Stores "active" or "all".
  QCoro::Task<> set(SongsScope scope);
  QCoro::Task<> clear();

 private:
  std::shared_ptr<KvStringWriter> kv_;
};

class SongsLanguageChoiceWriter {
 public:
  explicit SongsLanguageChoiceWriter(std::shared_ptr<KvStringWriter> kv) : kv_(std::move(kv)) {}
  // Stores the code, or "all" (every language) for none.
  QCoro::Task<> set(std::optional<QString> code);
  QCoro::Task<> clear();

 private:
  std::shared_ptr<KvStringWriter> kv_;
};

extern const foundation::NotifierProvider<SongsThemesFilter> songsThemesFilterProvider;
extern const foundation::NotifierProvider<SongsWithChordsFilter> songsWithChordsFilterProvider;
extern const foundation::StreamProvider<std::optional<QString>> songsScopeChoiceProvider;
extern const foundation::StreamProvider<std::optional<QString>> songsLanguageChoiceProvider;
extern const foundation::Provider<std::shared_ptr<SongsScopeChoiceWriter>> songsScopeChoiceWriterProvider;
extern const foundation::Provider<std::shared_ptr<SongsLanguageChoiceWriter>>
    songsLanguageChoiceWriterProvider;

// The sign-out clean-up of the list's in-memory state: both filters made anew.
void registerSongsListResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
