/*
 * Checks how a StepPlayback moves its selected step and how the figures derived from a list of
 * load steps follow that selection. Steps are indexed from 0 and -1 means none is selected, so
 * "step 1" in the messages is index 0. Playback tests create their own object, put it in a
 * starting state with select() or toggle(), then read selectedStep() and playing(). No clock is
 * involved: one tick() call stands for one elapsed period. The figure test needs no playback
 * object and passes the selected index straight to the free functions.
 */
#include "views/step_playback.h"

#include <gtest/gtest.h>

#include "view_fixtures.h"

namespace boxvane::views {
namespace {

TEST(StepPlayback, SelectClampsEveryTarget) {
  struct Case {
    const char* name;
    void (*act)(StepPlayback&);
    int startAt;
    int expected;
  } cases[] = {
      {"first", [](StepPlayback& p) { p.first(); }, 3, 0},
      {"previous from 3", [](StepPlayback& p) { p.previous(); }, 3, 2},
      {"previous on step 1 clears", [](StepPlayback& p) { p.previous(); }, 0, -1},
      {"previous with none stays none", [](StepPlayback& p) { p.previous(); }, -1, -1},
      {"next from none", [](StepPlayback& p) { p.next(); }, -1, 0},
      {"next on the last stays", [](StepPlayback& p) { p.next(); }, 4, 4},
      {"last", [](StepPlayback& p) { p.last(); }, -1, 4},
      {"far beyond", [](StepPlayback& p) { p.select(99); }, -1, 4},
      {"far below", [](StepPlayback& p) { p.select(-7); }, 2, -1},
      {"tap another tile", [](StepPlayback& p) { p.tapStep(1); }, 3, 1},
      {"tap the selected tile", [](StepPlayback& p) { p.tapStep(3); }, 3, -1},
  };
  // Five steps make 0 to 4 the valid indices, so select(99) lands on 4 and select(-7) on -1. A new
  // object per case keeps one selection from leaking into the next.
  for (const Case& c : cases) {
    StepPlayback p(5);
    p.select(c.startAt);
    c.act(p);
    EXPECT_EQ(p.selectedStep(), c.expected) << c.name;
    EXPECT_FALSE(p.playing()) << c.name << ": selecting does not start playback";
  }
}

TEST(StepPlayback, PlaysToTheLastStepAndStops) {
  StepPlayback p(3);
  ASSERT_TRUE(p.toggle());
  EXPECT_EQ(p.selectedStep(), 0) << "step 1 shows at once";
  EXPECT_TRUE(p.tick());
  EXPECT_EQ(p.selectedStep(), 1);
  EXPECT_TRUE(p.tick());
  EXPECT_EQ(p.selectedStep(), 2);
  EXPECT_FALSE(p.tick()) << "one period after the last step playback ends";
  EXPECT_FALSE(p.playing());
  EXPECT_EQ(p.selectedStep(), 2) << "the last step stays selected";
  ASSERT_TRUE(p.toggle());
  EXPECT_EQ(p.selectedStep(), 0) << "restarts from step 1";
}

TEST(StepPlayback, ToggleRules) {
  struct Case {
    const char* name;
    int steps;
    int selected;
    bool plays;
    int selectedAfter;
  } cases[] = {
      {"resumes from a middle step", 5, 2, true, 2},
      {"restarts from none", 5, -1, true, 0},
      {"restarts from the last", 5, 4, true, 0},
      {"nothing to play", 0, -1, false, -1},
      {"a single step", 1, 0, true, 0},
  };
  for (const Case& c : cases) {
    StepPlayback p(c.steps);
    // With one step, index 0 is also the last, so toggle() takes the restart path and lands on 0
    // again while still playing.
    p.select(c.selected);
    EXPECT_EQ(p.toggle(), c.plays) << c.name;
    EXPECT_EQ(p.playing(), c.plays) << c.name;
    EXPECT_EQ(p.selectedStep(), c.selectedAfter) << c.name;
  }
}

TEST(StepPlayback, PauseKeepsTheStepAndTicksAfterStopDoNothing) {
  StepPlayback p(5);
  p.toggle();
  p.tick();
  EXPECT_FALSE(p.toggle());
  EXPECT_FALSE(p.playing());
  EXPECT_EQ(p.selectedStep(), 1);
  EXPECT_FALSE(p.tick());
  EXPECT_EQ(p.selectedStep(), 1);
}

TEST(StepPlayback, TickContinuesFromAStepTheUserChose) {
  StepPlayback p(5);
  p.toggle();
  p.select(3);
  // The tick advances from the selection, not from where playback began: 3 becomes 4, although
  // toggle() had started at 0.
  p.tick();
  EXPECT_EQ(p.selectedStep(), 4);
  p.previous();
  p.previous();
  p.previous();
  p.previous();
  p.previous();
  EXPECT_EQ(p.selectedStep(), -1);
  p.tick();
  EXPECT_EQ(p.selectedStep(), 0) << "from none the next tick shows step 1";
}

// Box sequences and cumulative counts run on across steps. Sizes {2, 3} give step 1 the sequences
// 1 and 2 with a cumulative count of 2, and step 2 the sequences 3 to 5 with 5.
std::vector<LoadStep> stepsOfSizes(std::initializer_list<int> sizes) {
  std::vector<LoadStep> steps;
  int sequence = 0, total = 0;
  for (int size : sizes) {
    LoadStep s;
    s.number = static_cast<int>(steps.size()) + 1;
    s.count = size;
    total += size;
    s.cumulativeCount = total;
    for (int i = 0; i < size; ++i) {
      PlacedBox::Fields f;
      f.boxId = "b";
      f.sequence = ++sequence;
      s.stepBoxes.emplace_back(f);
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

TEST(StepFigures, VisibleSetAndCountsFollowTheSelection) {
  const std::vector<LoadStep> steps = stepsOfSizes({2, 3, 1, 4, 2});
  struct Case {
    int selected;
    bool hasSet;
    SequenceSet visible;
    int loaded;
    double progress;
  } cases[] = {
      {-1, false, {}, 0, 0},
      {0, true, {1, 2}, 2, 0.2},
      {2, true, {1, 2, 3, 4, 5, 6}, 6, 0.6},
      {4, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 1},
      {5, false, {}, 0, 1},
  };
  // Progress counts steps, not boxes: index 2 gives (2 + 1) / 5 = 0.6, though 6 of 12 boxes are
  // loaded. Index 5 is past the end, so it has no set and no loaded boxes, while progress stays
  // capped at 1.
  for (const Case& c : cases) {
    const auto set = visibleSequencesUpTo(steps, c.selected);
    ASSERT_EQ(set != nullptr, c.hasSet) << c.selected;
    if (set) {
      EXPECT_EQ(*set, c.visible) << c.selected;
    }
    EXPECT_EQ(loadedCount(steps, c.selected), c.loaded) << c.selected;
    EXPECT_DOUBLE_EQ(playbackProgress(c.selected, 5), c.progress) << c.selected;
  }
  EXPECT_EQ(totalCount(steps), 12);
  EXPECT_EQ(totalCount({}), 0);
  // Zero steps must give 0 rather than the result of a division by the step count.
  EXPECT_EQ(playbackProgress(-1, 0), 0);
}

}  // namespace
}  // namespace boxvane::views
