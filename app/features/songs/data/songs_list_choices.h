// The two choices of the songs list kept in the key-value table, scope ("songs:filter:scope": "active" or
// "all") and language ("songs:filter:language": a code, or "all" for every language), with their writers.
//
//   scope_.watch(songsScopeChoiceProvider, [this](const auto& choice) { apply(choice); });
//   co_await container.read(songsScopeChoiceWriterProvider)->set(SongsScope::active);
//   co_await container.read(songsLanguageChoiceWriterProvider)->set(std::nullopt);  // stores "all"
//
// The writers return once the table has the change; the choice providers then emit the new value (none when
// the row is absent). The choices go with the key-value table at sign-out. UI thread only.
#pragma once

#include "app/features/songs/domain/songs_scope.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvStringWriter;

inline constexpr char16_t kSongsScopeChoiceKey[] = u"songs:filter:scope";
inline constexpr char16_t kSongsLanguageChoiceKey[] = u"songs:filter:language";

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

extern const foundation::StreamProvider<std::optional<QString>> songsScopeChoiceProvider;
extern const foundation::StreamProvider<std::optional<QString>> songsLanguageChoiceProvider;
extern const foundation::Provider<std::shared_ptr<SongsScopeChoiceWriter>> songsScopeChoiceWriterProvider;
extern const foundation::Provider<std::shared_ptr<SongsLanguageChoiceWriter>>
    songsLanguageChoiceWriterProvider;

}  // namespace halvoren
