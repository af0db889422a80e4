#include "tests/support/backend/songs_audio_routes.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvoren::testing {

using namespace Qt::StringLiterals;

namespace {

constexpr int kToneSampleRate = 8000;
constexpr qint64 kToneMaxMs = 30000;

void appendLe32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void appendLe16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

}  // namespace

QByteArray SongsAudioRoutes::toneWav(qint64 durationMs, double frequency) {
  const qint64 ms = std::clamp<qint64>(durationMs, 100, kToneMaxMs);
  const quint32 samples = static_cast<quint32>(ms * kToneSampleRate / 1000);
  QByteArray out;
  out.reserve(static_cast<qsizetype>(44 + samples));
  out.append("RIFF", 4);
  appendLe32(out, 36 + samples);
  out.append("WAVE", 4);
  out.append("fmt ", 4);
  appendLe32(out, 16);
  appendLe16(out, 1);  // PCM
  appendLe16(out, 1);  // mono
  appendLe32(out, kToneSampleRate);
  appendLe32(out, kToneSampleRate);  // bytes per second at one byte a sample
  appendLe16(out, 1);
  appendLe16(out, 8);
  out.append("data", 4);
  appendLe32(out, samples);
  for (quint32 i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kToneSampleRate;
    const double v = std::sin(2 * std::numbers::pi * frequency * t) * 0.4;
    out.append(static_cast<char>(static_cast<quint8>(std::lround(128 + 127 * v))));
  }
  return out;
}

std::optional<BackendReply> SongsAudioRoutes::route(const BackendCall& call) {
  // The demo's media keys read "songs/<n>/<file>".
  const auto a = call.match("GET", "media/song/*/#/*/original");
  if (!a) return std::nullopt;
  const QString key = a->text(0) + u'/' + QString::number(a->id(1)) + u'/' + a->text(2);
  if (call.workspaceId() != 0) {
    for (const BackendSong& song : store_.catalogOf(call.workspaceId())) {
      for (const BackendSongAudio& audio : song.audio) {
        if (audio.mediaKey != key) continue;
        // One tone per recording, so two recordings do not sound alike.
        const double frequency = 330.0 + static_cast<double>(audio.id % 7) * 55.0;
        return BackendState::raw(audio.contentType.toUtf8(),
                                 toneWav(audio.durationMs.value_or(8000), frequency));
      }
    }
  }
  return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
}

}  // namespace halvoren::testing
