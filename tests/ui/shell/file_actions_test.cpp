// "保存任务…", "打开任务…" and "打开方案…" driven in the whole window, the
// file names given to the file dialogs through the modal seam.

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "export/plan_file.h"
#include "screens/setup/job_add_dialog.h"
#include "screens/setup/job_file_bar.h"
#include "screens/shell/app_pages.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/page_index.h"
#include "screens/shell/plan_page.h"
#include "screens/shell/result_area.h"
#include "screens/shell/result_panel.h"
#include "screens/shell/summary_card.h"
#include "screens/widgets/file_chooser.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"
#include "storage/job_document_file.h"
#include "storage/library_files.h"
#include "storage/utf8.h"
#include "tests/ui/shell/shell_fixtures.h"
#include "tests/ui/text_fits.h"
#include "views/load_canvas.h"
#include "views/load_view_3d.h"

using namespace boxvane;
using namespace boxvane::screens;
using boxvane::screens::testing::ShellStore;
namespace fixtures = boxvane::screens::testing;

namespace {

// Everything but id, name and length is fixed, the time stamp included, so two machines built with
// the same arguments hold equal cargo types.
BoxType cargo(const std::string& id, const std::string& name, double lengthMm) {
  BoxType::Fields f;
  f.id = id;
  f.name = name;
  f.realLengthMm = lengthMm;
  f.realWidthMm = 400;
  f.realHeightMm = 400;
  f.grossWeightKg = 18;
  f.updatedAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0};
  return BoxType(f);
}

// One machine: a store and the whole window over it.
struct Machine {
  ShellStore s;
  PageIndex index;
  // Declared last, so it is destroyed first, while the store and the page index it was built over
  // still exist.
  std::unique_ptr<MainShell> shell;

  // The theme goes on the application, not on this window, so each machine sets it anew and no
  // test inherits the dark one from the test before. The boxes are in the store before the window
  // is built over it.
  explicit Machine(std::vector<BoxType> boxes, bool dark = false) {
    applyTheme(*qApp, dark);
    s.load();
    for (const BoxType& box : boxes) s.store->addBox(box);
    shell = std::make_unique<MainShell>(index, appPages(*s.store), ShellTiming{qtTimers(), 0});
  }
  void showAt(int width, int height) {
    // Sized before it is shown, so the first layout is already the one for this size.
    shell->resize(width, height);
    shell->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    QApplication::processEvents();
  }
  template <typename W>
  W* find(const char* name) const {
    // Gives null when no child has both this object name and the type W. The callers use the
    // result unchecked, so a renamed button or view crashes the test rather than failing a
    // comparison.
    return shell->findChild<W*>(QString::fromLatin1(name));
  }
  // Clicks the button with the file dialog answered by `path` (and the
  // dialog after it by `then`), and waits for the work that follows off the
  // UI thread to come back.
  void clickWithFile(const char* button, const std::string& path, ModalAnswer then = {}) {
    // Both answers must be in place before the click, since the click is what opens the dialogs.
    // The file dialog's comes first because it is the first to be asked.
    answerFileDialog(shell.get(), QString::fromStdString(path));
    // An empty `then` presets nothing, for flows where no second dialog is expected.
    if (then) presetNextModal(shell.get(), std::move(then));
    find<QPushButton>(button)->click();
    // The count falls to zero only once each preset answer has been used, so a dialog that never
    // opens fails here.
    QTRY_COMPARE(pendingModalPresets(shell.get()), 0);
    // The second pass handles events that the first one gave rise to. Results that may take longer
    // are awaited by the tests themselves with QTRY_COMPARE or QTRY_VERIFY.
    QApplication::processEvents();
    QApplication::processEvents();
  }
  QString message() const { return SnackBarHost::of(shell.get())->currentText(); }
  // Brings widgets with different parents into the window's coordinates, so that their rectangles
  // can be compared with each other.
  QRect inWindow(const QWidget* w) const {
    return QRect(w->mapTo(shell.get(), QPoint(0, 0)), w->size());
  }
};

// The name goes through the UTF-8 conversions in both directions, so Chinese file names don't
// depend on the platform's own narrow encoding.
std::string pathIn(const boxvane::testing::TempDir& dir, const char* name) {
  return storage::utf8FromPath(dir.path() / storage::pathFromUtf8(name));
}

}  // namespace

// Qt Test runs each private slot as one test. Each builds its own machines, so no store or window
// state passes from one to the next.
class FileActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void aSavedJobOpensOnAnotherMachineWithItsCargoTypes() {
    boxvane::testing::TempDir dir;
    // Chinese characters and a space in the name, which must come back unchanged in the message at
    // the end.
    const std::string path = pathIn(dir, "出口 任务.json");
    Machine a({cargo("box_a", "纸箱 A", 600), cargo("box_b", "木箱 B", 1200)});
    a.showAt(1280, 720);
    store::AppStore& s = *a.s.store;
    s.setMode(PackingMode::multiCargo);
    s.toggleBoxSelection("box_a");
    s.toggleBoxSelection("box_b");
    s.setQuantity("box_b", 44);
    a.clickWithFile("saveJobButton", path);
    QTRY_COMPARE(a.message(), QStringLiteral("任务已保存"));
    const storage::JobDocumentReading saved = storage::readJobDocument(path);
    QVERIFY2(saved.document.has_value(), saved.problem.c_str());
    // Compares the whole document, so a part of the job lost or altered in writing or reading
    // shows here, before the second machine is involved.
    QVERIFY(*saved.document == s.jobDocument());

    // Another machine has neither type: it asks, and adds them when told to.
    Machine b({cargo("box_z", "别的货", 500)});
    b.showAt(1280, 720);
    QString asked;
    bool whole = false;
    // Runs while the dialog is open, and its return value is the dialog's answer. The findings go
    // out through the captured variables because QVERIFY returns without a value, which a lambda
    // returning an int can't do.
    b.clickWithFile("openJobButton", path, [&asked, &whole](QDialog& dialog) {
      auto* text = dialog.findChild<QLabel*>(QStringLiteral("jobAddText"));
      asked = text->text();
      // Every line of the text shows, and the buttons under it.
      dialog.adjustSize();
      // Applies the layout at once, so the geometry read below is current without a turn of the
      // event loop.
      dialog.layout()->activate();
      const QWidget* add = dialog.findChild<QPushButton*>(QStringLiteral("jobAddAccept"));
      // The label must be at least as high as its wrapped text needs at its present width, the
      // button must start at or below the label's end and lie inside the dialog, and no label may
      // be cut.
      whole = text->height() >= text->heightForWidth(text->width()) &&
              add->geometry().top() >= text->geometry().bottom() &&
              dialog.rect().contains(add->geometry()) &&
              boxvane::testing::cutLabels(dialog).isEmpty();
      return kJobAddAnswer;
    });
    QVERIFY(whole);
    QTRY_VERIFY(!b.s.store->selectedIds().empty());
    QVERIFY2(asked.contains(QStringLiteral("任务中有 2 种货物不在货物库中：「纸箱 A」、「木箱 B」")),
             qPrintable(asked));
    store::AppStore& t = *b.s.store;
    // The order counts as well as the ids: the rows come back in the order they were chosen in.
    QCOMPARE(t.selectedIds(), (std::vector<std::string>{"box_a", "box_b"}));
    QCOMPARE(t.quantityOf("box_b"), 44);
    QCOMPARE(t.mode(), PackingMode::multiCargo);
    // Its own box_z plus the two added ones.
    QCOMPARE(t.boxes().size(), std::size_t{3});
    QCOMPARE(b.message(), QStringLiteral("已打开任务「出口 任务.json」，已添加 2 种货物到库中"));
  }

  void cancellingOrDecliningLeavesTheLibraryAsItWas() {
    boxvane::testing::TempDir dir;
    const std::string path = pathIn(dir, "job.json");
    Machine a({cargo("box_a", "纸箱 A", 600), cargo("box_b", "木箱 B", 1200)});
    a.s.store->toggleBoxSelection("box_a");
    a.s.store->toggleBoxSelection("box_b");
    // Written straight to disk, without a window; only the opening side is tested here.
    QVERIFY(storage::writeJobDocument(path, a.s.store->jobDocument()).ok);

    // Has box_a but not box_b, so exactly one type of the job is missing and the question is
    // asked.
    Machine b({cargo("box_a", "纸箱 A", 600)});
    b.showAt(1280, 720);
    store::AppStore& t = *b.s.store;
    // A copy of the whole kept job, so that a change to something other than the selection is
    // noticed too.
    const KeptJob before = t.keptJob();
    b.clickWithFile("openJobButton", path, [](QDialog&) { return 0; });  // "取消"
    QCOMPARE(t.keptJob(), before);
    QVERIFY(t.selectedIds().empty());
    QCOMPARE(t.boxes().size(), std::size_t{1});

    // Declining still opens the job, but without the rows whose type is missing: of box_a and
    // box_b only box_a stays, and the library keeps its one type.
    b.clickWithFile("openJobButton", path, [](QDialog&) { return kJobDeclineAnswer; });
    QTRY_COMPARE(t.selectedIds(), std::vector<std::string>{"box_a"});
    QCOMPARE(t.boxes().size(), std::size_t{1});
    QVERIFY(b.message().contains(QStringLiteral("1 种货物不在货物库中，已去掉这些货物行")));

    // A cancelled file dialog does nothing at all.
    b.clickWithFile("openJobButton", "");
    // Box_a is still chosen from the declined opening just before.
    QCOMPARE(t.selectedIds(), std::vector<std::string>{"box_a"});
  }

  void aFileThatIsNoJobIsRefusedAndChangesNothing() {
    boxvane::testing::TempDir dir;
    const std::string path = pathIn(dir, "plan.json");
    // A well-formed plan without containers: it must be turned away for its kind, not for broken
    // content.
    boxvane::testing::writeWholeFile(dir.path() / "plan.json",
                                     exports::planFileText(fixtures::plan("方案", {})));
    Machine b({cargo("box_a", "纸箱 A", 600)});
    b.showAt(1280, 720);
    // Gives the job something to lose; with nothing chosen, a job wiped by the failed opening
    // would look unchanged.
    b.s.store->toggleBoxSelection("box_a");
    const KeptJob before = b.s.store->keptJob();
    b.clickWithFile("openJobButton", path);
    QTRY_COMPARE(b.message(),
                 QStringLiteral("无法打开任务：这是装柜方案文件，请用「打开方案…」打开"));
    QCOMPARE(b.s.store->keptJob(), before);
  }

  void aSavedPlanOpensReadOnlyIntoTheResultViews() {
    for (const bool dark : {false, true}) {
      boxvane::testing::TempDir dir;
      using fixtures::simpleLoad;
      const PackingPlan saved = fixtures::plan("装柜方案", {simpleLoad("20GP", 4), simpleLoad("40HQ", 2)});
      const std::string path = pathIn(dir, "装柜方案_20260307_091505.json");
      boxvane::testing::writeWholeFile(storage::pathFromUtf8(path), exports::planFileText(saved));
      Machine m({cargo("box_a", "纸箱 A", 600)}, dark);
      m.showAt(1280, 720);
      m.s.store->toggleBoxSelection("box_a");
      // The raw text of both files before the opening. Comparing it again below shows that looking
      // at a plan writes neither the job nor the settings.
      const auto jobBefore = m.s.files.get("job.json");
      const auto settingsBefore = m.s.files.get("settings.json");

      // The empty result area has its own button for opening a plan; "openPlanButton" is the one
      // used when a plan is already shown.
      m.clickWithFile("openPlanEmptyButton", path);
      QTRY_VERIFY(m.s.store->plan().has_value());
      QVERIFY(*m.s.store->plan() == saved);
      auto* area = m.shell->findChild<ResultArea*>();
      QCOMPARE(area->state(), ResultArea::State::plan);
      QVERIFY(area->openedTitle()->isVisible());
      QCOMPARE(area->openedTitle()->text(),
               QStringLiteral("已打开方案：装柜方案_20260307_091505.json"));
      // Two containers of two types: alternatives, as the comparison modes show them.
      QVERIFY(area->panel()->comparing());
      QVERIFY(m.find<views::LoadView3D>("resultLoadView")->isVisible());
      // The title sits inside the result card, above the summary.
      const QRect title = m.inWindow(area->openedTitle());
      QVERIFY(m.inWindow(area).contains(title));
      QVERIFY(title.bottom() < m.inWindow(area->panel()->summaryCard(0)).top());
      // In a small window the title comes on top of the page's one scroll,
      // and the picture keeps a usable height.
      m.shell->resize(900, 600);
      // Lets the page rearrange itself for the smaller window before anything is measured.
      QApplication::processEvents();
      QApplication::processEvents();
      QVERIFY(!m.shell->findChild<PlanPage*>()->sideBySide());
      QVERIFY(area->openedTitle()->isVisible());
      auto* view = m.find<views::LoadView3D>("resultLoadView");
      QVERIFY2(view->canvas()->height() >= 300, qPrintable(QString::number(view->canvas()->height())));
      QCOMPARE(m.s.files.get("job.json"), jobBefore);
      QCOMPARE(m.s.files.get("settings.json"), settingsBefore);

      // The job's changes leave it; "清除结果" closes it.
      m.s.store->toggleBoxSelection("box_a");
      // Box_a was chosen above, so this toggle takes it out again. The job really changes, and the
      // opened plan must stay.
      QVERIFY(m.s.store->plan().has_value());
      m.shell->findChild<PlanPage*>()->clearButton()->click();
      QVERIFY(!m.s.store->plan());
      QCOMPARE(area->state(), ResultArea::State::empty);
    }
  }

  void aFileThatIsNoPlanIsRefusedAndTheShownPlanStays() {
    boxvane::testing::TempDir dir;
    // The three files fail at different depths: not JSON at all, JSON of the wrong kind, and a
    // plan whose contents are impossible. In the last, the box starts at x = 5500 mm and is 1000
    // mm long, so it ends at 6500 mm in a container of 5898 mm.
    const struct {
      const char* name;
      std::string text;
      const char* message;
    } cases[] = {
        {"not json", "装柜方案", "无法打开方案：文件内容不是有效的 JSON"},
        {"a job", R"({"format":"boxvane-job","version":1,"job":{}})",
         "无法打开方案：这是装柜任务文件，请用「打开任务…」打开"},
        {"a box outside",
         exports::planFileText(fixtures::plan(
             "方案", {fixtures::load(fixtures::container("20GP", 5898, 2352, 2393),
                                    {{"box_a", "纸箱", 5500, 0, 0, 1000, 1000, 1000}})})),
         "无法打开方案：第 1 柜「20GP」第 1 件货物「纸箱」超出柜内空间"},
    };
    Machine m({});
    m.showAt(1280, 720);
    // A plan must be on show first, or there would be nothing for a refused file to replace.
    m.s.givePlan(fixtures::plan("计算的方案", {fixtures::simpleLoad("20GP", 3)}));
    for (const auto& c : cases) {
      const std::string path = pathIn(dir, c.name);
      boxvane::testing::writeWholeFile(storage::pathFromUtf8(path), c.text);
      // Removes the previous case's message, so that the text awaited below belongs to this file.
      SnackBarHost::of(m.shell.get())->dismiss();
      m.clickWithFile("openPlanButton", path);
      QTRY_COMPARE(m.message(), QString::fromUtf8(c.message));
      QCOMPARE(m.s.store->plan()->name(), std::string("计算的方案"));
      // The plan on show must not be taken for an opened one after a refusal.
      QVERIFY(!m.s.store->openedPlanFile());
    }
  }

  void theActionsAreWholeAtTheSizesUsersWorkAt() {
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(1280, 720), QSize(900, 600)}) {
        Machine m({cargo("box_a", "纸箱 A", 600)}, dark);
        m.showAt(size.width(), size.height());
        auto* bar = m.shell->findChild<JobFileBar*>();
        QVERIFY(bar->isVisible());
        for (QPushButton* button : {bar->openButton(), bar->saveButton()}) {
          QVERIFY(button->isVisible());
          // A button narrower than its size hint would cut its own label.
          QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
          QVERIFY(m.inWindow(bar).contains(m.inWindow(button)));
        }
        // Side by side without overlap: with the open button at x = 0 and 100 wide, the save
        // button passes from x = 100 on.
        QVERIFY(bar->saveButton()->x() > bar->openButton()->x() + bar->openButton()->width() - 1);
        auto* openPlan = m.find<QPushButton>("openPlanButton");
        QVERIFY(openPlan->isVisible());
        QVERIFY(m.shell->rect().contains(m.inWindow(openPlan)));
        QVERIFY(openPlan->width() >= openPlan->sizeHint().width());
      }
    }
  }
};

// Supplies main() with a QApplication. The moc file included below is needed because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_MAIN(FileActionsTest)
#include "file_actions_test.moc"
