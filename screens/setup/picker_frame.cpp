/*
 * Lays out a heading row, a scrolling list and a closing button on a dialog the caller owns, then
 * hands back the places to fill. The caller adds rows to the list layout and may append buttons to
 * the heading row. The widgets get Qt parents within the dialog, so the returned pointers are
 * valid only as long as it lives.
 */
#include "screens/setup/picker_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/widgets/buttons.h"

namespace boxvane::screens {
namespace {

constexpr int kListWidth = 420;

}  // namespace

PickerFrame buildPickerFrame(QDialog& dialog, const QString& title, int minListHeight) {
  dialog.setWindowTitle(title);
  auto* column = new QVBoxLayout(&dialog);
  column->setContentsMargins(20, 16, 20, 12);

  auto* titleRow = new QHBoxLayout;
  auto* heading = new QLabel(title, &dialog);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  // The stretch lets the heading take the spare width, which pushes buttons added later to the
  // right edge.
  titleRow->addWidget(heading, 1);
  column->addLayout(titleRow);

  auto* scroll = new QScrollArea(&dialog);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(kListWidth);
  scroll->setMinimumHeight(minListHeight);
  auto* list = new QWidget(scroll);
  auto* listLayout = new QVBoxLayout(list);
  // The layout is in place before setWidget(), as QScrollArea expects; rows added afterwards still
  // show because the area resizes its widget.
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(2);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  QPushButton* done = textButton(QStringLiteral("完成"), &dialog);
  done->setObjectName(QStringLiteral("pickerDone"));
  QObject::connect(done, &QPushButton::clicked, &dialog, &QDialog::accept);
  actions->addWidget(done);
  column->addLayout(actions);
  return {titleRow, list, listLayout};
}

}  // namespace boxvane::screens
