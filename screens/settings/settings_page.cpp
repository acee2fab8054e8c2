/*
 * Lays out the settings page as a fixed title bar above a scrolling list of cards. The cards get
 * the store by reference, so it must outlive the page. A store notification runs refresh(), which
 * passes it on to the algorithm, appearance and privacy cards. The data and about cards are added
 * without being kept, so refresh() does not reach them.
 */
#include "screens/settings/settings_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/settings/about_section.h"
#include "screens/settings/algorithm_section.h"
#include "screens/settings/appearance_section.h"
#include "screens/settings/data_section.h"
#include "screens/settings/privacy_section.h"
#include "screens/settings/settings_texts.h"

namespace boxvane::screens {

SettingsPage::SettingsPage(store::AppStore& store, SettingsServices services, QWidget* parent)
    : QWidget(parent), store_(store), services_(services) {
  setObjectName("settingsPage");
  setProperty("page", true);
  // A QWidget subclass paints no style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(20, 12, 20, 12);
  auto* title = new QLabel(kSettingsTitle, bar);
  title->setObjectName("pageTitle");
  QFont font = title->font();
  font.setPixelSize(20);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  barRow->addWidget(title);
  barRow->addStretch(1);
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("settingsList");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* list = new QVBoxLayout(body);
  list->setContentsMargins(20, 4, 20, 20);
  list->setSpacing(14);
  algorithm_ = new AlgorithmSection(store_, body);
  appearance_ = new AppearanceSection(store_, body);
  privacy_ = new PrivacySection(store_, body);
  list->addWidget(algorithm_);
  list->addWidget(appearance_);
  list->addWidget(new DataSection(store_, services_, body));
  list->addWidget(new AboutSection(services_.platform, body));
  list->addWidget(privacy_);
  // Takes up the spare height, so that the cards stay at the top of a tall window.
  list->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  // Subscribed last because refresh() uses the three card pointers without a null check.
  subscription_ = store_.subscribe([this] { refresh(); });
}

void SettingsPage::refresh() {
  algorithm_->refresh();
  appearance_->refresh();
  privacy_->refresh();
}

}  // namespace boxvane::screens
