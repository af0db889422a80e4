// When the idea form may be sent: lengths after trimming, in UTF-16 code units, and attachments that are
// still uploading or have failed.
#include "app/features/ideas/domain/submit_idea_state.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace submit_idea_state_test {

using namespace Qt::StringLiterals;

IdeaAttachmentDraft attachment(IdeaAttachmentStatus status) {
  return IdeaAttachmentDraft{.localId = u"a"_s, .status = status};
}

struct Case {
  const char* name;
  QString title;
  QString description;
  QList<IdeaAttachmentDraft> attachments;
  bool submitting;
  bool canSubmit;
};

TEST(SubmitIdeaStateTest, CanSubmitOnlyWithValidTextsFinishedUploadsAndNoSendUnderWay) {
  const QString ok = u"Dark mode"_s;
  const QString text = u"Please add it"_s;
  const std::vector<Case> cases = {
      {"valid", ok, text, {}, false, true},
      {"two letters and blanks", u"ab   "_s, text, {}, false, false},
      {"three letters in blanks", u"  abc  "_s, text, {}, false, true},
      {"120 characters", QString(120, u'x'), text, {}, false, true},
      {"121 characters after trimming", u" "_s + QString(121, u'x') + u" "_s, text, {}, false, false},
      {"description of blanks", ok, u"    "_s, {}, false, false},
      {"description of 4000", ok, QString(4000, u'd'), {}, false, true},
      {"description of 4001", ok, QString(4001, u'd'), {}, false, false},
      // Two UTF-16 units each: 2 emoji are 4 units, enough for a title of three.
      {"emoji count as code units", u"😀😀"_s, text, {}, false, true},
      {"an upload under way", ok, text, {attachment(IdeaAttachmentStatus::uploading)}, false, false},
      {"a failed upload", ok, text, {attachment(IdeaAttachmentStatus::failed)}, false, false},
      {"a finished upload", ok, text, {attachment(IdeaAttachmentStatus::done)}, false, true},
      {"while sending", ok, text, {}, true, false},
  };
  for (const Case& c : cases) {
    SubmitIdeaState s;
    s.title = c.title;
    s.description = c.description;
    s.attachments = c.attachments;
    s.isSubmitting = c.submitting;
    EXPECT_EQ(s.canSubmit(), c.canSubmit) << c.name;
  }
}

TEST(SubmitIdeaStateTest, RoomForAttachmentsEndsAtFive) {
  SubmitIdeaState s;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(s.canAddAttachment()) << i;
    s.attachments.append(attachment(IdeaAttachmentStatus::done));
  }
  EXPECT_FALSE(s.canAddAttachment());
}

TEST(SubmitIdeaStateTest, AttachmentsCompareByIdStatusProgressAndUploadId) {
  IdeaAttachmentDraft a{.localId = u"x"_s, .isVideo = false, .localPath = u"/a.png"_s};
  IdeaAttachmentDraft b = a;
  b.localPath = u"/elsewhere.png"_s;
  EXPECT_EQ(a, b);
  b.progress = 0.5;
  EXPECT_NE(a, b);
}

TEST(SubmitIdeaStateTest, TextFormNamesEveryField) {
  SubmitIdeaState s;
  s.title = u"T"_s;
  s.titleError = u"short"_s;
  EXPECT_EQ(s.toString(),
            u"SubmitIdeaState(type: IDEA, title: T, description: , attachments: [], isSubmitting: false, "
            u"titleError: short, inlineError: null)"_s);
}

}  // namespace submit_idea_state_test
}  // namespace halvoren
