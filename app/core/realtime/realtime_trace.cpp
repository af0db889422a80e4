#include "app/core/realtime/realtime_trace.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

namespace {

const QString kCategory = QStringLiteral("REALTIME");
constexpr int kMaxChannel = 128;
constexpr int kMaxReason = 64;
constexpr int kMaxReasonWords = 8;

bool isSafeReasonChar(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) return true;
  switch (u) {
    case u' ':
    case u'.':
    case u'_':
    case u':':
    case u'/':
    case u'#':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'-':
      return true;
    default:
      return false;
  }
}

}  // namespace

QString sanitizeChannel(const QString& channel) {
  QString out = channel;
  for (QChar& c : out) {
    if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('?');
  }
  if (out.size() > kMaxChannel) out = out.left(kMaxChannel) + QStringLiteral("...");
  return out;
}

QString safeReason(const QString& reason) {
  const QString trimmed = reason.trimmed();
  static const QRegularExpression whitespace(QStringLiteral("\\s+"));
  const auto words = trimmed.split(whitespace, Qt::SkipEmptyParts);
  const bool safe = trimmed.size() <= kMaxReason && words.size() <= kMaxReasonWords &&
                    std::all_of(trimmed.begin(), trimmed.end(), isSafeReasonChar);
  if (safe) return trimmed;
  return QStringLiteral("<redacted:%1ch>").arg(trimmed.size());
}

RealtimeTrace::RealtimeTrace(std::shared_ptr<BreadcrumbBuffer> breadcrumbs)
    : breadcrumbs_(std::move(breadcrumbs)) {}

QString RealtimeTrace::line(const QString& event, const std::optional<QString>& channel,
                            std::optional<int> code, const std::optional<QString>& reason) {
  QString text = event;
  if (channel) text += QLatin1Char(' ') + sanitizeChannel(*channel);
  if (code) text += QStringLiteral(" code=") + QString::number(*code);
  if (reason && !reason->trimmed().isEmpty()) text += QStringLiteral(" reason=") + safeReason(*reason);
  return text;
}

void RealtimeTrace::connection(const QString& event, std::optional<int> code,
                               const std::optional<QString>& reason) {
  if (breadcrumbs_) breadcrumbs_->add(kCategory, line(event, std::nullopt, code, reason));
}

void RealtimeTrace::channel(const QString& event, const QString& channel, std::optional<int> code,
                            const std::optional<QString>& reason) {
  if (breadcrumbs_) breadcrumbs_->add(kCategory, line(event, channel, code, reason));
}

}  // namespace halvoren
