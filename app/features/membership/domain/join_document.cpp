#include "app/features/membership/domain/join_document.h"

#include <algorithm>

namespace halvoren {

JoinDocument joinDocumentFromPublic(const api::JoinDocumentResponse& d) {
  return JoinDocument{d.kind, d.title, d.required_, d.textVersion, d.textHash, d.renderPath, false};
}

JoinDocument joinDocumentFromPreview(const api::WorkspaceJoinPreviewDocument& d) {
  return JoinDocument{d.kind, d.title, d.required_, d.textVersion, d.textHash, d.renderPath, d.alreadySigned};
}

ConsentChoice consentChoiceOf(const JoinDocument& document) {
  return ConsentChoice{document.kind, document.textVersion, document.textHash};
}

bool joinDocumentAccepted(const JoinDocument& document, const QSet<QString>& tickedKinds) {
  return document.alreadySigned || tickedKinds.contains(document.kind);
}

bool allRequiredJoinDocumentsAccepted(const QList<JoinDocument>& documents,
                                      const QSet<QString>& tickedKinds) {
  return std::all_of(documents.begin(), documents.end(), [&](const JoinDocument& d) {
    return !d.required || joinDocumentAccepted(d, tickedKinds);
  });
}

QList<ConsentChoice> acceptedConsentChoices(const QList<JoinDocument>& documents,
                                            const QSet<QString>& tickedKinds) {
  QList<ConsentChoice> choices;
  for (const JoinDocument& d : documents) {
    if (joinDocumentAccepted(d, tickedKinds)) choices.append(consentChoiceOf(d));
  }
  return choices;
}

QList<api::JoinWorkspaceConsentItem> consentItemsOf(const QList<ConsentChoice>& choices) {
  QList<api::JoinWorkspaceConsentItem> items;
  items.reserve(choices.size());
  for (const ConsentChoice& c : choices) {
    api::JoinWorkspaceConsentItem item;
    item.kind = c.kind;
    item.consentVersion = c.version;
    item.consentHash = c.hash;
    items.append(std::move(item));
  }
  return items;
}

}  // namespace halvoren
