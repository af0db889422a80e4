#include "app/main/question_media_viewer_feed.h"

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
      MediaItem item;
      item.kind = a.kind == u"CHAT_VIDEO"_s ? MediaItemKind::video : MediaItemKind::image;
      item.messageId = answer.id;
      item.mediaIndex = j;
      item.url = proxy.original(a.mediaUploadId);
      item.cacheKey = u"media:"_s + QString::number(a.mediaUploadId) + u":full"_s;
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
