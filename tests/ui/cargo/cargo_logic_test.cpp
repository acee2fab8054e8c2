// The cargo screens' number rules, save steps, automatic colours and copies,
// without widgets.

#include <QtTest>

#include <optional>
#include <string>

#include "model/box_type.h"
#include "screens/cargo/cargo_draft.h"
#include "screens/cargo/cargo_grid.h"
#include "screens/cargo/import_plan.h"
#include "screens/cargo/cargo_texts.h"
#include "model/number_text.h"
#include "views/cargo_colours.h"

using namespace boxvane;
using namespace boxvane::screens::cargo;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The sizes are centimetre text, as typed into the form. What the four arguments don't cover keeps
// the value that newCargoDraft gives it, so a test only sets the fields it is about.
CargoDraft draftWith(const char* name, const char* l, const char* w, const char* h) {
  CargoDraft d = newCargoDraft();
  d.name = name;
  d.length = l;
  d.width = w;
  d.height = h;
  return d;
}

// Returns a reference into the variant that was passed in. Given a temporary, it lives only until
// the end of the full expression, so callers copy it into a BoxType or read it in the same
// statement. A refusal ends the whole run through qFatal, because there is no box to return and
// QCOMPARE cannot be used in a function with a return value.
const BoxType& savedBox(const CargoSaveResult& result) {
  if (const auto* refusal = std::get_if<CargoRefusal>(&result)) {
    qFatal("refused: %s", refusal->message.c_str());
  }
  return std::get<BoxType>(result);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row, so the two names and the column names in QFETCH
// have to stay in step.
class CargoLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // Stored sizes are millimetres and shown ones centimetres with at most one decimal. 602.5 mm is
  // 60.25 cm and reads "60.3", since halves round away from zero; 12030 mm reads "1203" because a
  // zero decimal is dropped. Zero gives an empty text rather than "0".
  void centimetreText_data() {
    QTest::addColumn<double>("mm");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero is empty") << 0.0 << "";
    QTest::newRow("whole tens") << 600.0 << "60";
    QTest::newRow("half centimetre") << 605.0 << "60.5";
    QTest::newRow("quarter rounds up") << 602.5 << "60.3";
    QTest::newRow("one millimetre") << 1.0 << "0.1";
    QTest::newRow("metres") << 12030.0 << "1203";
  }
  void centimetreText() {
    QFETCH(double, mm);
    QFETCH(QString, shown);
    QCOMPARE(q(screens::cargo::centimetreText(mm)), shown);
  }

  // One value is formatted under both rules. A weight has at most one decimal and drops it when it
  // is zero, while a price keeps at least one and up to two: 18 gives "18" and "18.0", 18.25 gives
  // "18.3" and "18.25".
  void weightAndPriceTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("price");
    QTest::newRow("zero") << 0.0 << "" << "";
    QTest::newRow("whole") << 18.0 << "18" << "18.0";
    QTest::newRow("two decimals") << 18.25 << "18.3" << "18.25";
    QTest::newRow("one decimal") << 0.5 << "0.5" << "0.5";
    QTest::newRow("tenth") << 0.1 << "0.1" << "0.1";
  }
  void weightAndPriceTexts() {
    QFETCH(double, value);
    QFETCH(QString, weight);
    QFETCH(QString, price);
    QCOMPARE(q(weightText(value)), weight);
    QCOMPARE(q(priceText(value)), price);
  }

  // The 0.0 in the refused rows is a filler that is never compared, because the test looks at the
  // value only when a number is expected.
  void readDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "60" << true << 60.0;
    QTest::newRow("blanks around") << " 60.25 " << true << 60.25;
    QTest::newRow("negative") << "-0.5" << true << -0.5;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("exponent") << "6e1" << true << 60.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    // The parser itself takes no decimal comma, yet saveCargoDraft reads "40,5" as 40.5 in the
    // tests below, so commas are dealt with outside parseDecimal.
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("trailing letters") << "60cm" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    // 1e400 lies above the largest double, about 1.8e308, and is refused instead of turning into
    // infinity.
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
  }
  void readDecimal() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto read = boxvane::parseDecimal(text.toStdString());
    // This has to come before the value check: a failed QCOMPARE leaves the function, so an empty
    // optional is never dereferenced.
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber) QCOMPARE(*read, value);
  }

  void readInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("digits") << "12345678" << true << 12345678LL;
    QTest::newRow("signed") << "-3" << true << -3LL;
    QTest::newRow("blanks") << " 7 " << true << 7LL;
    // Unlike parseDecimal, which refuses what doesn't fit, parseInteger clamps to the largest
    // 64-bit value and still reports a number. A caller therefore has to apply its own upper
    // limit.
    QTest::newRow("too many digits saturate")
        << "99999999999999999999999" << true << std::numeric_limits<qlonglong>::max();
    QTest::newRow("fraction") << "1.5" << false << 0LL;
    QTest::newRow("letters") << "abc" << false << 0LL;
    QTest::newRow("sign alone") << "-" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
  }
  void readInteger() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(qlonglong, value);
    const auto read = boxvane::parseInteger(text.toStdString());
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber) QCOMPARE(*read, value);
  }

  // 2.675 has no exact double and is stored slightly below, so plain printf rounding would give
  // "2.67"; fixedText has to give "2.68". -2.5 goes away from zero to "-3", and -0.04 must not
  // leave a minus sign in front of a zero.
  void fixedTextRoundsHalfAway() {
    QCOMPARE(q(fixedText(2.675, 2)), "2.68");
    QCOMPARE(q(fixedText(-2.5, 0)), "-3");
    QCOMPARE(q(fixedText(-0.04, 1)), "0.0");
  }

  // Follows one box through save, reopen, save unchanged and save with another margin. Passing no
  // id creates a box with a new one; passing box.id() keeps the identity.
  void newCargoIsConvertedToMillimetres() {
    CargoDraft d = draftWith("标准纸箱", "60", "40", "40");
    d.margin = "0.5";
    d.gross = "18";
    const BoxType box = savedBox(saveCargoDraft(d, std::nullopt, 0));
    QCOMPARE(box.realLengthMm(), 600.0);
    QCOMPARE(box.realWidthMm(), 400.0);
    QCOMPARE(box.realHeightMm(), 400.0);
    // The margin is added once per dimension, not once per side: 60 cm is 600 mm and 0.5 cm adds 5
    // mm, giving 605 and not 610.
    QCOMPARE(box.loadLengthMm(), 605.0);
    QCOMPARE(box.loadWidthMm(), 405.0);
    QCOMPARE(box.loadHeightMm(), 405.0);
    QCOMPARE(box.grossWeightKg(), 18.0);
    // The test enters no net weight, and the saved one equals the gross weight.
    QCOMPARE(box.netWeightKg(), 18.0);
    QCOMPARE(box.price(), 0.0);
    QCOMPARE(box.stackClass(), 80);
    QVERIFY(box.id().starts_with("box_"));

    // Opened again: outer dimensions and the stored margin; saved unchanged
    // the loading dimensions stay as they were.
    const CargoDraft again = draftOf(box);
    QCOMPARE(q(again.length), "60");
    QCOMPARE(q(again.width), "40");
    QCOMPARE(q(again.height), "40");
    QCOMPARE(q(again.margin), "0.5");
    const BoxType resaved = savedBox(saveCargoDraft(again, box.id(), 0));
    QCOMPARE(resaved.id(), box.id());
    QCOMPARE(resaved.loadLengthMm(), 605.0);
    QCOMPARE(resaved.loadWidthMm(), 405.0);
    QCOMPARE(resaved.loadHeightMm(), 405.0);
    QCOMPARE(resaved.colorValue(), box.colorValue());

    // A changed margin applies to all three.
    CargoDraft wider = again;
    wider.margin = "1";
    const BoxType widened = savedBox(saveCargoDraft(wider, box.id(), 0));
    // The new margin counts from the outer size, not from the earlier loading size: 600 + 10 is
    // 610, where 605 + 10 would give 615.
    QCOMPARE(widened.loadLengthMm(), 610.0);
    QCOMPARE(widened.loadHeightMm(), 410.0);
  }

  // Loading dimensions made elsewhere with a margin per axis (or one that
  // is not a whole millimetre) survive an edit that leaves the sizes alone.
  void storedLoadingSizesSurviveAnEdit() {
    // The margin text is the loading size less the real size, in centimetres, if all three axes
    // agree: 590 - 600 is -10 mm, so "-1". Differences of 12, 4 and 0 mm have no common margin and
    // give an empty text. 0.25 mm is 0.025 cm and shows as "0.03"; calculating from that text
    // would give 600.3 instead of 600.25, so an untouched margin must not be applied again.
    const struct {
      const char* what;
      double load[3];
      const char* marginText;
    } cases[] = {
        {"no margin", {600, 400, 400}, "0"},
        {"shrunk", {590, 390, 390}, "-1"},
        {"a margin per axis", {612, 404, 400}, ""},
        {"quarter millimetres", {600.25, 400.25, 400.25}, "0.03"},
    };
    for (const auto& c : cases) {
      BoxType::Fields f;
      f.name = "x";
      f.realLengthMm = 600;
      f.realWidthMm = 400;
      f.realHeightMm = 400;
      f.loadLengthMm = c.load[0];
      f.loadWidthMm = c.load[1];
      f.loadHeightMm = c.load[2];
      const BoxType stored(f);
      CargoDraft d = draftOf(stored);
      QCOMPARE(q(d.margin), QString::fromUtf8(c.marginText));
      d.name = "y";
      d.gross = "5";
      // saveCargoDraft gets the draft, an id and a number but no stored box, so what draftOf put
      // into the draft has to be enough to bring the loading sizes back.
      const BoxType saved = savedBox(saveCargoDraft(d, stored.id(), 0));
      // Compared exactly, as the smallest drift on an unrelated edit would be a failure. The text
      // names the case, because this loop has no data rows to do so.
      QVERIFY2(saved.loadLengthMm() == c.load[0] && saved.loadWidthMm() == c.load[1] &&
                   saved.loadHeightMm() == c.load[2],
               c.what);
    }
  }

  void fractionalEntriesSurviveAReopen() {
    CargoDraft d = draftWith("x", "60.25", "40", "40");
    d.gross = "18.25";
    const BoxType box = savedBox(saveCargoDraft(d, std::nullopt, 0));
    QCOMPARE(box.realLengthMm(), 602.5);
    const CargoDraft again = draftOf(box);
    QCOMPARE(q(again.length), "60.3");
    QCOMPARE(q(again.gross), "18.3");
    // Resaving reads the weight from its text, so 18.25 kg, shown as "18.3", is stored as 18.3
    // from then on.
    const BoxType resaved = savedBox(saveCargoDraft(again, box.id(), 0));
    QCOMPARE(resaved.grossWeightKg(), 18.3);
  }

  // An empty net weight takes the gross weight, and an empty price or margin counts as 0. The
  // length is 60 cm throughout, so the last column is 600 mm plus the margin.
  void otherTextsFallBack_data() {
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<double>("grossKg");
    QTest::addColumn<double>("netKg");
    QTest::addColumn<double>("priceValue");
    QTest::addColumn<double>("loadLengthMm");
    QTest::newRow("net follows gross") << "12" << "" << "" << "" << 12.0 << 12.0 << 0.0 << 600.0;
    QTest::newRow("net of its own") << "12" << "11.5" << "3.5" << "1" << 12.0 << 11.5 << 3.5 << 610.0;
    // Both the ASCII comma and the full-width one work as a decimal point: "3，5" is 3.5, and "0,5"
    // cm adds 5 mm to give 605.
    QTest::newRow("decimal commas")
        << "40,5" << "40" << "3，5" << "0,5" << 40.5 << 40.0 << 3.5 << 605.0;
    QTest::newRow("net equal to gross") << "12" << "12" << "" << "" << 12.0 << 12.0 << 0.0 << 600.0;
    QTest::newRow("negative margin shrinks")
        << "1" << "1" << "0" << "-0.5" << 1.0 << 1.0 << 0.0 << 595.0;
  }
  void otherTextsFallBack() {
    QFETCH(QString, gross);
    QFETCH(QString, net);
    QFETCH(QString, price);
    QFETCH(QString, margin);
    QFETCH(double, grossKg);
    QFETCH(double, netKg);
    QFETCH(double, priceValue);
    QFETCH(double, loadLengthMm);
    CargoDraft d = draftWith("x", "60", "40", "40");
    d.gross = gross.toStdString();
    d.net = net.toStdString();
    d.price = price.toStdString();
    d.margin = margin.toStdString();
    const BoxType box = savedBox(saveCargoDraft(d, std::nullopt, 0));
    QCOMPARE(box.grossWeightKg(), grossKg);
    QCOMPARE(box.netWeightKg(), netKg);
    QCOMPARE(box.price(), priceValue);
    QCOMPARE(box.loadLengthMm(), loadLengthMm);
  }

  // The name is trimmed and checked before the sizes, so a draft wrong in both gets the message
  // about the name. Empty, zero and negative sizes share one message, while letters and oversize
  // name the field.
  void refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "" << "60" << "40" << "40" << kMissingNameText;
    QTest::newRow("blank name") << "   " << "60" << "40" << "40" << kMissingNameText;
    QTest::newRow("name before size") << " " << "" << "" << "" << kMissingNameText;
    QTest::newRow("height of letters") << "x" << "60" << "40" << "abc" << "「高」请输入数字";
    // 10001 cm is 100.01 m, one centimetre over the limit.
    QTest::newRow("length over 100 m") << "x" << "10001" << "40" << "40" << "「长」不能超过 100 m";
    QTest::newRow("zero length") << "x" << "0" << "40" << "40" << kMissingSizeText;
    QTest::newRow("negative width") << "x" << "60" << "-1" << "40" << kMissingSizeText;
    QTest::newRow("empty height") << "x" << "60" << "40" << "" << kMissingSizeText;
  }
  void refusals() {
    QFETCH(QString, name);
    QFETCH(QString, length);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, message);
    const CargoDraft d = draftWith(name.toUtf8().constData(), length.toUtf8().constData(),
                                   width.toUtf8().constData(), height.toUtf8().constData());
    const auto result = saveCargoDraft(d, std::nullopt, 0);
    // The pointer leads into result, which is why result is a named local and not a temporary.
    const auto* refusal = std::get_if<CargoRefusal>(&result);
    QVERIFY(refusal != nullptr);
    QCOMPARE(q(refusal->message), message);
  }

  // What no real cargo has is refused, naming the field (a net weight of
  // letters once became the gross weight, and -5 kg a plan of -700 kg).
  void implausibleEntriesAreRefused_data() {
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative gross") << "-5" << "" << "" << "0" << "「毛重 (kg)」不能为负数";
    QTest::newRow("net of letters") << "12" << "abc" << "" << "0" << "「净重 (kg)」请输入数字";
    // "12,5" has to be read as 12.5 before the comparison with 12 for this message to appear.
    QTest::newRow("net over gross") << "12" << "12,5" << "" << "0"
                                    << "「净重 (kg)」不能大于「毛重 (kg)」";
    // An empty gross weight counts as 0 here, so any positive net weight is above it.
    QTest::newRow("net without gross") << "" << "3" << "" << "0"
                                       << "「净重 (kg)」不能大于「毛重 (kg)」";
    // The limit of 1000 t is 1,000,000 kg, and this is one kilogram more.
    QTest::newRow("over 1000 t") << "1000001" << "" << "" << "0" << "「毛重 (kg)」不能超过 1000 t";
    QTest::newRow("negative price") << "1" << "" << "-1" << "0" << "「单价」不能为负数";
    QTest::newRow("price of letters") << "1" << "" << "z" << "0" << "「单价」请输入数字";
    QTest::newRow("margin of letters") << "1" << "" << "" << "w" << "「装载尺寸外扩 (cm)」请输入数字";
    // Each axis has to stay above 0. With -40 cm the 60 cm length would still leave 20, but the 40
    // cm width and height come to 0, and 0 is refused too.
    QTest::newRow("margin eats the box") << "1" << "" << "" << "-40"
                                         << "「装载尺寸外扩 (cm)」过小：装载尺寸须大于 0";
  }
  void implausibleEntriesAreRefused() {
    QFETCH(QString, gross);
    QFETCH(QString, net);
    QFETCH(QString, price);
    QFETCH(QString, margin);
    QFETCH(QString, message);
    CargoDraft d = draftWith("x", "60", "40", "40");
    d.gross = gross.toStdString();
    d.net = net.toStdString();
    d.price = price.toStdString();
    d.margin = margin.toStdString();
    const auto result = saveCargoDraft(d, std::nullopt, 0);
    const auto* refusal = std::get_if<CargoRefusal>(&result);
    QVERIFY(refusal != nullptr);
    QCOMPARE(q(refusal->message), message);
  }

  // Each letter says which face is down and which edge runs along the
  // container; no two orientations read the same.
  void orientationHintsTellTheSixApart() {
    const struct {
      OrientationId o;
      const char* hint;
    } cases[] = {
        {OrientationId::A, "长×宽朝下，长沿柜长"}, {OrientationId::B, "长×高朝下，长沿柜长"},
        {OrientationId::C, "宽×长朝下，宽沿柜长"}, {OrientationId::D, "宽×高朝下，宽沿柜长"},
        {OrientationId::E, "高×长朝下，高沿柜长"}, {OrientationId::F, "高×宽朝下，高沿柜长"},
    };
    for (const auto& c : cases) QCOMPARE(q(orientationHint(c.o)), QString::fromUtf8(c.hint));
  }

  void nameAndRemarkAreTrimmed() {
    CargoDraft d = draftWith("  箱子 ", "1", "1", "1");
    d.remark = "\t备注  ";
    const BoxType box = savedBox(saveCargoDraft(d, std::nullopt, 0));
    QCOMPARE(q(box.name()), "箱子");
    QCOMPARE(q(box.description()), "备注");
  }

  // The palette has 24 entries. Beyond it the remainder picks the entry and the quotient the
  // variation: 25 is entry 1 in round 1, 48 is entry 0 in round 2. A negative index is clamped to
  // 0, not wrapped round.
  void automaticColour_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("colour");
    QTest::newRow("first") << 0 << 0xFFE53935u;
    QTest::newRow("three in the library") << 3 << 0xFF43A047u;
    QTest::newRow("last of the palette") << 23 << views::kCargoPalette[23];
    QTest::newRow("negative counts as first") << -4 << 0xFFE53935u;
    QTest::newRow("25 in the library")
        << 25 << views::paletteVariant(views::kCargoPalette[1], 1);
    QTest::newRow("third round") << 48 << views::paletteVariant(views::kCargoPalette[0], 2);
  }
  void automaticColour() {
    QFETCH(int, index);
    QFETCH(uint, colour);
    QCOMPARE(autoColor(index), colour);
  }

  // The last argument of saveCargoDraft is the index for the automatic colour. It counts only
  // while the draft has no colour, so the same 3 has no effect once one is set.
  void automaticColourOnSave() {
    CargoDraft d = draftWith("x", "1", "1", "1");
    QCOMPARE(savedBox(saveCargoDraft(d, std::nullopt, 3)).colorValue(), 0xFF43A047u);
    d.color = 0xFF00897Bu;
    QCOMPARE(savedBox(saveCargoDraft(d, std::nullopt, 3)).colorValue(), 0xFF00897Bu);
    // An edited box type set back to automatic takes the first colour.
    BoxType edited = savedBox(saveCargoDraft(d, std::nullopt, 3));
    CargoDraft reopened = draftOf(edited);
    QCOMPARE(reopened.color, std::optional<std::uint32_t>(0xFF00897Bu));
    reopened.color.reset();
    QCOMPARE(savedBox(saveCargoDraft(reopened, edited.id(), 0)).colorValue(), 0xFFE53935u);
  }

  // The inch, pound, upright and stack class settings are there so that a copy which fell back to
  // other values would show up.
  void copyKeepsEverythingButIdentity() {
    BoxType::Fields f;
    f.name = "长条箱";
    f.realLengthMm = 1200;
    f.realWidthMm = 300;
    f.realHeightMm = 200;
    f.loadLengthMm = 1210;
    f.grossWeightKg = 7.5;
    f.stackClass = 35;
    f.colorValue = 0xFF5E35B1;
    f.rules = rulesForPreset(RulePreset::upright);
    f.lengthUnit = LengthUnit::inch;
    f.weightUnit = WeightUnit::lb;
    const BoxType original(f);
    const BoxType copy = copyOfCargo(original);
    QCOMPARE(q(copy.name()), "长条箱 副本");
    QVERIFY(copy.id() != original.id());
    // The expectation starts from the original's fields and takes only the id, name and update
    // time from the copy. A difference in any other field that the comparison covers fails the
    // test, without listing the fields here.
    BoxType::Fields expected = original.fields();
    expected.id = copy.id();
    expected.name = copy.name();
    expected.updatedAt = copy.updatedAt();
    QVERIFY(BoxType(expected) == copy);
  }

  // The widths sit on both sides of the two breakpoints, 720 and 1100. A single column gets a
  // flatter card, 3.4 times as wide as high instead of 2.1.
  void gridColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("aspect");
    QTest::newRow("narrow") << 400 << 1 << 3.4;
    QTest::newRow("just below two") << 719 << 1 << 3.4;
    QTest::newRow("two") << 720 << 2 << 2.1;
    QTest::newRow("just below three") << 1099 << 2 << 2.1;
    QTest::newRow("three") << 1100 << 3 << 2.1;
  }
  void gridColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(double, aspect);
    QCOMPARE(cargoGridColumns(width), columns);
    QCOMPARE(cargoCardAspect(columns), aspect);
    const CardSize size = cargoCardSize(width, columns);
    // Cards and the gaps between them must fit, so widths may not be rounded up: two columns in
    // 1099 with a gap of 10 leave 544.5 each, and 545 would need 1100.
    QVERIFY(size.width * columns + kCargoGridSpacing * (columns - 1) <= width);
    // One pixel of tolerance leaves room for rounding the width and height.
    QVERIFY(qAbs(size.width / aspect - size.height) <= 1.0);
  }

  void cardLine() {
    BoxType::Fields f;
    f.realLengthMm = 600;
    f.realWidthMm = 400;
    f.realHeightMm = 400;
    f.loadLengthMm = 605;
    f.grossWeightKg = 18;
    const BoxType box(f);
    // The line shows loading sizes in whole centimetres: 605 mm is 60.5 cm and rounds to 61.
    // Loading width and height were not set, and the line shows the real 40 for them.
    QCOMPARE(q(loadSizeLine(box, " × ", 1)), "61 × 40 × 40 cm · 18.0 kg");
  }

  void importPlanFollowsTheNameClashChoice() {
    auto boxNamed = [](const char* name, std::uint32_t colour) {
      BoxType::Fields f;
      f.name = name;
      f.realLengthMm = f.realWidthMm = f.realHeightMm = 100;
      f.colorValue = colour;
      return BoxType(f);
    };
    const std::vector<BoxType> library{boxNamed("A", 0xFF000001), boxNamed("B", 0xFF000002)};
    // Each entry holds the box, its quantity if the sheet has one, and whether the sheet gave a
    // colour. A and B clash with the library, C is new.
    const std::vector<import::ImportedCargo> imported{
        {boxNamed("A", 0xFF0000AA), 5, false},
        {boxNamed("B", 0xFF0000BB), std::nullopt, true},
        {boxNamed("C", 0xFF0000CC), 0, false},
    };
    QCOMPARE(clashingNames(imported, library), (std::vector<std::string>{"A", "B"}));

    const ImportPlan replace = planImport(imported, library, NameClash::replace, true);
    QCOMPARE(replace.boxes.size(), std::size_t{3});
    // Replacing keeps the library's id, and the quantities below are keyed by it.
    QCOMPARE(replace.boxes[0].id(), library[0].id());
    QCOMPARE(replace.boxes[0].colorValue(), 0xFF000001u);  // no colour in the sheet: kept
    QCOMPARE(replace.boxes[1].colorValue(), 0xFF0000BBu);  // the sheet's colour
    // B has no quantity and C has 0, and neither gets an entry; only A's 5 is carried over.
    QCOMPARE(replace.quantities, (std::map<std::string, int>{{library[0].id(), 5}}));
    QCOMPARE(q(importedMessage(replace)),
             QStringLiteral("已导入 3 种货物，替换 2 种，数量已放入当前任务"));

    // With keepBoth the clashing box comes in under an id of its own. The last argument is false,
    // so A's 5 is not passed on.
    const ImportPlan both = planImport(imported, library, NameClash::keepBoth, false);
    QCOMPARE(both.boxes.size(), std::size_t{3});
    QVERIFY(both.boxes[0].id() != library[0].id());
    QVERIFY(both.quantities.empty());

    // Quantities are asked for, but A's 5 goes with the skipped A and C has 0, so the message says
    // nothing about the task.
    const ImportPlan skip = planImport(imported, library, NameClash::skip, true);
    QCOMPARE(skip.boxes.size(), std::size_t{1});
    QCOMPARE(skip.boxes[0].name(), std::string("C"));
    QCOMPARE(q(importedMessage(skip)), QStringLiteral("已导入 1 种货物，跳过同名 2 种"));

    // The limit is inclusive: exactly kMaxTypesPerImport types are still accepted.
    QVERIFY(!tooManyTypes(kMaxTypesPerImport).has_value());
    QCOMPARE(q(tooManyTypes(100000).value_or("")),
             QStringLiteral("这个表格有 100000 种可导入的货物，一次最多导入 1000 种：请分成几个文件导入"));
  }
};

// No application object is created, so nothing in these tests may build a widget. The moc file has
// to be included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(CargoLogicTest)
#include "cargo_logic_test.moc"
