#include "app/core/deeplink/deferred_link_source.h"

#include "app/core/deeplink/halvoren_link.h"

#include <QtCore/QStringDecoder>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Percent-decodes `text`; none when an escape is malformed or the bytes are not UTF-8.
std::optional<QString> strictPercentDecode(const QString& text) {
  const QByteArray encoded = text.toUtf8();
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') continue;
    if (i + 2 >= encoded.size() || !isHexDigit(encoded[i + 1]) || !isHexDigit(encoded[i + 2]))
      return std::nullopt;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(QByteArray::fromPercentEncoding(encoded));
  if (utf8.hasError()) return std::nullopt;
  return decoded;
}

QCoro::Task<bool> markerPresent(std::shared_ptr<foundation::SecureStorage> storage) {
  co_return (co_await storage->read(deferredLinkHandledKey())).has_value();
}

QCoro::Task<> writeMarker(std::shared_ptr<foundation::SecureStorage> storage) {
  co_await storage->write(deferredLinkHandledKey(), u"1"_s);
}

QCoro::Task<std::optional<QString>> noDeferredLink() { co_return std::nullopt; }

}  // namespace

QString deferredLinkHandledKey() { return u"deeplink.deferred_handled"_s; }

DeferredLinkSource::DeferredLinkSource(FetchRaw fetchRaw, ReadMarker isHandled, WriteMarker markHandled)
    : fetchRaw_(std::move(fetchRaw)),
      isHandled_(std::move(isHandled)),
      markHandled_(std::move(markHandled)) {}

std::optional<HalvorenDeepLink> DeferredLinkSource::parseRaw(const QString& raw) {
  QString text = raw.trimmed();
  if (text.startsWith(u"https%3A"_s, Qt::CaseInsensitive) ||
      text.startsWith(u"http%3A"_s, Qt::CaseInsensitive)) {
    if (auto decoded = strictPercentDecode(text)) text = *decoded;
  }
  return parseHalvorenDeepLink(text);
}

QCoro::Task<std::optional<HalvorenDeepLink>> DeferredLinkSource::consume() {
  // Copies: the operations must outlive this call even if the source goes meanwhile.
  const FetchRaw fetchRaw = fetchRaw_;
  const WriteMarker markHandled = markHandled_;
  if (co_await isHandled_()) co_return std::nullopt;
  co_await markHandled();
  std::optional<QString> raw;
  try {
    raw = co_await fetchRaw();
  } catch (const Error&) {
    co_return std::nullopt;
  }
  if (!raw) co_return std::nullopt;
  co_return parseRaw(*raw);
}

std::shared_ptr<DeferredLinkSource> deferredLinkSourceOn(std::shared_ptr<foundation::SecureStorage> storage) {
  return std::make_shared<DeferredLinkSource>([] { return noDeferredLink(); },
                                              [storage] { return markerPresent(storage); },
                                              [storage] { return writeMarker(storage); });
}

const foundation::Provider<std::shared_ptr<DeferredLinkSource>> deferredLinkSourceProvider =
    foundation::Provider<std::shared_ptr<DeferredLinkSource>>::keepAlive(
        QStringLiteral("deferredLinkSourceProvider"),
        [](foundation::Ref& ref) { return deferredLinkSourceOn(ref.watch(secureStorageProvider)); });

}  // namespace halvoren
