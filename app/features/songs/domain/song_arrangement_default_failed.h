// SongArrangementDefaultFailed: an edited arrangement was saved, but making it the church's default failed,
// so the church still sees the previous lyrics. Carries the saved arrangement, so the next save can patch it
// instead of forking again.
//
//   try { co_await online->saveArrangementEdit(draft, slug, target); }
//   catch (const SongArrangementDefaultFailed& e) { co_await forks->remember(slug, e.arrangement().id); }
//
// Immutable; any thread.
#pragma once

#include "app/features/songs/domain/song_arrangement.h"

#include "foundation/async/error.h"

#include <exception>

namespace halvoren {

class SongArrangementDefaultFailed final : public Error {
 public:
  SongArrangementDefaultFailed(SongArrangement arrangement, std::exception_ptr cause);

  const SongArrangement& arrangement() const { return arrangement_; }
  std::exception_ptr cause() const { return cause_; }
  // "SongArrangementDefaultFailed(<id>, <the cause's text form>)".
  QString toString() const { return message(); }

 private:
  SongArrangement arrangement_;
  std::exception_ptr cause_;
};

}  // namespace halvoren
