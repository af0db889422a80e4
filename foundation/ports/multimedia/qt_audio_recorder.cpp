#include "foundation/ports/multimedia/qt_audio_recorder.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/with_timeout.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QAudioSource>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>
#include <QtMultimedia/QMediaRecorder>

#include <cmath>

namespace halvoren::foundation {

namespace {

constexpr double kSilenceDb = -160.0;

}  // namespace

QtAudioRecorder::QtAudioRecorder(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), levelDb_(kSilenceDb) {}

QtAudioRecorder::~QtAudioRecorder() { teardown(); }

QCoro::Task<bool> QtAudioRecorder::hasPermission() { co_return !QMediaDevices::defaultAudioInput().isNull(); }

QCoro::Task<> QtAudioRecorder::start(QString path) {
  if (recorder_) throw AudioRecordingFailed(QStringLiteral("a recording is already under way"));
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) throw AudioRecordingFailed(QStringLiteral("no microphone is connected"));
  auto alive = lifetime_.token();
  std::shared_ptr<Clock> clock = clock_;

  session_ = std::make_unique<QMediaCaptureSession>();
  input_ = std::make_unique<QAudioInput>(device);
  recorder_ = std::make_unique<QMediaRecorder>();
  session_->setAudioInput(input_.get());
  session_->setRecorder(recorder_.get());
  QMediaFormat format(QMediaFormat::Mpeg4Audio);
  format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
  recorder_->setMediaFormat(format);
  recorder_->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
  recorder_->setAudioBitRate(128000);
  recorder_->setAudioSampleRate(44100);
  recorder_->setAudioChannelCount(2);
  recorder_->setOutputLocation(QUrl::fromLocalFile(path));
  path_ = path;

  Completer<> started;
  started_ = started;
  QObject::connect(recorder_.get(), &QMediaRecorder::recorderStateChanged, recorder_.get(),
                   [this](QMediaRecorder::RecorderState state) {
                     if (state == QMediaRecorder::RecordingState && started_) started_->tryComplete();
                     if (state == QMediaRecorder::StoppedState && stopped_) stopped_->tryComplete();
                   });
  QObject::connect(recorder_.get(), &QMediaRecorder::errorOccurred, recorder_.get(),
                   [this](QMediaRecorder::Error, const QString& text) {
                     debugPrint(QStringLiteral("[AudioRecorder] ") + text);
                     if (started_) {
                       started_->tryCompleteError(std::make_exception_ptr(AudioRecordingFailed(text)));
                     }
                     if (stopped_) stopped_->tryComplete();
                   });
  recorder_->record();

  std::exception_ptr failure;
  try {
    co_await withTimeout(*clock, started.future().toTask(), kStartTimeout);
  } catch (const TimeoutError&) {
    failure = std::make_exception_ptr(
        AudioRecordingFailed(QStringLiteral("the microphone did not start recording in time")));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  started_.reset();
  if (failure) {
    // Never leave the microphone open, nor a partial file behind.
    co_await finish();
    if (!alive) co_return;
    QFile::remove(path);
    std::rethrow_exception(failure);
  }
  startMeter();
}

QCoro::Task<std::optional<QString>> QtAudioRecorder::stop() {
  if (!recorder_) co_return std::nullopt;
  auto alive = lifetime_.token();
  std::optional<QString> written = co_await finish();
  if (!alive) co_return std::nullopt;
  co_return written;
}

QCoro::Task<> QtAudioRecorder::cancel() {
  if (!recorder_) co_return;
  auto alive = lifetime_.token();
  const QString path = path_;
  co_await finish();
  if (!alive) co_return;
  QFile::remove(path);
}

QCoro::Task<double> QtAudioRecorder::currentAmplitude() {
  readMeter();
  co_return levelDb_;
}

void QtAudioRecorder::dispose() { teardown(); }

void QtAudioRecorder::startMeter() {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) return;
  meter_ = std::make_unique<QAudioSource>(device, device.preferredFormat());
  meterInput_ = meter_->start();
  if (!meterInput_) {
    // The level stays at silence; the recording itself goes on.
    debugPrint(QStringLiteral("[AudioRecorder] the level meter could not open the microphone"));
    meter_.reset();
    return;
  }
  QObject::connect(meterInput_, &QIODevice::readyRead, meter_.get(), [this] { readMeter(); });
}

void QtAudioRecorder::readMeter() {
  if (!meter_ || !meterInput_) return;
  const QByteArray data = meterInput_->readAll();
  const QAudioFormat format = meter_->format();
  const int frameBytes = format.bytesPerFrame();
  const int sampleBytes = format.bytesPerSample();
  if (data.isEmpty() || frameBytes <= 0 || sampleBytes <= 0) return;
  float peak = 0.0F;
  for (qsizetype at = 0; at + sampleBytes <= data.size(); at += sampleBytes) {
    peak = std::max(peak, std::abs(format.normalizedSampleValue(data.constData() + at)));
  }
  levelDb_ = peak > 0.0F ? std::max(kSilenceDb, 20.0 * std::log10(static_cast<double>(peak))) : kSilenceDb;
}

QCoro::Task<std::optional<QString>> QtAudioRecorder::finish() {
  if (meter_) meter_->stop();
  meter_.reset();
  meterInput_ = nullptr;
  levelDb_ = kSilenceDb;
  if (!recorder_) co_return std::nullopt;
  auto alive = lifetime_.token();
  std::shared_ptr<Clock> clock = clock_;
  if (recorder_->recorderState() != QMediaRecorder::StoppedState) {
    Completer<> stopped;
    stopped_ = stopped;
    recorder_->stop();
    try {
      co_await withTimeout(*clock, stopped.future().toTask(), kStopTimeout);
    } catch (const TimeoutError&) {
      debugPrint(QStringLiteral("[AudioRecorder] the recorder did not confirm its stop in time"));
    }
    if (!alive) co_return std::nullopt;
    stopped_.reset();
  }
  QString written = recorder_->actualLocation().toLocalFile();
  if (written.isEmpty()) written = path_;
  teardown();
  if (!QFile::exists(written)) co_return std::nullopt;
  co_return written;
}

void QtAudioRecorder::teardown() {
  if (meter_) meter_->stop();
  meter_.reset();
  meterInput_ = nullptr;
  if (recorder_) {
    QObject::disconnect(recorder_.get(), nullptr, nullptr, nullptr);
    if (recorder_->recorderState() != QMediaRecorder::StoppedState) recorder_->stop();
  }
  if (session_) {
    session_->setRecorder(nullptr);
    session_->setAudioInput(nullptr);
  }
  recorder_.reset();
  input_.reset();
  session_.reset();
  started_.reset();
  stopped_.reset();
  path_.clear();
}

}  // namespace halvoren::foundation
