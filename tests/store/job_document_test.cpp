// Saving the job as a file and opening it in another store (another
// machine's libraries), and a plan opened from a file.

#include <algorithm>

#include <gtest/gtest.h>

#include "storage/job_document_file.h"
#include "storage/job_file.h"
#include "storage/library_files.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makeContainer;
using testing::makePlan;
using testing::StoreFixture;

// The id stays the same while both lengths change together. The result stands for a library type
// that shares an id with the job's type but differs in content.
BoxType longer(const BoxType& box, double lengthMm) {
  BoxType::Fields f = box.fields();
  f.realLengthMm = lengthMm;
  f.loadLengthMm = lengthMm;
  return BoxType(f);
}

// Changes the freight cost and keeps the id, so a preset passed through here becomes an edited
// built-in type.
ContainerSpec withFreight(ContainerSpec spec, double freight) {
  ContainerSpec::Fields f = spec.fields();
  f.freightCost = freight;
  return ContainerSpec(f);
}

// Machine A: three types, a custom truck and an edited 20GP; the job takes
// two of the types, both containers and the unchanged 40HQ.
struct SavingMachine {
  StoreFixture f;
  SavingMachine() {
    // The containers must be on disk before the store starts, because the load reads them.
    f.files.put("containers.json",
                storage::containersFileText({makeContainer("ctn_1", "厢车"),
                                             withFreight(*presetById("iso_20gp"), 9000)}));
    f.startWithBoxes({makeBox("a", "A"), makeBox("b", "B"), makeBox("c", "C")});
    AppStore& s = *f.store;
    s.setMode(PackingMode::multiCargo);
    // "c" is selected before "a" on purpose: the saved job is expected in library order, a then c,
    // and not in the order of selection. No quantity is ever set for "c", and the job holds 10 for
    // it.
    s.toggleBoxSelection("c");
    s.toggleBoxSelection("a");
    s.setQuantity("a", 37);
    s.setQuantity("b", 5);  // not a line of the job: b is not selected
    s.setVolumeRatio("c", 3);
    s.setPriority("c", 5);
    s.setPriority("b", 7);
    // The candidates start as 40HQ, 20GP and 40GP. Taking off the 40GP and adding the truck at the
    // end leaves iso_40hq, iso_20gp, ctn_1.
    s.toggleCandidateContainer("iso_40gp");  // off
    s.toggleCandidateContainer("ctn_1");
  }
  // Saved and read back as the file would be.
  JobDocument saved() const {
    // Going through the text and back makes every test that uses saved() cover the file format as
    // well as the store.
    auto reading = storage::jobDocumentFromText(storage::jobDocumentText(f.store->jobDocument()));
    EXPECT_TRUE(reading.document) << reading.problem;
    return *reading.document;
  }
};

// The document is taken straight from the store here. The quantity of 5 and the priority of 7 set
// for the unselected "b" must not show up in any of the maps.
TEST(JobDocument, ASaveCarriesTheLinesTheirTypesAndTheCandidatesNotBuiltIn) {
  SavingMachine a;
  const JobDocument d = a.f.store->jobDocument();
  ASSERT_EQ(d.cargo.size(), 2u);
  EXPECT_EQ(d.cargo[0], a.f.store->boxes()[0]);  // library order
  EXPECT_EQ(d.cargo[1], a.f.store->boxes()[2]);
  EXPECT_EQ(d.job.mode, PackingMode::multiCargo);
  EXPECT_EQ(d.job.quantities, (std::map<std::string, int>{{"a", 37}, {"c", 10}}));
  EXPECT_EQ(d.job.volumeRatios, (std::map<std::string, int>{{"c", 3}}));
  EXPECT_EQ(d.job.priorities, (std::map<std::string, int>{{"c", 5}}));
  EXPECT_EQ(d.job.candidateIds, (std::vector<std::string>{"iso_40hq", "iso_20gp", "ctn_1"}));
  // The custom truck and the edited 20GP travel; the 40HQ every machine has.
  ASSERT_EQ(d.containers.size(), 2u);
  // The containers follow the candidates' order. What decides is content, not id: the 20GP has a
  // built-in id but travels because its freight cost differs from the preset.
  EXPECT_EQ(d.containers[0].id(), "iso_20gp");
  EXPECT_EQ(d.containers[0].freightCost(), 9000);
  EXPECT_EQ(d.containers[1].id(), "ctn_1");
}

TEST(JobDocument, OpeningOnAMachineWithoutTheTypesAddsThemWhenAskedTo) {
  SavingMachine a;
  const JobDocument d = a.saved();
  StoreFixture b;
  b.startWithBoxes({makeBox("z", "Z")});
  // With "z" selected beforehand, the check on the selected ids shows that opening a job replaces
  // the selection and does not add to it.
  b.store->toggleBoxSelection("z");
  const JobMatch match = b.store->matchJobDocument(d);
  EXPECT_TRUE(match.needsAnswer());
  EXPECT_EQ(match.newCargo.size(), 2u);
  EXPECT_EQ(match.newContainers.size(), 1u);      // the truck
  EXPECT_EQ(match.changedContainers.size(), 1u);  // the 20GP, here as it comes

  // The 2 added containers are the truck, which is new, and the edited 20GP, which differs from
  // the library's own.
  const JobOpened opened = b.store->openJob(d, true);
  EXPECT_EQ(opened.addedCargo, 2);
  EXPECT_EQ(opened.addedContainers, 2);
  AppStore& s = *b.store;
  EXPECT_EQ(s.selectedIds(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(s.keptJob().quantities, (std::map<std::string, int>{{"a", 37}, {"c", 10}}));
  EXPECT_EQ(s.mode(), PackingMode::multiCargo);
  EXPECT_EQ(s.volumeRatioOf("c"), 3);
  EXPECT_EQ(s.priorityOf("c"), 5);
  // The edited 20GP came as a copy beside the built-in one, which stays as it is.
  ASSERT_EQ(s.candidateIds().size(), 3u);
  // The order of the candidates is kept, with the copy of the 20GP standing in the middle under an
  // id that is not known beforehand. That id is therefore read from the list and looked up among
  // the candidates.
  EXPECT_EQ(s.candidateIds()[0], "iso_40hq");
  EXPECT_EQ(s.candidateIds()[2], "ctn_1");
  const auto candidates = s.candidateContainers();
  const auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const ContainerSpec& c) { return c.id() == s.candidateIds()[1]; });
  ASSERT_NE(found, candidates.end());
  const ContainerSpec copy = *found;
  EXPECT_NE(copy.id(), "iso_20gp");
  EXPECT_EQ(copy.freightCost(), 9000);
  EXPECT_FALSE(copy.builtIn());
  for (const ContainerSpec& spec : s.containerLibrary()) {
    if (spec.id() == "iso_20gp") {
      EXPECT_EQ(spec, *presetById("iso_20gp"));
    }
  }
  // What the job now is opens the same on the saving machine's libraries.
  EXPECT_EQ(s.jobDocument().cargo, d.cargo);
  // The libraries were written with the new records, the job and selection too.
  EXPECT_EQ(storage::loadBoxes(*b.files.folder).size(), 3u);
  EXPECT_EQ(storage::loadContainers(*b.files.folder).size(), 2u);
  EXPECT_EQ(storage::loadJob(*b.files.folder), s.keptJob());

  // Opening the same file again adds nothing more.
  const JobMatch again = s.matchJobDocument(d);
  // The copy of the 20GP has another id than the record in the document, so it can only be found
  // by its content. Without that match, each opening would add one more copy.
  EXPECT_FALSE(again.needsAnswer());
  s.openJob(d, true);
  EXPECT_EQ(s.boxes().size(), 3u);
  EXPECT_EQ(s.userContainers().size(), 2u);
  EXPECT_EQ(s.candidateIds().size(), 3u);
}

TEST(JobDocument, DecliningDropsTheLinesAndCandidatesTheLibrariesLack) {
  SavingMachine a;
  const JobDocument d = a.saved();
  StoreFixture b;
  // "a" is the same here as in the document and "c" is missing, so declining keeps one line and
  // drops the other.
  b.startWithBoxes({makeBox("a", "A"), makeBox("z", "Z")});
  const std::string boxesBefore = *b.files.get("boxes.json");
  const JobOpened opened = b.store->openJob(d, false);
  // "c" and the truck are dropped. The 20GP is not dropped, because the library has that id, but
  // its own version replaces the edited one and is counted under libraryContainers.
  EXPECT_EQ(opened, (JobOpened{.droppedCargo = 1, .droppedContainers = 1, .libraryContainers = 1}));
  AppStore& s = *b.store;
  EXPECT_EQ(s.selectedIds(), std::vector<std::string>{"a"});
  EXPECT_EQ(s.keptJob().quantities, (std::map<std::string, int>{{"a", 37}}));
  EXPECT_EQ(s.candidateIds(), (std::vector<std::string>{"iso_40hq", "iso_20gp"}));
  EXPECT_EQ(s.boxes().size(), 2u);
  EXPECT_TRUE(s.userContainers().empty());
  EXPECT_EQ(*b.files.get("boxes.json"), boxesBefore);
  // No container was added, so the file is not even created.
  EXPECT_FALSE(b.files.get("containers.json"));
  EXPECT_EQ(jobOpenedText(opened, "a.json"),
            "已打开任务「a.json」；1 种货物不在货物库中，已去掉这些货物行；1 种柜型不在柜型库中，"
            "已从候选柜型去掉；1 种按库中的同 ID 版本计算");
}

TEST(JobDocument, ATypeWithTheIdOfAnotherIsAddedAsACopyAndTheLibrarysStays) {
  SavingMachine a;
  const JobDocument d = a.saved();
  StoreFixture b;
  // 900 mm against the 600 mm in the job, under the same id "a".
  const BoxType own = longer(makeBox("a", "A"), 900);
  b.startWithBoxes({own, makeBox("c", "C")});
  const JobMatch match = b.store->matchJobDocument(d);
  ASSERT_EQ(match.changedCargo.size(), 1u);
  EXPECT_EQ(match.changedCargo[0].id(), "a");
  // Only types whose content agrees get an id mapping. "a" is found by its id but listed as
  // changed, so it has no entry here.
  EXPECT_EQ(match.cargoIds, (std::map<std::string, std::string>{{"c", "c"}}));

  b.store->openJob(d, true);
  AppStore& s = *b.store;
  ASSERT_EQ(s.boxes().size(), 3u);
  EXPECT_EQ(s.boxes()[0], own);
  const BoxType& copy = s.boxes()[2];
  EXPECT_NE(copy.id(), "a");
  // sameCargo holds although the two ids differ, which the line above has just established.
  EXPECT_TRUE(sameCargo(copy, d.cargo[0]));
  // The copy takes the place of "a" in the job's order, and the 37 goes to it. The library's own
  // "a" ends with a quantity of 0.
  EXPECT_EQ(s.selectedIds(), (std::vector<std::string>{copy.id(), "c"}));
  EXPECT_EQ(s.quantityOf(copy.id()), 37);
  EXPECT_EQ(s.quantityOf("a"), 0);

  // Declined, the library's own version stands for it.
  StoreFixture declined;
  declined.startWithBoxes({own, makeBox("c", "C")});
  const JobOpened opened = declined.store->openJob(d, false);
  // The line is kept and its 37 now counts boxes of 900 mm length, which is why the result reports
  // it under libraryCargo.
  EXPECT_EQ(opened.libraryCargo, 1);
  EXPECT_EQ(declined.store->boxes().size(), 2u);
  EXPECT_EQ(declined.store->quantityOf("a"), 37);
}

TEST(JobDocument, ATypeWithTheSameContentUnderAnotherIdIsTheLibrarysOwn) {
  SavingMachine a;
  const JobDocument d = a.saved();
  StoreFixture b;
  BoxType::Fields sameAsA = makeBox("own_a", "A").fields();
  // The time of the last edit is no part of the content, so a different one must not prevent the
  // match.
  sameAsA.updatedAt = LocalDateTime{2020, 1, 1, 0, 0, 0, 0};  // edited at another time
  // The same for containers: the name and sizes equal those of ctn_1 and only the id differs, so
  // "mine" takes its place among the candidates.
  b.files.put("containers.json", storage::containersFileText({makeContainer("mine", "厢车")}));
  b.startWithBoxes({BoxType(sameAsA), makeBox("c", "C")});
  EXPECT_EQ(b.store->matchJobDocument(d).cargoIds,
            (std::map<std::string, std::string>{{"a", "own_a"}, {"c", "c"}}));
  b.store->openJob(d, true);
  EXPECT_EQ(b.store->boxes().size(), 2u);
  EXPECT_EQ(b.store->quantityOf("own_a"), 37);
  EXPECT_EQ(b.store->candidateIds().back(), "mine");
}

TEST(JobDocument, AskingChangesNothingAndOpeningDropsOnlyAComputedPlan) {
  SavingMachine a;
  const JobDocument d = a.saved();
  StoreFixture b;
  b.startWithBoxes({makeBox("z", "Z")});
  b.store->takeOverPlan(makePlan("computed"), {});
  // Taken after the plan is in place, so matching must leave the count as it is and the whole
  // opening, with the plan dropped, must raise it by just one.
  const int before = b.notifications;
  const KeptJob job = b.store->keptJob();
  (void)b.store->matchJobDocument(d);
  EXPECT_EQ(b.notifications, before);
  EXPECT_EQ(b.store->keptJob(), job);
  EXPECT_TRUE(b.store->plan());

  b.store->openJob(d, true);
  EXPECT_FALSE(b.store->plan());
  EXPECT_EQ(b.notifications, before + 1);

  // The same call as before, now with a plan that came from a file. Such a plan does not depend on
  // the job, so opening another job leaves it on show.
  b.store->showOpenedPlan(makePlan("opened"), "装柜方案_1.json");
  b.store->openJob(d, false);
  ASSERT_TRUE(b.store->plan());
  EXPECT_EQ(b.store->plan()->name(), "opened");
}

TEST(OpenedPlan, IsShownWithoutWritingAndStaysThroughJobChanges) {
  StoreFixture f;
  f.startWithBoxes({makeBox("a", "A")});
  f.store->toggleCandidateContainer("iso_40gp");  // job.json exists from here
  // The list of files and the text of job.json are both kept: one shows that no file is added, the
  // other that the existing one is not rewritten with something else.
  const auto filesBefore = f.files.filesStartingWith("");
  const std::string jobBefore = *f.files.get("job.json");
  const int before = f.notifications;

  f.store->showOpenedPlan(makePlan("opened"), "装柜方案_1.json");
  EXPECT_EQ(f.notifications, before + 1);
  ASSERT_TRUE(f.store->plan());
  EXPECT_EQ(f.store->openedPlanFile(), "装柜方案_1.json");
  EXPECT_TRUE(f.store->alternatives().empty());
  EXPECT_EQ(f.files.filesStartingWith(""), filesBefore);
  EXPECT_EQ(*f.files.get("job.json"), jobBefore);

  // Changes that drop a computed plan leave an opened one on show.
  f.store->toggleBoxSelection("a");
  f.store->setMode(PackingMode::multiCargo);
  f.store->setMode(PackingMode::singleCargo);
  f.store->replaceBox(makeBox("a", "A2"));
  f.store->clearQuantities();
  ASSERT_TRUE(f.store->plan());
  EXPECT_EQ(f.store->plan()->name(), "opened");

  // A computed plan takes its place, and is a computed one again.
  f.store->takeOverPlan(makePlan("computed"), {});
  EXPECT_FALSE(f.store->openedPlanFile());
  // The same toggle that left the opened plan alone above now removes the plan, which shows that
  // the store no longer treats it as opened.
  f.store->toggleBoxSelection("a");
  EXPECT_FALSE(f.store->plan());

  f.store->showOpenedPlan(makePlan("opened"), "b.json");
  f.store->clearResult();
  EXPECT_FALSE(f.store->plan());
  EXPECT_FALSE(f.store->openedPlanFile());

  // A failed computation ends the showing of an opened plan too, just as clearing the result does
  // above.
  f.store->showOpenedPlan(makePlan("opened"), "b.json");
  f.store->failComputation("x");
  EXPECT_FALSE(f.store->openedPlanFile());
}

}  // namespace
}  // namespace boxvane::store
