#include "app/features/questions/presentation/my_questions/question_media.h"

#include "app/core/config/config_providers.h"
#include "app/core/utils/storage_file_extension.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString QuestionMediaProxy::url(qint64 mediaUploadId, const QString& variant) const {
  QString base = base_;
  while (base.endsWith(u'/')) base.chop(1);
  return base + u"/api/v1/media/question/"_s + QString::number(mediaUploadId) + u'/' + variant;
}

const foundation::Provider<QuestionMediaProxy> questionMediaProxyProvider =
    foundation::Provider<QuestionMediaProxy>::autoDispose(
        u"questionMediaProxyProvider"_s, [](foundation::Ref& ref) {
          return QuestionMediaProxy(ref.watch(appEnvironmentProvider).apiBaseUrl());
        });

QString questionAttachmentFileName(const QuestionAttachment& attachment) {
  QString name = u"file-"_s + QString::number(attachment.mediaUploadId);
  if (attachment.contentType) {
    const QString ext = storageFileExtension(*attachment.contentType);
    if (!ext.isEmpty()) name += u'.' + ext;
  }
  return name;
}

QString questionTimestampLabel(const QWidget* context, const foundation::DateTime& time) {
  const QString locale = textsLocaleName(context);
  const QDateTime wall = time.toLocal().toQDateTime();
  return SkeletonDateFormat(u"MMMd"_s, locale).format(wall.date()) + u", "_s +
         SkeletonDateFormat(u"Hm"_s, locale).format(wall);
}

const foundation::Provider<QuestionMediaOpener> questionMediaOpenerProvider =
    foundation::Provider<QuestionMediaOpener>::keepAlive(
        u"questionMediaOpenerProvider"_s, [](foundation::Ref&) { return QuestionMediaOpener{}; });

}  // namespace halvoren
