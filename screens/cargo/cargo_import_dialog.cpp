/*
 * Runs the import of a cargo table as a modal dialog. The constructor builds the widgets and calls
 * startReading(), which parses the file on a worker thread; the result comes back to the UI thread
 * in finishReading(), which fills the sheet list and the detected column mapping. From then on
 * recheck() turns the table, the mapping and the default units into rows_, which the preview shows
 * and confirm() later imports. source_ is null until a read has succeeded, and the steps that need
 * a table check it first.
 */
#include "screens/cargo/cargo_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "import/cargo_records.h"
#include "import/column_mapping.h"
#include "import/import_error.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/cargo/import_mapping_form.h"
#include "screens/cargo/import_plan.h"
#include "screens/cargo/import_preview_model.h"
#include "screens/cargo/name_clash_dialog.h"
#include "screens/cargo/thin_divider.h"
#include "screens/widgets/busy_indicator.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/elided_label.h"
#include "screens/widgets/header_room.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "storage/utf8.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

// Upper bounds in pixels; fitIntoWindow() goes below them when the window around the dialog is
// small.
constexpr int kMaxWidth = 960;
constexpr int kMaxHeight = 720;

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* sectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

QComboBox* unitBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

CargoImportDialog::CargoImportDialog(store::AppStore& store, std::string path, QWidget* parent)
    : QDialog(parent), store_(store), path_(std::move(path)) {
  setObjectName(QStringLiteral("cargoImport"));
  setWindowTitle(QStringLiteral("导入货物"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 12, 12, 12);
  header->setSpacing(10);
  header->addWidget(glyphLabel(Glyph::table, 22, this));
  auto* heading = new QLabel(QStringLiteral("导入货物"), this);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  header->addWidget(heading);
  const QString fileName =
      q(storage::utf8FromPath(storage::pathFromUtf8(path_).filename()));
  // A long file name is cut with an ellipsis rather than widening the dialog.
  file_ = new ElidedLabel(fileName, 1, this);
  file_->setObjectName(QStringLiteral("importFileName"));
  file_->setMeaning(Meaning::muted);
  file_->setToolTip(fileName);
  header->addWidget(file_, 1);
  QToolButton* close = iconButton(Glyph::close, QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("importClose"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  column->addLayout(header);
  column->addWidget(new ThinDivider(this));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 12, 20, 8);
  body->setSpacing(8);

  auto* options = new QHBoxLayout;
  options->setSpacing(8);
  // The sheet choice, hidden for CSV files.
  sheetRow_ = new QWidget(this);
  auto* sheetLayout = new QHBoxLayout(sheetRow_);
  sheetLayout->setContentsMargins(0, 0, 12, 0);
  sheetLayout->setSpacing(8);
  sheetLayout->addWidget(new QLabel(QStringLiteral("工作表"), sheetRow_));
  sheet_ = unitBox("importSheet", sheetRow_);
  sheet_->setMinimumContentsLength(10);
  sheet_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  sheetLayout->addWidget(sheet_);
  options->addWidget(sheetRow_);
  options->addWidget(new QLabel(QStringLiteral("未注明单位时：尺寸"), this));
  lengthUnit_ = unitBox("importLengthUnit", this);
  // The enum value travels as item data, so recheck() can cast it back whatever the order or
  // wording of the labels.
  for (LengthUnit u : {LengthUnit::mm, LengthUnit::cm, LengthUnit::m, LengthUnit::inch}) {
    lengthUnit_->addItem(q(std::string(info(u).label)), static_cast<int>(u));
  }
  // Index 1 is cm in the list above. The weight box needs no such call: a QComboBox selects the
  // first item it is given, here kg.
  lengthUnit_->setCurrentIndex(1);
  options->addWidget(lengthUnit_);
  options->addWidget(new QLabel(QStringLiteral("重量"), this));
  weightUnit_ = unitBox("importWeightUnit", this);
  for (WeightUnit u : {WeightUnit::kg, WeightUnit::lb}) {
    weightUnit_->addItem(q(std::string(info(u).label)), static_cast<int>(u));
  }
  options->addWidget(weightUnit_);
  options->addStretch(1);
  body->addLayout(options);

  body->addWidget(sectionTitle(QStringLiteral("列对应"), this));
  mapping_ = new ImportMappingForm(this);
  body->addWidget(mapping_);

  // The status sits beside the title, so a short window keeps room for rows.
  auto* statusRow = new QHBoxLayout;
  statusRow->setSpacing(10);
  statusRow->addWidget(sectionTitle(QStringLiteral("预览"), this));
  busy_ = new BusyIndicator(20, this);
  statusRow->addWidget(busy_);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("importStatus"));
  status_->setWordWrap(true);
  statusRow->addWidget(status_, 1);
  body->addLayout(statusRow);

  model_ = new ImportPreviewModel(this);
  model_->setErrorColour(meaningColour(this, Meaning::error));
  preview_ = new QTableView(this);
  preview_->setObjectName(QStringLiteral("importPreview"));
  preview_->setModel(model_);
  preview_->setSelectionMode(QAbstractItemView::NoSelection);
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->verticalHeader()->hide();
  preview_->verticalHeader()->setDefaultSectionSize(26);
  preview_->horizontalHeader()->setStretchLastSection(true);
  preview_->setWordWrap(false);
  // A column wider than the view (long names or problems) can be scrolled
  // through, its centred title included.
  preview_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  preview_->setMinimumHeight(120);
  body->addWidget(preview_, 1);
  column->addLayout(body, 1);
  column->addWidget(new ThinDivider(this));

  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(20, 10, 20, 12);
  footer->setSpacing(10);
  quantities_ = new QCheckBox(QStringLiteral("数量放入当前任务"), this);
  quantities_->setObjectName(QStringLiteral("importQuantities"));
  // Ticked from the start, but the tick counts only while the box is enabled, which recheck()
  // decides.
  quantities_->setChecked(true);
  footer->addWidget(quantities_);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("importSummary"));
  footer->addWidget(summary_, 1, Qt::AlignRight);
  QPushButton* cancel = textButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("importCancel"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  footer->addWidget(cancel);
  confirm_ = filledButton(QStringLiteral("导入"), this);
  confirm_->setObjectName(QStringLiteral("importConfirm"));
  connect(confirm_, &QPushButton::clicked, this, &CargoImportDialog::confirm);
  footer->addWidget(confirm_);
  column->addLayout(footer);

  // activated comes only from a choice by the user. currentIndexChanged would also fire while
  // finishReading() refills the list and could start another read.
  connect(sheet_, &QComboBox::activated, this, [this](int index) {
    if (source_ && index != source_->sheetIndex) startReading(index);
  });
  // Connected after the boxes are filled, so adding items and setting the default unit does not
  // run recheck().
  connect(lengthUnit_, &QComboBox::currentIndexChanged, this, &CargoImportDialog::recheck);
  connect(weightUnit_, &QComboBox::currentIndexChanged, this, &CargoImportDialog::recheck);
  connect(mapping_, &ImportMappingForm::mappingChanged, this, [this] {
    if (!source_) return;
    import::ColumnMapping m = mapping_->mapping();
    import::refreshHeaderUnits(m, source_->table);
    // The adjusted mapping goes back into the form first, because recheck() takes the mapping from
    // there.
    mapping_->setSource(source_->table, m);
    recheck();
  });

  fitIntoWindow();
  // startReading() uses the model, the form, the status and the buttons, so it comes after they
  // exist. The first read names no sheet; sheetIndex in the result tells which one was taken.
  startReading(std::nullopt);
}

// Destroying a joinable std::thread would end the program. A finishReading() call already queued
// is dropped with the dialog, since Qt removes events posted to a destroyed object.
CargoImportDialog::~CargoImportDialog() {
  // The reader touches only its own copies; it is waited for, not stopped.
  if (reader_.joinable()) reader_.join();
}

// Disables the controls that depend on the table, then starts the reader. finishReading() enables
// them again when the read succeeds.
void CargoImportDialog::startReading(std::optional<int> sheet) {
  // Assigning to a std::thread that is still joinable would end the program, so the previous
  // reader is joined even if it finished long ago.
  if (reader_.joinable()) reader_.join();
  reading_ = true;
  // Without rows confirm() returns at once, until recheck() has built new ones.
  rows_.reset();
  model_->setRows(nullptr);
  mapping_->setEnabled(false);
  sheet_->setEnabled(false);
  confirm_->setEnabled(false);
  busy_->show();
  showStatus(QStringLiteral("正在读取…"), false);
  summary_->clear();
  QPointer<CargoImportDialog> self(this);
  reader_ = std::thread([self, path = path_, sheet] {
    std::shared_ptr<import::ImportSource> source;
    QString error;
    // An exception leaving a thread function ends the program, so failures are turned into text
    // and leave source null. bad_alloc derives from std::exception, so its handler must stand
    // before the general one to give its own message.
    try {
      source = std::make_shared<import::ImportSource>(import::readImportFile(path, sheet));
    } catch (const import::ImportError& e) {
      error = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
      error = QStringLiteral("内存不足，无法读取这个文件");
    } catch (const std::exception& e) {
      error = QStringLiteral("无法读取：") + QString::fromStdString(e.what());
    }
    // The dialog waits for this thread before it goes, so `self` is alive;
    // the call runs on the UI thread.
    QMetaObject::invokeMethod(
        self.data(),
        [self, source, error] {
          if (self) self->finishReading(source, error);
        },
        Qt::QueuedConnection);
  });
}

// A null source means the read failed and error holds the reason. The early return then leaves the
// sheet list, the mapping and the import button disabled, as startReading() set them.
void CargoImportDialog::finishReading(std::shared_ptr<import::ImportSource> source, QString error) {
  reading_ = false;
  busy_->hide();
  source_ = std::move(source);
  if (!source_) {
    showStatus(QStringLiteral("无法导入：") + error, true);
    return;
  }
  sheet_->clear();
  for (const auto& name : source_->sheetNames) sheet_->addItem(q(name));
  sheet_->setCurrentIndex(source_->sheetIndex);
  const bool workbook = source_->kind == import::SourceKind::xlsx;
  sheetRow_->setVisible(workbook);
  if (!workbook) {
    const QString separator = source_->separator == ';'    ? QStringLiteral("分号分隔")
                              : source_->separator == '\t' ? QStringLiteral("制表符分隔")
                                                           : QStringLiteral("逗号分隔");
    // For a text file the label grows to name, encoding and separator; the tooltip repeats it in
    // full because the label may be cut.
    file_->setText(file_->text() + QStringLiteral(" · ") + q(source_->encoding) +
                   QStringLiteral("，") + separator);
    file_->setToolTip(file_->text());
  }
  sheet_->setEnabled(source_->sheetNames.size() > 1);
  mapping_->setEnabled(true);
  // The detected mapping is only a starting point: changes made in the form lead to recheck()
  // again.
  mapping_->setSource(source_->table, import::detectMapping(source_->table));
  recheck();
}

// Rebuilds all rows from the table, so nothing of an earlier mapping or unit lingers. A blocker or
// too many types ends it early with the import button off; only the last path can enable it.
void CargoImportDialog::recheck() {
  if (!source_) return;
  import::UnitDefaults units;
  units.length = static_cast<LengthUnit>(lengthUnit_->currentData().toInt());
  units.weight = static_cast<WeightUnit>(weightUnit_->currentData().toInt());
  auto rows = std::make_shared<import::CargoRows>(
      import::readCargoRows(source_->table, mapping_->mapping(), units));
  // The dialog and the preview model get the same object, so confirm() imports the rows that were
  // shown.
  rows_ = rows;
  model_->setRows(rows);
  // Measures the cells, so it has to follow setRows().
  preview_->resizeColumnsToContents();
  // The semi-bold titles can need more than the size hint the view sized by.
  giveHeadersRoom(*preview_->horizontalHeader());
  // A quantity in a row with problems does not count, as that row will not be imported.
  bool anyQuantity = false;
  for (const auto& row : rows->rows) anyQuantity = anyQuantity || (row.ok() && row.quantity);
  quantities_->setEnabled(anyQuantity);
  if (rows->blocker) {
    showStatus(q(*rows->blocker), true);
    summary_->clear();
    confirm_->setEnabled(false);
    return;
  }
  summary_->setText(q(import::importSummary(rows->okCount, rows->skippedCount)));
  // The summary stays here, unlike with a blocker, so the count that led to the refusal remains
  // visible.
  if (const auto refusal = cargo::tooManyTypes(rows->okCount)) {
    showStatus(q(*refusal), true);
    confirm_->setEnabled(false);
    return;
  }
  showStatus(rows->skippedCount > 0
                 ? QStringLiteral("有问题的行（红色）不会导入；可以改列对应或单位后再看")
                 : QStringLiteral("每一行都可以导入"),
             false);
  confirm_->setEnabled(rows->okCount > 0);
}

// Public, so it can be called without the button and repeats the conditions under which recheck()
// disables it. Up to importBoxes() the store is only read, so backing out of the name question
// changes nothing.
void CargoImportDialog::confirm() {
  if (!rows_ || rows_->blocker || rows_->okCount == 0 || cargo::tooManyTypes(rows_->okCount)) {
    return;
  }
  const auto imported =
      import::buildImportedCargo(*rows_, static_cast<int>(store_.boxes().size()));
  // Stays keepBoth when no name is taken, since nobody is asked then.
  cargo::NameClash clash = cargo::NameClash::keepBoth;
  const auto taken = cargo::clashingNames(imported, store_.boxes());
  if (!taken.empty()) {
    const auto choice = askNameClash(this, taken);
    if (!choice) return;  // back to the preview
    clash = *choice;
  }
  // A disabled check box keeps its tick, so isChecked() alone would say yes for a file without
  // usable quantities.
  const bool withQuantities = quantities_->isEnabled() && quantities_->isChecked();
  const cargo::ImportPlan plan = cargo::planImport(imported, store_.boxes(), clash, withQuantities);
  // Set before accept(), since runCargoImport() reads it once the dialog has closed.
  doneMessage_ = q(cargo::importedMessage(plan));
  // With an empty plan the store is not called, yet the dialog still closes as accepted and
  // reports its message.
  if (!plan.boxes.empty()) store_.importBoxes(plan.boxes, plan.quantities);
  accept();
}

// Sets the colour on each call, so a normal message after an error does not stay in the error
// colour.
void CargoImportDialog::showStatus(const QString& text, bool isError) {
  status_->setText(text);
  setTextMeaning(status_, isError ? Meaning::error : Meaning::muted);
}

void CargoImportDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The model was given the error colour as a value, so a change of theme has to hand it the new
  // one.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    model_->setErrorColour(meaningColour(this, Meaning::error));
  }
}

// Takes the smaller of the fixed bound and the window less its margins. A 1280 × 800 window gives
// 960 × 720, as 1184 × 736 would be left; a 900 × 600 window gives 876 × 576. With neither parent
// nor screen the QSize is invalid (-1 × -1), and the clamp to 1 keeps the size positive.
void CargoImportDialog::fitIntoWindow() {
  QSize window;
  if (parentWidget() != nullptr) {
    window = parentWidget()->window()->size();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window = screen->availableSize();
  }
  // Room around the dialog shrinks on small windows: the preview needs it more.
  const int width = std::min(kMaxWidth, window.width() - 2 * (window.width() >= 1000 ? 48 : 12));
  const int height = std::min(kMaxHeight, window.height() - 2 * (window.height() >= 720 ? 32 : 12));
  setMaximumSize(std::max(width, 1), std::max(height, 1));
  resize(std::max(width, 1), std::max(height, 1));
}

// The dialog lives on the stack, so the message is copied into the result before the dialog goes.
std::optional<QString> runCargoImport(QWidget* parent, store::AppStore& store,
                                      const std::string& path) {
  CargoImportDialog dialog(store, path, parent);
  if (execModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.doneMessage();
}

}  // namespace boxvane::screens
