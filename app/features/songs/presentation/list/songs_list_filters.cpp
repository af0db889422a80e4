#include "app/features/songs/presentation/list/songs_list_filters.h"

#include "app/core/appearance/kv_string_writer.h"
#include "app/core/session/session_reset_registry.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(SongsScope scope) {
  return scope == SongsScope::active ? u"SongsScope.active"_s : u"SongsScope.all"_s;
}

void SongsThemesFilter::toggle(const QString& theme) {
  QSet<QString> next = state();
  if (next.contains(theme)) {
    next.remove(theme);
  } else {
    next.insert(theme);
  }
  setState(std::move(next));
}

QCoro::Task<> SongsScopeChoiceWriter::set(SongsScope scope) {
  co_await kv_->setString(QString::fromUtf16(kSongsScopeChoiceKey),
                          scope == SongsScope::active ? u"active"_s : u"all"_s);
}

QCoro::Task<> SongsScopeChoiceWriter::clear() {
  co_await kv_->remove(QString::fromUtf16(kSongsScopeChoiceKey));
}

QCoro::Task<> SongsLanguageChoiceWriter::set(std::optional<QString> code) {
  co_await kv_->setString(QString::fromUtf16(kSongsLanguageChoiceKey), code.value_or(u"all"_s));
}

QCoro::Task<> SongsLanguageChoiceWriter::clear() {
  co_await kv_->remove(QString::fromUtf16(kSongsLanguageChoiceKey));
}

const foundation::NotifierProvider<SongsThemesFilter> songsThemesFilterProvider =
    foundation::NotifierProvider<SongsThemesFilter>::keepAlive(u"songsThemesFilterProvider"_s);

const foundation::NotifierProvider<SongsWithChordsFilter> songsWithChordsFilterProvider =
    foundation::NotifierProvider<SongsWithChordsFilter>::keepAlive(u"songsWithChordsFilterProvider"_s);

const foundation::StreamProvider<std::optional<QString>> songsScopeChoiceProvider =
    foundation::StreamProvider<std::optional<QString>>::keepAlive(
        u"songsScopeChoiceProvider"_s, [](foundation::Ref& ref) {
          return ref.watch(kvDaoProvider)->watchString(QString::fromUtf16(kSongsScopeChoiceKey));
        });

const foundation::StreamProvider<std::optional<QString>> songsLanguageChoiceProvider =
    foundation::StreamProvider<std::optional<QString>>::keepAlive(
        u"songsLanguageChoiceProvider"_s, [](foundation::Ref& ref) {
          return ref.watch(kvDaoProvider)->watchString(QString::fromUtf16(kSongsLanguageChoiceKey));
        });

const foundation::Provider<std::shared_ptr<SongsScopeChoiceWriter>> songsScopeChoiceWriterProvider =
    foundation::Provider<std::shared_ptr<SongsScopeChoiceWriter>>::keepAlive(
        u"songsScopeChoiceWriterProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<SongsScopeChoiceWriter>(ref.watch(kvDaoProvider));
        });

const foundation::Provider<std::shared_ptr<SongsLanguageChoiceWriter>> songsLanguageChoiceWriterProvider =
    foundation::Provider<std::shared_ptr<SongsLanguageChoiceWriter>>::keepAlive(
        u"songsLanguageChoiceWriterProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<SongsLanguageChoiceWriter>(ref.watch(kvDaoProvider));
        });

void registerSongsListResetSteps(SessionResetRegistry& registry) {
  registry.addSync(SessionResetStep::songCatalogueState, u"songs list filters"_s,
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(songsThemesFilterProvider);
                     c.invalidate(songsWithChordsFilterProvider);
                   });
}

}  // namespace halvoren
