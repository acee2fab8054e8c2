#include "screens/containers/container_form.h"

#include "screens/containers/container_texts.h"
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

  const double lengthMm = numberOrZero(form.innerLength) * 10;
  const double widthMm = numberOrZero(form.innerWidth) * 10;
  const double heightMm = numberOrZero(form.innerHeight) * 10;
  if (!(lengthMm > 0) || !(widthMm > 0) || !(heightMm > 0)) return Refusal{kInnerSizeMissing};

  ContainerSpec::Fields f;
  f.id = editing ? editing->id() : newContainerId();
  f.name = name;
  f.innerLengthMm = lengthMm;
  f.innerWidthMm = widthMm;
  f.innerHeightMm = heightMm;
  f.doorWidthMm = numberOrZero(form.doorWidth) * 10;
  f.doorHeightMm = numberOrZero(form.doorHeight) * 10;
  f.maxPayloadKg = numberOrZero(form.maxPayload);
  f.tareWeightKg = numberOrZero(form.tare);
  f.freightCost = numberOrZero(form.freight);
  f.type = form.type;
  f.builtIn = false;
  f.note = editing ? editing->note() : std::string{};
  return ContainerSpec(std::move(f));
}

}  // namespace boxvane::screens
