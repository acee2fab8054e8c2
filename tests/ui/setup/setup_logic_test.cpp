// The setup panel's texts and the limits of its number entries, without
// widgets.

#include <QtTest>

#include <string>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "screens/setup/setup_texts.h"

using namespace boxvane;
using namespace boxvane::screens::setup;

// Checks the functions that turn modes, quantities and specs into the panel's texts, and those
// that read typed numbers and keep them within limits. The table-driven tests come in pairs:
// QtTest runs the _data function first, then the test once per row, which fetches its columns by
// name. Results in standard strings go through q so that they compare as QString and a failure
// prints both texts. Declaring the meta-type lets PackingMode be a column of such a table.
Q_DECLARE_METATYPE(boxvane::PackingMode)

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// A string_view need not end in a null character, so the length is passed along with the pointer.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Builds a container with fixed inner measures, so tests vary just the type, payload and freight.
// A payload or freight of 0 means there is none to show. The name is copied from f.id because the
// parameter has already been moved from.
ContainerSpec spec(std::string id, ContainerType type, double payload = 0, double freight = 0) {
  ContainerSpec::Fields f;
  f.id = std::move(id);
  f.name = f.id;
  f.innerLengthMm = 12032;
  f.innerWidthMm = 2352;
  f.innerHeightMm = 2698;
  f.maxPayloadKg = payload;
  f.freightCost = freight;
  f.type = type;
  return ContainerSpec(f);
}

}  // namespace

class SetupLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void quantityBox_data() {
    QTest::addColumn<PackingMode>("mode");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("caption");
    // With quantity 0, single cargo reads as automatic; the multi cargo and volume ratio rows show
    // a plain 0 instead.
    QTest::newRow("single cargo, nothing typed")
        << PackingMode::singleCargo << 0 << "自动" << "各柜可装 ▾";
    QTest::newRow("single cargo, typed") << PackingMode::singleCargo << 4 << "4" << "件 ▾";
    QTest::newRow("multi cargo, none") << PackingMode::multiCargo << 0 << "0" << "件 ▾";
    QTest::newRow("volume ratio, none") << PackingMode::volumeRatio << 0 << "0" << "件 ▾";
    QTest::newRow("max load, some") << PackingMode::maxLoad << 12 << "12" << "件 ▾";
  }
  void quantityBox() {
    QFETCH(PackingMode, mode);
    QFETCH(int, quantity);
    QFETCH(QString, main);
    QFETCH(QString, caption);
    QCOMPARE(q(quantityMainText(mode, quantity)), main);
    QCOMPARE(q(quantityCaption(mode, quantity)), caption);
  }

  // Quantities are read leniently (the dialog clamps); ratios and priorities
  // are whole numbers held to their range, and what is no whole number is
  // refused naming the field. "" in a column: no value; "!" + message: refused.
  void typedEntries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("priority");
    // One text, three upper limits: 12345678 is cut to 9999999 as a quantity, 9999 as a ratio and
    // 999 as a priority.
    QTest::newRow("too large") << "12345678" << 9999999 << "9999" << "999";
    // These 21 digits do not fit a 64-bit integer. They must still count as too large and give the
    // maximum, neither wrapping round nor being refused as no number.
    QTest::newRow("far too large") << "123456789012345678901" << 9999999 << "9999" << "999";
    QTest::newRow("letters") << "abc" << 0 << "!「体积比」请输入整数" << "!「优先级」请输入整数";
    QTest::newRow("empty") << "" << 0 << "" << "";
    // The lower limits differ: a ratio of 0 is raised to 1, while 0 is a valid priority.
    QTest::newRow("zero") << "0" << 0 << "1" << "0";
    // A negative number is refused with its own message, not raised to the lower limit as 0 is for
    // the ratio; the quantity reading just gives 0.
    QTest::newRow("negative") << "-5" << 0 << "!「体积比」不能为负数" << "!「优先级」不能为负数";
    QTest::newRow("fraction") << "2.5" << 0 << "!「体积比」请输入整数" << "!「优先级」请输入整数";
    QTest::newRow("plain") << "42" << 42 << "42" << "42";
    // 1500 lies within the ratio's limit of 9999 but above the priority's 999, so only the
    // priority is cut.
    QTest::newRow("over a thousand") << "1500" << 1500 << "1500" << "999";
  }
  void typedEntries() {
    QFETCH(QString, text);
    QFETCH(int, quantity);
    QFETCH(QString, ratio);
    QFETCH(QString, priority);
    const std::string t = text.toStdString();
    QCOMPARE(typedQuantity(t), quantity);
    // Writes a reading in the notation of the table's columns. The refusal is tested first because
    // std::get throws when the variant holds the other alternative. An empty optional becomes an
    // empty string, so "no value" stays distinct from "0".
    const auto shown = [](const IntegerReading& reading) {
      if (const auto* refusal = std::get_if<FieldRefusal>(&reading)) {
        return QStringLiteral("!") + QString::fromStdString(refusal->message);
      }
      const auto& value = std::get<std::optional<long long>>(reading);
      return value ? QString::number(*value) : QString();
    };
    QCOMPARE(shown(readVolumeRatio(t)), ratio);
    QCOMPARE(shown(readPriority(t)), priority);
  }

  void steppers_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    // Decreasing stops at 0, so a quantity never turns negative.
    QTest::newRow("zero") << 0 << 1 << 0;
    QTest::newRow("some") << 10 << 11 << 9;
    // Increasing stops at 999999, which is lower than the 9999999 that can be typed; decreasing
    // still works from there.
    QTest::newRow("stepping limit") << 999999 << 999999 << 999998;
    // A typed quantity above the stepping limit is not pulled down by "+".
    QTest::newRow("typed maximum") << 9999999 << 9999999 << 9999998;
  }
  void steppers() {
    QFETCH(int, quantity);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(quantityAfterIncrease(quantity), up);
    QCOMPARE(quantityAfterDecrease(quantity), down);
  }

  void summary_data() {
    QTest::addColumn<PackingMode>("mode");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("single, automatic")
        << PackingMode::singleCargo << 0 << "自动算各柜可装量 · 3 种柜型";
    QTest::newRow("single, typed") << PackingMode::singleCargo << 7 << "待装 7 件 · 3 种柜型";
    QTest::newRow("multi, none") << PackingMode::multiCargo << 0 << "待装 0 件 · 3 种柜型";
    QTest::newRow("max load") << PackingMode::maxLoad << 30 << "待装 30 件 · 3 种柜型";
  }
  void summary() {
    QFETCH(PackingMode, mode);
    QFETCH(int, total);
    QFETCH(QString, text);
    // The 3 is the number of container types, which ends up in the expected texts; only the mode
    // and total vary.
    QCOMPARE(q(computeSummary(mode, total, 3)), text);
  }

  void computeLabels() {
    QCOMPARE(q(computeLabel(PackingMode::multiCargo)), "计算最省运费的装柜方案");
    QCOMPARE(q(computeLabel(PackingMode::singleCargo)), "对比各柜型装柜情况");
    QCOMPARE(q(computeLabel(PackingMode::volumeRatio)), "按体积比例混装计算");
    QCOMPARE(q(computeLabel(PackingMode::maxLoad)), "尽量多装计算");
  }

  void containerSubtitle_data() {
    QTest::addColumn<double>("payload");
    QTest::addColumn<double>("freight");
    QTest::addColumn<QString>("text");
    // The measures are rounded to two decimals, the volume to one: 12.032 × 2.352 × 2.698 m is
    // about 76.35 m³, shown as 76.4.
    const QString size = "12.03 × 2.35 × 2.70 m · 76.4 m³";
    QTest::newRow("no limits") << 0.0 << 0.0 << size;
    QTest::newRow("payload") << 28600.0 << 0.0 << size + " · 限重 28600 kg";
    // Freight is shown in whole units, so 2000.4 becomes 2000.
    QTest::newRow("freight") << 0.0 << 2000.4 << size + " · 运费 ¥2000";
    QTest::newRow("both") << 26500.0 << 3200.0 << size + " · 限重 26500 kg · 运费 ¥3200";
  }
  void containerSubtitle() {
    QFETCH(double, payload);
    QFETCH(double, freight);
    QFETCH(QString, text);
    QCOMPARE(q(containerPickerSubtitle(spec("c", ContainerType::sea, payload, freight))), text);
  }

  void groupsKeepFirstOccurrence() {
    // Types are interleaved on purpose. Groups come in order of first appearance, truck (a, c),
    // sea (b, e), custom (d), and members keep their library order within a group.
    const std::vector<ContainerSpec> library{
        spec("a", ContainerType::truck), spec("b", ContainerType::sea),
        spec("c", ContainerType::truck), spec("d", ContainerType::custom),
        spec("e", ContainerType::sea)};
    const auto groups = groupByType(library);
    QCOMPARE(groups.size(), std::size_t{3});
    QCOMPARE(q(containerGroupTitle(groups[0].first)), "公路货车");
    QCOMPARE(q(containerGroupTitle(groups[1].first)), "海运集装箱");
    QCOMPARE(q(containerGroupTitle(groups[2].first)), "自定义");
    QCOMPARE(q(groups[0].second[1].id()), "c");
    QCOMPARE(q(groups[1].second[1].id()), "e");
    // No container in the list has these two types, so their titles are checked directly.
    QCOMPARE(q(containerGroupTitle(ContainerType::rail)), "铁路车厢");
    QCOMPARE(q(containerGroupTitle(ContainerType::air)), "航空集装箱");
  }

  void cargoSubtitles() {
    BoxType::Fields f;
    f.realLengthMm = 600;
    f.realWidthMm = 400;
    f.realHeightMm = 400;
    // Only the loading length is set apart from the real one. The subtitle uses it, 605 mm
    // rounding to 61 cm, while width and height fall back to the real 400 mm. The weight is
    // rounded as well, 18.4 to 18.
    f.loadLengthMm = 605;
    f.grossWeightKg = 18.4;
    const BoxType plain(f);
    QCOMPARE(q(cargoLineSubtitle(plain)), "61×40×40 cm · 18 kg");
    QCOMPARE(q(cargoPickerSubtitle(plain, 0)), "61×40×40 cm · 18 kg · 待装 0 件");
    // The second box type differs from the first in its rules alone, so the added note can come
    // from nothing else.
    f.rules = rulesForPreset(RulePreset::noStack);
    const BoxType restricted(f);
    QCOMPARE(q(cargoLineSubtitle(restricted)), "61×40×40 cm · 18 kg · 有限制");
    QCOMPARE(q(cargoPickerSubtitle(restricted, 10)), "61×40×40 cm · 18 kg · 待装 10 件 · 有限制");
  }

  void containerCount() { QCOMPARE(q(containerCountText(17)), "共 17 种可用柜型"); }
};

// Runs without an application object, so tests added here must not create widgets.
QTEST_APPLESS_MAIN(SetupLogicTest)
#include "setup_logic_test.moc"
