/*
 * Builds the whole card in the constructor: the product row, a divider, then one row for each
 * fact. The platform passed in selects the fact texts, while the version is a constant. Nothing is
 * updated afterwards, so showing another platform takes a new section. The widgets have Qt
 * parents, which delete them along with the card.
 */
#include "screens/settings/about_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/containers/card_parts.h"
#include "screens/settings/settings_texts.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {
namespace {

// A string_view need not end in a null character, so the length is passed along. The text is
// copied, and the label does not depend on the view's storage later.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* productRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(14);
  QLabel* icon = glyphLabel(Glyph::container, 28, row);
  setTextMeaning(icon, Meaning::primary);
  line->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new QLabel("Tovrel Boxvane", row);
  name->setObjectName("productName");
  texts->addWidget(name);
  auto* tagline = new QLabel("专业集装箱装载优化", row);
  tagline->setObjectName("productTagline");
  setTextMeaning(tagline, Meaning::muted);
  texts->addWidget(tagline);
  // The stretch of 1 gives the texts all spare width, which keeps the icon at its own size on the
  // left.
  line->addLayout(texts, 1);
  return row;
}

// The object name goes on the row, while its two labels carry the same names in every row; to find
// one fact's value, start from its row.
QWidget* factRow(const char* objectName, const QString& label, const QString& value,
                 QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(objectName);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* key = new QLabel(label, row);
  key->setObjectName("factLabel");
  setTextMeaning(key, Meaning::muted);
  // With the stretch on the label, the value is pushed to the right edge and the values line up
  // across the rows.
  line->addWidget(key, 1);
  auto* text = new QLabel(value, row);
  text->setObjectName("factValue");
  line->addWidget(text);
  return row;
}

}  // namespace

AboutSection::AboutSection(AppPlatform platform, QWidget* parent)
    : SectionCard("关于", Glyph::info, parent) {
  setObjectName("aboutSection");
  addChild(productRow(this));
  addChild(new Divider(this));
  const PlatformTexts texts = platformTexts(platform);
  addChild(factRow("versionFact", "版本", kAppVersion, this));
  addChild(factRow("platformFact", "当前平台", qs(info(platform).label), this));
  addChild(factRow("runFormFact", "运行形态", qs(texts.runForm), this));
  addChild(factRow("fileAccessFact", "文件读写", qs(texts.fileAccess), this));
}

}  // namespace boxvane::screens
