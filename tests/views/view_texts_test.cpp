/*
 * Pins the exact wording, units and rounding of the texts shown beside the load view. Lengths go
 * in as millimetres and come out as metres, centimetres or whole millimetres depending on the
 * text.
 */
#include "views/view_texts.h"

#include <gtest/gtest.h>

#include "model/number_text.h"

namespace boxvane::views {
namespace {

// The double nearest 2.675 lies slightly below it, so rounding the binary value would give 2.67;
// the expected text follows the decimal digits. A negative value that rounds to zero loses its
// sign.
TEST(FormatFixed, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.675, 2, "2.68"}, {2.4, 2, "2.40"}, {0.05, 1, "0.1"},   {-0.05, 1, "-0.1"},
      {1.0, 1, "1.0"},    {2.5, 0, "3"},    {-0.04, 1, "0.0"}, {240.45, 1, "240.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value;
  }
}

TEST(ViewTexts, Captions) {
  EXPECT_EQ(heightCaption(2400, 1.0), "显示 2.40 m 以下 · 缩放 1.0× · 拖动旋转");
  // 1205 mm is 1.205 m, a half that rounds up to 1.21.
  EXPECT_EQ(heightCaption(1205, 1.21), "显示 1.21 m 以下 · 缩放 1.2× · 拖动旋转");
  EXPECT_EQ(heightCaption(0, 0.4), "显示 0.00 m 以下 · 缩放 0.4× · 拖动旋转");
  EXPECT_EQ(playbackCaption(-1, 7), "共 7 步 · 未选择");
  // The argument is a zero-based index, so 2 is shown as step 3.
  EXPECT_EQ(playbackCaption(2, 7), "第 3 / 7 步");
  EXPECT_EQ(loadedText(0, 30), "已装 0 / 30 件");
  EXPECT_EQ(lastStepTip(7), "跳到第 7 步");
}

TEST(ViewTexts, StepTileTexts) {
  LoadStep step;
  step.number = 3;
  step.orientation = OrientationId::C;
  step.dx = 600;
  step.dy = 405.5;
  // 0.04 mm is 0.004 cm, which two decimals show as 0.00.
  step.dz = 0.04;
  step.countX = 4;
  step.countY = 3;
  step.countZ = 2;
  step.count = 24;
  step.cumulativeCount = 30;
  step.weightKg = 240.45;
  EXPECT_EQ(stepNumberText(step), "第 3 步");
  EXPECT_EQ(stepCountText(step), "本步 24 件");
  EXPECT_EQ(stepSizeText(step), "尺寸 60.00 cm / 40.55 cm / 0.00 cm");
  EXPECT_EQ(stepArrayText(step), "阵列 4 × 3 × 2");
  EXPECT_EQ(stepCumulativeText(step), "累计 30 件");
  EXPECT_EQ(stepWeightText(step), "240.5 kg");
  EXPECT_EQ(orientationText(step), "立放,横向");
}

TEST(ViewTexts, BoxTipNamesEveryFact) {
  PlacedBox::Fields f;
  f.boxName = "标准纸箱";
  f.x = 1200.4;
  f.y = 0;
  f.z = 400;
  f.dx = 400;
  // Box sizes drop needless decimals: 605 mm becomes 60.5 cm, while 400 mm becomes plain 40.
  f.dy = 605;
  f.dz = 400;
  f.sequence = 12;
  f.weightKg = 18.25;
  EXPECT_EQ(boxTipText(PlacedBox(f)),
            "标准纸箱\n尺寸 40 × 60.5 × 40 cm\n位置 X 1200 · Y 0 · Z 400 mm\n装箱顺序 第 12 件\n"
            "重量 18.3 kg");
}

}  // namespace
}  // namespace boxvane::views
