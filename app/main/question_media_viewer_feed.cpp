#include "app/main/question_media_viewer_feed.h"

#include "app/core/storage/media_cache/media_cache_keys.h"

#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/presentation/my_questions/question_media.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MediaViewerFeedSnapshot QuestionMediaViewerFeed::snapshotOf(const MyQuestion& question,
                                                            const QuestionMediaProxy& proxy) {
  MediaViewerFeedSnapshot snapshot;
  for (const QuestionAnswer& answer : question.answers) {
    const QList<QuestionAttachment> media = answer.mediaAttachments();
    for (int j = 0; j < media.size(); ++j) {
      const QuestionAttachment& a = media.at(j);
      const QString url = proxy.original(a.mediaUploadId);
      MediaItem item = a.kind == u"CHAT_VIDEO"_s
                           ? uploadedVideoItem(answer.id, j, a.mediaUploadId, url)
                           : MediaItem{.kind = MediaItemKind::image,
                                       .messageId = answer.id,
                                       .mediaIndex = j,
                                       .url = url,
                                       .cacheKey = mediaCacheKey(a.mediaUploadId, MediaCacheVariant::full)};
      item.sentAt = answer.createdAt;
      snapshot.items.append(std::move(item));
    }
  }
  return snapshot;
}

MediaViewerFeedSnapshot QuestionMediaViewerFeed::watch(foundation::Ref& ref) const {
  const foundation::AsyncValue<MyQuestion> question = ref.watch(myQuestionDetailProvider(questionId_));
  const QuestionMediaProxy proxy = ref.watch(questionMediaProxyProvider);
  if (!question.valueOrNull()) return {};
  return snapshotOf(*question.valueOrNull(), proxy);
}

}  // namespace halvoren
