// The number formats, the save steps and the library listing, without a
// window.

#include <QtTest>

#include "model/container_spec.h"
#include "screens/containers/container_entries.h"
#include "screens/containers/container_form.h"
#include "screens/containers/container_texts.h"
#include "screens/containers/dialog_geometry.h"
#include "model/number_text.h"
#include "tests/storage/test_folder.h"
#include "tests/ui/containers/runtime_dir.h"

using namespace boxvane;
using namespace boxvane::screens;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// value() throws for an unknown id, so a mistyped preset fails the test at once.
ContainerSpec preset(std::string_view id) { return presetById(id).value(); }

ContainerSpec withPayload(const ContainerSpec& spec, double kg) {
  auto f = spec.fields();
  f.maxPayloadKg = kg;
  return ContainerSpec(f);
}

}  // namespace

// Follows an edit without its dialog: formFor() turns a container into field texts, and
// buildContainer() turns the texts back into a container or a Refusal. The remaining tests cover
// what the page derives from containers: card lines, group titles, menus, the listing and the
// dialog's size.
class ContainerTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::prepareRuntimeDir(); }

  // Rows that are no number carry 0 as their value, because the same text also goes through
  // numberOrZero(), which turns a refused text into 0. A decimal comma is refused at this level,
  // although buildContainer() accepts "589,8".
  void parsesDecimals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "600" << true << 600.0;
    QTest::newRow("fraction") << "589.8" << true << 589.8;
    QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
    QTest::newRow("ideographic space") << "\u300012\u3000" << true << 12.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("plus sign") << "+7" << true << 7.0;
    QTest::newRow("minus sign") << "-3" << true << -3.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("trailing letters") << "12cm" << false << 0.0;
    QTest::newRow("decimal comma") << "12,5" << false << 0.0;
    QTest::newRow("two signs") << "+-3" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    // Lies beyond the range of a double, which ends near 1.8e308; such a text is refused instead
    // of becoming infinity.
    QTest::newRow("too large") << "1e400" << false << 0.0;
  }
  void parsesDecimals() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto parsed = parseDecimal(text.toStdString());
    QCOMPARE(parsed.has_value(), isNumber);
    QCOMPARE(numberOrZero(text.toStdString()), value);
  }

  void formatsFieldNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("centimetres");
    QTest::addColumn<QString>("whole");
    QTest::newRow("not a multiple of 10") << 5898.0 << "589.8" << "5898";
    QTest::newRow("multiple of 10") << 2340.0 << "234" << "2340";
    // An empty text stands for a value that is not set. buildContainer() reads it back as 0 for
    // the door width and the payload, but refuses it for an inner size.
    QTest::newRow("zero is empty") << 0.0 << "" << "";
    QTest::newRow("negative is empty") << -50.0 << "" << "";
    // Halves go up in both formats: 26580.5 mm is 2658.05 cm and becomes 2658.1, and the whole
    // number becomes 26581. Rounding halves to the even digit would give 2658 and 26580.
    QTest::newRow("half rounds away") << 26580.5 << "2658.1" << "26581";
    QTest::newRow("fraction of a millimetre") << 6002.5 << "600.3" << "6003";
  }
  void formatsFieldNumbers() {
    QFETCH(double, value);
    QFETCH(QString, centimetres);
    QFETCH(QString, whole);
    QCOMPARE(qs(centimetreText(value)), centimetres);
    QCOMPARE(qs(wholeTextIfPositive(value)), whole);
  }

  void volumeLineFromTexts_data() {
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("line");
    QTest::newRow("20'GP") << "589.8" << "235.2" << "239.3" << "容积约 33.20 m³";
    QTest::newRow("whole metres") << "600" << "240" << "260" << "容积约 37.44 m³";
    // A size that is empty or no number counts as 0 and makes the product 0, so the line can be
    // shown for half-filled fields without an error.
    QTest::newRow("one empty") << "600" << "" << "260" << "容积约 0.00 m³";
    QTest::newRow("letters") << "600" << "x" << "260" << "容积约 0.00 m³";
  }
  void volumeLineFromTexts() {
    QFETCH(QString, l);
    QFETCH(QString, w);
    QFETCH(QString, h);
    QFETCH(QString, line);
    QCOMPARE(qs(volumeLine(l.toStdString(), w.toStdString(), h.toStdString())), line);
  }

  // A payload of 0 drops the limit from the size line instead of showing "0 kg", and a container
  // without a door size has no door line at all.
  void cardLines() {
    const struct {
      ContainerSpec spec;
      const char* size;
      const char* door;  // null: no door line
    } cases[] = {
        {preset("iso_20gp"), "5.90 × 2.35 × 2.39 m · 33.2 m³ · 限重 28000 kg", "门框 234 × 228 cm"},
        {preset("iso_40ot"), "12.03 × 2.35 × 2.33 m · 65.9 m³ · 限重 26500 kg", nullptr},
        {withPayload(preset("air_ake"), 0), "1.56 × 1.53 × 1.63 m · 3.9 m³", nullptr},
    };
    for (const auto& c : cases) {
      QCOMPARE(qs(sizeLine(c.spec)), QString::fromUtf8(c.size));
      const auto door = doorLine(c.spec);
      // Settles presence first: QCOMPARE returns on a mismatch, so c.door is not null when the
      // next line reads it.
      QCOMPARE(door.has_value(), c.door != nullptr);
      if (door) QCOMPARE(qs(*door), QString::fromUtf8(c.door));
    }
  }

  // Headings and the editor's type box word some types differently: truck is "公路货车" as a heading
  // and "卡车" in the editor. Sea and air read alike in both, so those two rows would not reveal a
  // mix-up.
  void groupTitlesDifferFromTypeLabels() {
    const struct {
      ContainerType type;
      const char* title;
    } cases[] = {{ContainerType::sea, "海运集装箱"},
                 {ContainerType::truck, "公路货车"},
                 {ContainerType::rail, "铁路车厢"},
                 {ContainerType::air, "航空集装箱"},
                 {ContainerType::custom, "其他"}};
    for (const auto& c : cases) QCOMPARE(groupTitle(c.type), std::string_view(c.title));
  }

  void formOfTheStandardBox() {
    const ContainerForm form = formFor(preset("iso_20gp"));
    const ContainerForm expected{"20'GP 标准干货箱", "589.8", "235.2", "239.3", "234", "228",
                                 "2800", "28000", "2200", ContainerType::sea};
    QVERIFY(form == expected);
    QVERIFY(formFor(std::nullopt) == ContainerForm{});
  }

  // The values pass through text and back without loss, 5898 mm as "589.8" and again 5898. Only
  // builtIn changes, since the result belongs to the user.
  void savingAnUnchangedPresetKeepsItsValues() {
    const ContainerSpec original = preset("iso_20gp");
    const auto outcome = buildContainer(formFor(original), original);
    const auto* spec = std::get_if<ContainerSpec>(&outcome);
    QVERIFY(spec != nullptr);
    auto expected = original.fields();
    expected.builtIn = false;
    QVERIFY(spec->fields() == expected);
  }

  void newTypeWithNameAndInnerSizeOnly() {
    // A new type's id is "ctn_" followed by the clock's value, so a fixed clock makes it
    // predictable. The clock has to be in place before buildContainer() runs, and is declared
    // first so that it outlives the ScopedClock.
    testing::FixedClock clock(1'700'000'000'123'456);
    ScopedClock scoped(clock);
    ContainerForm form;
    form.name = "  特种车厢 ";
    form.innerLength = "600";
    form.innerWidth = "240";
    form.innerHeight = "260";
    const auto outcome = buildContainer(form, std::nullopt);
    const auto* spec = std::get_if<ContainerSpec>(&outcome);
    QVERIFY(spec != nullptr);
    ContainerSpec::Fields expected;
    expected.id = "ctn_1700000000123456";
    expected.name = "特种车厢";
    expected.innerLengthMm = 6000;
    expected.innerWidthMm = 2400;
    expected.innerHeightMm = 2600;
    // The form sets no type, so custom is what an untouched form yields.
    expected.type = ContainerType::custom;
    QVERIFY(spec->fields() == expected);
  }

  void payloadRoundedInTheEditorIsSavedRounded() {
    const ContainerSpec spec = withPayload(preset("iso_20gp"), 26580.5);
    const ContainerForm form = formFor(spec);
    QCOMPARE(qs(form.maxPayload), QString("26581"));
    const auto saved = std::get<ContainerSpec>(buildContainer(form, spec));
    QCOMPARE(saved.maxPayloadKg(), 26581.0);
  }

  // Fields are read independently: clearing the door width stores 0 and leaves the door height at
  // 2280. Commas are read as decimal points, so "2800,5" becomes 2800.5.
  void emptyTextsCountAsZeroAndCommasAsPoints() {
    ContainerForm form = formFor(preset("iso_20gp"));
    form.doorWidth = "";
    form.maxPayload = "";
    form.freight = "2800,5";
    form.innerLength = "589,8";
    const auto saved = std::get<ContainerSpec>(buildContainer(form, preset("iso_20gp")));
    QCOMPARE(saved.doorWidthMm(), 0.0);
    QCOMPARE(saved.doorHeightMm(), 2280.0);
    QCOMPARE(saved.maxPayloadKg(), 0.0);
    QCOMPARE(saved.freightCost(), 2800.5);
    QCOMPARE(saved.innerLengthMm(), 5898.0);
  }

  // Values no real container has are refused, naming the field.
  void implausibleEntriesAreRefused() {
    // Each row spoils one field of a form that is otherwise valid, so the refusal can only come
    // from that field. The limits are passed narrowly: 1000 t is 1000000 kg, one less than the
    // entry, and 100 m is 10000 cm, half a centimetre less than "10000,5".
    const struct {
      std::string ContainerForm::*field;
      const char* text;
      const char* refusal;
    } cases[] = {
        {&ContainerForm::doorWidth, "宽", "「门宽」请输入数字"},
        {&ContainerForm::freight, "abc", "「单柜运费」请输入数字"},
        {&ContainerForm::freight, "-100", "「单柜运费」不能为负数"},
        {&ContainerForm::tare, "-1", "「皮重」不能为负数"},
        {&ContainerForm::maxPayload, "1000001", "「最大载重」不能超过 1000 t"},
        {&ContainerForm::innerLength, "10000,5", "「内长」不能超过 100 m"},
        {&ContainerForm::doorHeight, "-228", "「门高」不能为负数"},
    };
    for (const auto& c : cases) {
      ContainerForm form = formFor(preset("iso_20gp"));
      form.*(c.field) = c.text;
      const auto outcome = buildContainer(form, preset("iso_20gp"));
      const auto* refused = std::get_if<Refusal>(&outcome);
      QVERIFY2(refused != nullptr, c.text);
      QCOMPARE(qs(refused->text), QString::fromUtf8(c.refusal));
    }
  }

  void refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty name") << "" << "260" << kNameMissing;
    QTest::newRow("blank name") << " \u3000 " << "260" << kNameMissing;
    // Both entries are wrong here, and the message about the name wins.
    QTest::newRow("name checked first") << "" << "0" << kNameMissing;
    QTest::newRow("zero height") << "箱" << "0" << kInnerSizeMissing;
    // A negative inner size counts as missing, unlike a negative door height, which gets a message
    // of its own.
    QTest::newRow("negative height") << "箱" << "-1" << kInnerSizeMissing;
    QTest::newRow("empty height") << "箱" << "" << kInnerSizeMissing;
    QTest::newRow("letters") << "箱" << "高" << QString("「内高」请输入数字");
  }
  void refusals() {
    QFETCH(QString, name);
    QFETCH(QString, height);
    QFETCH(QString, refusal);
    ContainerForm form;
    form.name = name.toStdString();
    form.innerLength = "600";
    form.innerWidth = "240";
    form.innerHeight = height.toStdString();
    const auto outcome = buildContainer(form, std::nullopt);
    const auto* refused = std::get_if<Refusal>(&outcome);
    QVERIFY(refused != nullptr);
    QCOMPARE(qs(refused->text), refusal);
  }

  // An edited preset is listed twice: among the user's containers with neither flag set, and in
  // its preset group in place of the built-in version, marked as modified. A container with an id
  // of its own stays out of the groups, so their sizes are those of the presets alone.
  void listingReplacesEditedPresetsAndGroupsByType() {
    const auto presets = builtInPresets();
    auto edited = preset("iso_40hq").fields();
    edited.builtIn = false;
    edited.name = "改过的高柜";
    ContainerSpec::Fields own;
    own.id = "ctn_1";
    own.name = "自有";
    const std::vector<ContainerSpec> user{ContainerSpec(own), ContainerSpec(edited)};

    const LibraryListing listing = listLibrary(presets, user);
    QCOMPARE(listing.own.size(), std::size_t{2});
    QCOMPARE(qs(listing.own[1].spec.name()), QString("改过的高柜"));
    QVERIFY(!listing.own[1].builtIn && !listing.own[1].modified);

    const std::vector<std::pair<ContainerType, std::size_t>> groups{
        {ContainerType::sea, 8}, {ContainerType::truck, 5}, {ContainerType::rail, 2},
        {ContainerType::air, 2}};
    QCOMPARE(listing.groups.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      QCOMPARE(listing.groups[i].type, groups[i].first);
      QCOMPARE(listing.groups[i].cards.size(), groups[i].second);
    }
    const auto& sea = listing.groups[0].cards;
    QCOMPARE(qs(sea[2].spec.name()), QString("改过的高柜"));  // the preset's place is kept
    for (std::size_t i = 0; i < sea.size(); ++i) {
      QVERIFY(sea[i].builtIn);
      QCOMPARE(sea[i].modified, i == 2);
    }
  }

  // Built-in cards offer no delete, and a reset appears only once the preset is modified.
  // Comparing whole vectors fixes the order of the entries as well.
  void cardMenusFollowTheFlags() {
    using A = CardAction;
    const struct {
      bool builtIn;
      bool modified;
      std::vector<A> actions;
    } cases[] = {{false, false, {A::edit, A::remove}},
                 {true, false, {A::edit}},
                 {true, true, {A::edit, A::reset}}};
    for (const auto& c : cases) QVERIFY(cardActions(c.builtIn, c.modified) == c.actions);
  }

  // The margins change with the window's width: at 720 the dialog gets 720 - 240 = 480, while at
  // 719 it has 719 - 24 = 695, capped to 520, so the narrower window holds the wider dialog. A
  // window smaller than its margins, such as 10 - 24, gives 0 and not a negative size.
  void dialogFitsItsWindow() {
    const struct {
      int w, h;
      DialogSize size;
    } cases[] = {
        {1400, 900, {520, 640}},  // capped
        {720, 700, {480, 580}},   // wide margins: 120 and 60
        {719, 700, {520, 640}},   // narrow margins: 12 and 16
        {400, 500, {376, 468}},
        {10, 10, {0, 0}},
    };
    for (const auto& c : cases) QVERIFY(fitDialog(c.w, c.h, kContainerEditorLimits) == c.size);
  }
};

// No widget is created here, so an application object without a display is enough.
QTEST_GUILESS_MAIN(ContainerTextsTest)
#include "container_texts_test.moc"
