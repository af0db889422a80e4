// Readers of a failed song request: the error code, the server's message and the payload values ("line" of
// an INVALID_CHORDPRO refusal, "reason") out of whatever a song operation threw.
//
//   catch (...) {
//     auto error = std::current_exception();
//     if (songApiErrorCode(error) == u"SONG.INVALID_CHORDPRO"_s) showLine(songApiErrorPayloadInt(error));
//   }
//
// A permission refusal is read from the permission exception the HTTP layer carries as the inner error;
// other HTTP failures from the reply body's `error` object. Anything else, and a failure without a reply,
// reads as none. Never throw; any thread.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

std::optional<QString> songApiErrorCode(std::exception_ptr error);
std::optional<QString> songApiErrorMessage(std::exception_ptr error);
// body.error.payload.line when it is a JSON integer (a string of digits is not).
std::optional<qint64> songApiErrorPayloadInt(std::exception_ptr error);
// body.error.payload.reason when it is a JSON string.
std::optional<QString> songApiErrorPayloadString(std::exception_ptr error);

}  // namespace halvoren
