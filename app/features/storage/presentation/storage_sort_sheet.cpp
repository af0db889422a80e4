#include "app/features/storage/presentation/storage_sort_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/storage_files_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSortCheckSize = 20;

class StorageSortCheck : public QWidget {
 public:
  explicit StorageSortCheck(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(28, 28); }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kSortCheckSize) / 2, (height() - kSortCheckSize) / 2, kSortCheckSize,
                     kSortCheckSize);
    paintIcon(p, box, Icons::check, kSortCheckSize, colors(this).accent, IconStyle::bold);
  }
};

// What the sheet closes with: a type of its own, so that no other sheet's value is taken for it.
struct StorageSortAnswer {
  StorageFilesSort sort = StorageFilesSort::sizeDesc;
};

}  // namespace

HalvorenFormCard* storageSortCard(StorageFilesSort current, std::function<void(StorageFilesSort)> onPick,
                                  QWidget* parent) {
  const StorageFilesStrings s = StorageFilesStrings::of(parent);
  const std::pair<StorageFilesSort, QString> options[] = {
      {StorageFilesSort::sizeDesc, s.storageFilesSortLargestFirst()},
      {StorageFilesSort::dateDesc, s.storageFilesSortNewestFirst()},
  };
  QList<QWidget*> rows;
  for (const auto& [sort, label] : options) {
    auto* row = new HalvorenFormRow(label, nullptr);
    row->setObjectName(u"storage-sort-"_s + storageFilesSortName(sort));
    if (sort == current) {
      auto* check = new StorageSortCheck;
      check->setObjectName(u"storage-sort-check"_s);
      row->setValueWidget(check);
    }
    row->setOnTap([onPick, sort = sort] {
      if (onPick) onPick(sort);
    });
    rows << row;
  }
  auto* card = new HalvorenFormCard(rows, parent);
  card->setOnSheet(true);
  return card;
}

QCoro::Task<std::optional<StorageFilesSort>> showStorageSortSheet(QPointer<QWidget> context,
                                                                  StorageFilesSort current) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [current](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    QPointer<QWidget> inside(body);
    layout->addWidget(storageSortCard(
        current,
        [inside](StorageFilesSort sort) {
          if (inside) closeHalvorenSheet(inside.data(), StorageSortAnswer{sort});
        },
        body));
    return body;
  };
  const QString title = StorageFilesStrings::of(context).storageFilesSort();
  const std::optional<StorageSortAnswer> answer =
      co_await showHalvorenSheet<StorageSortAnswer>(context, content, title);
  if (!answer) co_return std::nullopt;
  co_return answer->sort;
}

}  // namespace halvoren
