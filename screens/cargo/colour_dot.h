#pragma once
// A rounded square in a cargo type's colour: the mark of a box type on cards
// and cargo lines.

#include <cstdint>

#include <QWidget>

namespace boxvane::screens {

class ColourDot : public QWidget {
  Q_OBJECT

 public:
  ColourDot(std::uint32_t argb, int size, double radius, QWidget* parent = nullptr);

  std::uint32_t colour() const { return argb_; }
  void setColour(std::uint32_t argb);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t argb_;
  double radius_;
};

}  // namespace boxvane::screens
