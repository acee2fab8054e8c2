/*
 * Converts between a container record and the editor's texts, in both directions. formFor writes
 * the texts; buildContainer reads them back in form order and returns either a record or the first
 * refusal. It changes neither argument, so it can be called again after a correction.
 */
#include "screens/containers/container_form.h"

#include "screens/containers/container_texts.h"
#include "model/number_field.h"
#include "model/number_text.h"

namespace boxvane::screens {

ContainerForm formFor(const std::optional<ContainerSpec>& editing) {
  if (!editing) return {};
  const ContainerSpec& s = *editing;
  ContainerForm form;
  form.name = s.name();
  form.innerLength = centimetreText(s.innerLengthMm());
  form.innerWidth = centimetreText(s.innerWidthMm());
  form.innerHeight = centimetreText(s.innerHeightMm());
  form.doorWidth = centimetreText(s.doorWidthMm());
  form.doorHeight = centimetreText(s.doorHeightMm());
  form.freight = wholeTextIfPositive(s.freightCost());
  form.maxPayload = wholeTextIfPositive(s.maxPayloadKg());
  form.tare = wholeTextIfPositive(s.tareWeightKg());
  form.type = s.type();
  return form;
}

std::variant<ContainerSpec, Refusal> buildContainer(const ContainerForm& form,
                                                    const std::optional<ContainerSpec>& editing) {
  const std::string name = trimBlanks(form.name);
  if (name.empty()) return Refusal{kNameMissing};

  // Each field in form order, so the first one to correct is named.
  std::optional<std::string> refusal;
  // Keeps the first refusal; later calls then return 0 without reading. A reading that holds no
  // value becomes 0 as well, so the results mean something only after refusal has been checked.
  const auto read = [&refusal](const std::string& text, const NumberFieldRule& rule) {
    if (refusal) return 0.0;
    const FieldReading reading = readNumberField(text, rule);
    if (const auto* refused = std::get_if<FieldRefusal>(&reading)) {
      refusal = refused->message;
      return 0.0;
    }
    return std::get<std::optional<double>>(reading).value_or(0);
  };
  // An inner size that is not positive is incomplete, whatever its sign.
  const auto sizeRule = [](const char* field) {
    NumberFieldRule rule = lengthCmField(field);
    // A typed -5 thus passes the reader as -50 mm and is refused by the size test below, with the
    // same message as a missing size.
    rule.allowNegative = true;
    return rule;
  };
  // Centimetres to millimetres: 589.8 becomes 5898.
  const double lengthMm = read(form.innerLength, sizeRule("内长")) * 10;
  const double widthMm = read(form.innerWidth, sizeRule("内宽")) * 10;
  const double heightMm = read(form.innerHeight, sizeRule("内高")) * 10;
  // Has to come before the size test: a refused field yields 0 and would otherwise be reported as
  // a missing size instead of with its own message.
  if (refusal) return Refusal{*refusal};
  // Written as a negated comparison so that a NaN would be refused too.
  if (!(lengthMm > 0) || !(widthMm > 0) || !(heightMm > 0)) return Refusal{kInnerSizeMissing};
  const double doorWidthMm = read(form.doorWidth, lengthCmField("门宽")) * 10;
  const double doorHeightMm = read(form.doorHeight, lengthCmField("门高")) * 10;
  const double freight = read(form.freight, moneyField("单柜运费"));
  const double payload = read(form.maxPayload, weightKgField("最大载重"));
  const double tare = read(form.tare, weightKgField("皮重"));
  // The optional fields have no further test, so 0 is accepted for each of them.
  if (refusal) return Refusal{*refusal};

  ContainerSpec::Fields f;
  // Keeping the id is what lets listLibrary pair an edited preset with the user's version of it.
  f.id = editing ? editing->id() : newContainerId();
  f.name = name;
  f.innerLengthMm = lengthMm;
  f.innerWidthMm = widthMm;
  f.innerHeightMm = heightMm;
  f.doorWidthMm = doorWidthMm;
  f.doorHeightMm = doorHeightMm;
  f.maxPayloadKg = payload;
  f.tareWeightKg = tare;
  f.freightCost = freight;
  f.type = form.type;
  f.builtIn = false;
  f.note = editing ? editing->note() : std::string{};
  return ContainerSpec(std::move(f));
}

}  // namespace boxvane::screens
