// ChurchVitrineBody: the scrolling list of a church's page, shared by the public page and the church tab:
// an optional header given by the caller (the tab's banners), the church's avatar, name and kind, then the
// blocks of churchVitrineSections, 16 pixels apart, each inset 16 pixels from the sides but the courses,
// which lay themselves out.
//
//   auto* body = new ChurchVitrineBody(container, showcase, VitrineJoinAffordance::joinAsGuest,
//                                      QMargins(0, 16, 0, 16), nullptr, this);
//
// Keys: "church-vitrine-scroll" (the scrolling list), "showcase-header", "showcase-name", "showcase-kind", "showcase-video-card", "showcase-about",
// "showcase-visit-card", "showcase-courses", "showcase-share-row", "showcase-question-row",
// "showcase-question-topic-<id>", "showcase-donation-row", "showcase-forms-block-<group key>", "showcase-form-<id>",
// "showcase-groups-row", "showcase-join-cta" ("showcase-join-button", "showcase-pastor-link"),
// "showcase-legal", and giving's covenant section ("showcase-covenant-row") after the question rows. Rows push
// their pages on the app's router. UI thread only; the container outlives it.
#pragma once

#include "app/features/church/domain/church_showcase.h"
#include "app/features/church/presentation/page/church_vitrine_sections.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

class QScrollArea;

namespace halvoren {

class ChurchVitrineBody : public QWidget {
  Q_OBJECT

 public:
  ChurchVitrineBody(foundation::ProviderContainer& container, ChurchShowcase showcase,
                    VitrineJoinAffordance affordance, QMargins insets, QWidget* header,
                    QWidget* parent = nullptr);

  const ChurchShowcase& showcase() const { return showcase_; }
  QScrollArea* scrollArea() const { return area_; }

 private:
  QWidget* buildSection(const ChurchVitrineSection& section, QWidget* parent);
  QWidget* buildActionRow(const ChurchVitrineSection& section, QWidget* parent);
  QWidget* buildForms(const ChurchVitrineSection& section, QWidget* parent);
  QWidget* buildHeader(QWidget* parent);
  QWidget* buildAbout(QWidget* parent);
  QWidget* buildJoin(QWidget* parent);
  void push(const QString& location, std::any extra = {});

  foundation::ProviderContainer& container_;
  ChurchShowcase showcase_;
  VitrineJoinAffordance affordance_;
  QScrollArea* area_ = nullptr;
};

}  // namespace halvoren
