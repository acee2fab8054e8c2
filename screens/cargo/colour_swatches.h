#pragma once
// The editor's colour choice: the automatic swatch, then the 24 palette
// colours, in a wrapping row. The selected one has a border in the primary
// colour.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

namespace boxvane::screens {

// One 34 × 34 swatch; no colour means the automatic one.
class ColourSwatch : public QAbstractButton {
  Q_OBJECT

 public:
  ColourSwatch(std::optional<std::uint32_t> argb, QWidget* parent = nullptr);

  const std::optional<std::uint32_t>& colour() const { return argb_; }
  bool selected() const { return selected_; }
  void setSelected(bool selected);

  QSize sizeHint() const override { return {34, 34}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<std::uint32_t> argb_;
  bool selected_ = false;
};

class ColourSwatches : public QWidget {
  Q_OBJECT

 public:
  using OnChosen = std::function<void(std::optional<std::uint32_t>)>;

  ColourSwatches(std::optional<std::uint32_t> chosen, OnChosen onChosen,
                 QWidget* parent = nullptr);

  // "swatchAuto" first, then "swatch0" .. "swatch23" in palette order.
  const std::vector<ColourSwatch*>& swatches() const { return swatches_; }
  void setChosen(std::optional<std::uint32_t> chosen);

 private:
  std::vector<ColourSwatch*> swatches_;
  OnChosen onChosen_;
};

}  // namespace boxvane::screens
