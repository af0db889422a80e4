#include "tests/support/backend/events_materials_routes.h"

#include <QtCore/QStringList>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

QByteArray eventsMaterialPdf(const QString& title) {
  QByteArray text = title.toLatin1();
  text.replace('(', ' ').replace(')', ' ').replace('\\', ' ');
  const QByteArray content = "BT /F1 24 Tf 72 720 Td (" + text + ") Tj ET";
  QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

std::optional<BackendReply> EventsMaterialsRoutes::route(const BackendCall& call) {
  const auto a = call.match("GET", "media/event/*/*");
  if (!a) return std::nullopt;
  const QStringList parts = a->text(0).split(u':');
  const QString variant = a->text(1);
  bool eventOk = false, sessionOk = false;
  const qint64 eventId = parts.value(0).toLongLong(&eventOk);
  const qint64 sessionId = parts.value(1).toLongLong(&sessionOk);
  if (parts.size() != 3 || !eventOk || !sessionOk ||
      (variant != u"original"_s && !variant.startsWith(u"thumb-"_s)))
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
  // File requests carry the member's token but no workspace: the member must belong to the event's.
  const auto found = store_.events.find(eventId);
  const BackendEvent* event = found != store_.events.end() ? &found->second : nullptr;
  bool member = false;
  for (const BackendMembership& m : state_.memberships) {
    if (event && m.userId == call.userId() && m.workspaceId == event->workspaceId) member = true;
  }
  if (event && !member) return state_.fail(403, u"MEDIA.ACCESS_DENIED"_s, u"Not allowed to see this file"_s);
  const BackendEventSession* session = event ? store_.session(*event, sessionId) : nullptr;
  if (!session) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
  const std::string key = "events/" + std::to_string(eventId) + "/" + std::to_string(sessionId) + "/" +
                          parts.value(2).toStdString();
  for (const Json& material : session->materials) {
    if (material.value("mediaKey", std::string()) != key) continue;
    return BackendState::raw("application/pdf", eventsMaterialPdf(session->title));
  }
  return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
}

}  // namespace halvoren::testing
