/*
 * Lays out the storage text and a flowing row of action buttons, all in the constructor. The
 * buttons act on the store directly, except for opening the folder, which also needs the services.
 * The storage text is worked out once and does not follow a later change of folder.
 */
#include "screens/settings/data_section.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "screens/containers/glyph_icon.h"
#include "screens/settings/settings_texts.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/flow_layout.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {
namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The store and the services are kept as references, and the button handlers use them long after
// construction, so both must outlive the section.
DataSection::DataSection(store::AppStore& store, const SettingsServices& services,
                         QWidget* parent)
    : SectionCard("数据", Glyph::folder, parent), store_(store), services_(services) {
  setObjectName("dataSection");
  const PlatformTexts texts = platformTexts(services_.platform);
  // There may be no data folder object, so it is tested before its path is asked for.
  const std::string folder = store_.dataFolder() ? store_.dataFolder()->dataFolderDisplayPath() : "";
  auto* storage = new QLabel(qs(storageText(services_.platform, folder)), this);
  storage->setObjectName("storageText");
  storage->setWordWrap(true);
  // The path is there to be copied into a file manager or a backup tool.
  storage->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setTextMeaning(storage, Meaning::muted);
  addChild(storage);

  auto* actions = new QWidget(this);
  auto* flow = new FlowLayout(actions, 10);
  flow->setContentsMargins(0, 0, 0, 0);
  // Buttons appear in the order of these calls. The lambda captures local variables by reference,
  // which is fine only because it is not used after the constructor; the click handlers capture
  // this instead.
  const auto button = [&](const char* name, const char* label, Glyph glyph) {
    QPushButton* b = outlinedButton(label, actions);
    b->setObjectName(name);
    setLeadingGlyph(b, glyph, ButtonInk::primary);
    flow->addWidget(b);
    return b;
  };
  // Platforms that cannot open the folder get no such button at all, rather than a disabled one.
  if (texts.opensDataFolder) {
    connect(button("openDataFolder", "打开数据目录", Glyph::folder), &QPushButton::clicked, this,
            [this] { openDataFolderInBackground(store_.dataFolder(), services_); });
  }
  connect(button("restoreSamples", "恢复示例货物", Glyph::restore), &QPushButton::clicked, this,
          &DataSection::restoreSamples);
  connect(button("clearLibrary", "清空货物库", Glyph::remove), &QPushButton::clicked, this,
          &DataSection::clearLibrary);
  addChild(actions);
}

void DataSection::restoreSamples() {
  store_.restoreSampleBoxes();
  SnackBarHost::of(this)->show({kSampleRestored, {}, {}, {}});
}

void DataSection::clearLibrary() {
  // The section can be deleted while the question is open, for instance when its page closes. The
  // QPointer then turns null, and store_ is not reached through a deleted object.
  const QPointer<DataSection> alive(this);
  if (!confirmAction(this, "清空货物库", "将删除全部货物，此操作不可撤销。", "清空", true)) return;
  if (alive) store_.clearAllBoxes();
}

}  // namespace boxvane::screens
