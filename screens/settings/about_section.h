#pragma once
// The program's name, version and the facts of the platform it runs on.

#include "model/app_platform.h"
#include "screens/settings/section_card.h"

namespace boxvane::screens {

class AboutSection : public SectionCard {
  Q_OBJECT

 public:
  explicit AboutSection(AppPlatform platform, QWidget* parent = nullptr);
};

}  // namespace boxvane::screens
