#pragma once
// A strip at the top of the page for what several files have to say at
// once (start-up could not read more than one of them): one line per file,
// on the theme's error container colour, until the user closes it.

#include <string>
#include <vector>

#include <QFrame>

namespace boxvane::screens {

class NoticeBanner : public QFrame {
  Q_OBJECT

 public:
  // Children: "noticeBannerLine" labels in order, the button "noticeBannerClose".
  NoticeBanner(const std::vector<std::string>& lines, QWidget* parent = nullptr);
};

}  // namespace boxvane::screens
