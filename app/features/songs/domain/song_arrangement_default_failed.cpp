#include "app/features/songs/domain/song_arrangement_default_failed.h"

#include "app/core/errors/error_description.h"

namespace halvoren {

SongArrangementDefaultFailed::SongArrangementDefaultFailed(SongArrangement arrangement,
                                                           std::exception_ptr cause)
    : Error(QStringLiteral("SongArrangementDefaultFailed(%1, %2)")
                .arg(arrangement.id)
                .arg(describeError(cause))),
      arrangement_(std::move(arrangement)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
