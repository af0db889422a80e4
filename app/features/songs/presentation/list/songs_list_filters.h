// The filters of the songs list: two kept in memory for the container's life (the selected themes and the
// chords-only switch) and the two stored choices of songs_list_choices.h (scope and language) with their
// writers. The list view (songs_list_view.h) combines them with the church's catalogue settings.
//
//   scope_.read(songsThemesFilterProvider.notifier())->toggle(u"Advent"_s);
//   co_await container.read(songsScopeChoiceWriterProvider)->set(SongsScope::active);
//   co_await container.read(songsLanguageChoiceWriterProvider)->set(std::nullopt);  // stores "all"
//
// The sign-out clean-up re-creates the in-memory filters (registerSongsListResetSteps); the stored choices go
// with the key-value table. UI thread only.
#pragma once

#include "app/features/songs/data/songs_list_choices.h"
#include "app/features/songs/domain/songs_scope.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

class SessionResetRegistry;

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

extern const foundation::NotifierProvider<SongsThemesFilter> songsThemesFilterProvider;
extern const foundation::NotifierProvider<SongsWithChordsFilter> songsWithChordsFilterProvider;

// The sign-out clean-up of the list's in-memory state: both filters made anew.
void registerSongsListResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
