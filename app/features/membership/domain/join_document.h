// JoinDocument: one legal document a person accepts before joining a workspace (the consent to the processing
// of personal data, the church's rules, ...), and ConsentChoice, one accepted document as a screen hands it
// back. The rules every join screen shares live here too: a document counts as accepted when it was signed
// before or the user ticked it; the user may go on once every required one counts; what is sent is one choice
// per accepted document in list order.
//
//   if (allRequiredJoinDocumentsAccepted(documents, ticked_))
//     co_await repo->accept(token, acceptedConsentChoices(documents, ticked_));
//
// Plain values and pure functions; any thread.
#pragma once

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

struct JoinDocument {
  QString kind;  // unique within one workspace's list
  QString title;
  bool required = false;
  QString textVersion;
  QString textHash;
  QString renderPath;
  bool alreadySigned = false;  // always false in the public list
  bool operator==(const JoinDocument&) const = default;
};

struct ConsentChoice {
  QString kind;
  QString version;
  QString hash;
  bool operator==(const ConsentChoice&) const = default;
};

JoinDocument joinDocumentFromPublic(const api::JoinDocumentResponse& document);
JoinDocument joinDocumentFromPreview(const api::WorkspaceJoinPreviewDocument& document);

ConsentChoice consentChoiceOf(const JoinDocument& document);

bool joinDocumentAccepted(const JoinDocument& document, const QSet<QString>& tickedKinds);
bool allRequiredJoinDocumentsAccepted(const QList<JoinDocument>& documents, const QSet<QString>& tickedKinds);
QList<ConsentChoice> acceptedConsentChoices(const QList<JoinDocument>& documents,
                                            const QSet<QString>& tickedKinds);

// The request's consent items, one per choice in the given order.
QList<api::JoinWorkspaceConsentItem> consentItemsOf(const QList<ConsentChoice>& choices);

}  // namespace halvoren
