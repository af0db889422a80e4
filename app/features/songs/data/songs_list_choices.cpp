#include "app/features/songs/data/songs_list_choices.h"

#include "app/core/appearance/kv_string_writer.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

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

}  // namespace halvoren
