// What the window tells of the data folder's files: one unreadable file in
// a snack bar, several in a banner above the page, and a failed save with
// "重试", which writes the file again.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "screens/shell/app_root.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/page_index.h"
#include "screens/widgets/snack_bar.h"
#include "store/app_store.h"
#include "store/start_up.h"
#include "tests/storage/test_folder.h"

using namespace boxvane;
using namespace boxvane::screens;

namespace {

// Bare widgets in place of the real pages, so what the tests find in the window comes from its
// frame and notices. The index is captured by value because the factories are called after the
// loop has ended.
ShellPages plainPages() {
  ShellPages pages;
  for (int i = 0; i < kPageCount; ++i) {
    pages[static_cast<std::size_t>(i)] = [i](QWidget* parent) {
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("testPage_%1").arg(i));
      return page;
    };
  }
  return pages;
}

// A window over a scratch data folder whose disk the test controls.
struct Window {
  testing::ProfileFolder files;
  // Taken from `files` before the store is built over the same folder, so the order of these
  // members matters. Tests script the disk through this handle while the store is in use.
  std::shared_ptr<testing::ScriptedFaults> faults = files.withFaults();
  store::InlineExecutor io;
  store::InlineExecutor ui;
  store::AppStore store{files.folder, io, ui};
  PageIndex page;
  SystemTheme system;
  // Last member, so the window is destroyed before the store, page index and theme it was built
  // with.
  std::unique_ptr<AppRoot> root;

  // Files and read faults must be set up before this call, since the data folder is loaded here.
  // The window is shown first and the store started after it, so notices from loading reach a
  // window that is already there.
  void open(QSize size = {1280, 720}) {
    root = std::make_unique<AppRoot>(store, page, system, plainPages());
    root->resize(size);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root.get()));
    store::startUp(store);
    QApplication::processEvents();
  }
  SnackBarHost* snacks() const { return SnackBarHost::of(root.get()); }
  QStringList bannerLines() const {
    QStringList lines;
    // No banner gives an empty list, so a test can compare the count without checking for null.
    if (!root->shell()->banner()) return lines;
    for (auto* label :
         root->shell()->banner()->findChildren<QLabel*>(QStringLiteral("noticeBannerLine"))) {
      lines << label->text();
    }
    return lines;
  }
};

}  // namespace

class FileNoticesTest : public QObject {
  Q_OBJECT

 private slots:
  void oneUnreadableFileIsToldInASnackBar() {
    Window w;
    // The content is plain valid JSON, so the denied read is the only reason for the notice.
    w.files.put("boxes.json", R"({"version":2,"items":[]})");
    w.faults->denyReading("boxes.json");
    w.open();
    QCOMPARE(w.snacks()->currentText(), QStringLiteral("货物库文件无法读取，本次不会覆盖它"));
    QVERIFY(!w.root->shell()->banner());
    // There is nothing to retry for a file that couldn't be read, so the bar has no button.
    QVERIFY(!w.snacks()->current()->findChild<QPushButton*>(QStringLiteral("snackBarAction")));
  }

  // Qt Test pairs this with the test of the same name without "_data" and runs that test once for
  // each row.
  void severalUnreadableFilesShareABannerAboveThePage_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("900x600") << QSize(900, 600);
    QTest::newRow("narrow, with the bottom bar") << QSize(600, 700);
  }

  void severalUnreadableFilesShareABannerAboveThePage() {
    QFETCH(QSize, size);
    Window w;
    // Two kinds of failure. This file can be read but holds a number where the theme's name
    // belongs, so it is set aside under another name; options.json can't be read at all and stays
    // where it is.
    w.files.put("settings.json", R"({"themeMode":3})");
    w.files.put("options.json", "[]");
    w.faults->denyReading("options.json");
    w.open(size);
    const QStringList lines = w.bannerLines();
    QCOMPARE(lines.size(), 2);
    // Only the start is compared, because the new file name goes on after "unreadable-".
    QVERIFY2(lines[0].startsWith(QStringLiteral("设置文件无法读取，原文件已另存为 settings.json.unreadable-")),
             qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("算法选项文件无法读取，本次不会覆盖它"));
    // The banner replaces the snack bar; the same trouble isn't told twice.
    QCOMPARE(w.snacks()->current(), nullptr);

    // Above the page, inside the window, clear of the rail or bar.
    QWidget* banner = w.root->shell()->banner();
    QWidget* page = w.root->shell()->currentPage();
    const QRect bannerBox(banner->mapTo(w.root.get(), QPoint(0, 0)), banner->size());
    const QRect pageBox(page->mapTo(w.root.get(), QPoint(0, 0)), page->size());
    QVERIFY(w.root->rect().contains(bannerBox));
    QVERIFY(bannerBox.bottom() < pageBox.top());
    QCOMPARE(bannerBox.left(), pageBox.left());
    QCOMPARE(bannerBox.width(), pageBox.width());
    for (auto* label : banner->findChildren<QLabel*>(QStringLiteral("noticeBannerLine"))) {
      QVERIFY(label->width() <= banner->width());
      // A wrapped line must get the full height its text needs at this width, which matters most
      // in the narrow window.
      QVERIFY(label->height() >= label->heightForWidth(label->width()));
    }

    QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("noticeBannerClose")),
                      Qt::LeftButton);
    QTRY_VERIFY(!w.root->shell()->banner());
    // The frame around the banner has to go too, or it would keep its space above the page.
    QTRY_VERIFY(!w.root->findChild<QWidget*>(QStringLiteral("noticeBannerFrame")));
    QApplication::processEvents();
    // The page takes over the freed height; `pageBox` still holds its size from before the
    // closing.
    QVERIFY(page->height() > pageBox.height());
  }

  void aFailedSaveIsToldOnceAndRetried() {
    Window w;
    w.open();
    QCOMPARE(w.snacks()->current(), nullptr);
    // Set only after a clean start, so the change of theme below is the first save to fail.
    w.faults->setSpaceLeft(0);
    w.store.setThemeMode(storage::ThemeMode::dark);
    QVERIFY2(w.snacks()->currentText().startsWith(QStringLiteral("保存失败：")),
             qPrintable(w.snacks()->currentText()));
    // A second failed save of the same file while its notice is still up must not queue another
    // one.
    w.store.setSetupPanelWidth(500);
    QCOMPARE(w.snacks()->queued(), 0);

    auto* retry = w.snacks()->current()->findChild<QPushButton*>(QStringLiteral("snackBarAction"));
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("重试"));
    // The disk must have room again before the click, or the retry would fail like the first save.
    w.faults->setSpaceLeft(testing::ScriptedFaults::kUnlimited);
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(w.store.failingSaves().empty());
    // One retry brings both changes to disk, the dark theme and the width of 500: it writes the
    // settings as they are now, not as they were at the first failure.
    const Json settings = Json::parse(*w.files.get("settings.json"));
    QCOMPARE(QString::fromStdString(settings["themeMode"].get<std::string>()),
             QStringLiteral("dark"));
    QCOMPARE(settings["setupPanelWidth"].get<double>(), 500.0);
    // Once the save has succeeded the bar goes away, and no other notice takes its place.
    QTRY_COMPARE(w.snacks()->current(), nullptr);
  }
};

QTEST_MAIN(FileNoticesTest)
#include "file_notices_test.moc"
