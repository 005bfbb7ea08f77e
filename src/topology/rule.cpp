#include "topology/rule.h"

#include "orlan/coded_values.h"
#include "qvcore/property.h"
#include "tamrel/topology_rules.h"

namespace quor::plotra::topology {
namespace {

std::optional<LONG> SubtypeIf(bool given, LONG code) { return given ? std::optional{code} : std::nullopt; }

/// The properties that a rule object has for each of its two sides.
struct SideProperties {
  HRESULT (ITopologyRule::*get_class_id)(LONG*);
  HRESULT (ITopologyRule::*put_class_id)(LONG);
  HRESULT (ITopologyRule::*get_all_subtypes)(VARIANT_BOOL*);
  HRESULT (ITopologyRule::*put_all_subtypes)(VARIANT_BOOL);
  HRESULT (ITopologyRule::*get_subtype)(LONG*);
  HRESULT (ITopologyRule::*put_subtype)(LONG);
};

constexpr SideProperties kOrigin{&ITopologyRule::get_OriginClassID,     &ITopologyRule::put_OriginClassID,
                                 &ITopologyRule::get_AllOriginSubtypes, &ITopologyRule::put_AllOriginSubtypes,
                                 &ITopologyRule::get_OriginSubtype,     &ITopologyRule::put_OriginSubtype};
constexpr SideProperties kDestination{
    &ITopologyRule::get_DestinationClassID,     &ITopologyRule::put_DestinationClassID,
    &ITopologyRule::get_AllDestinationSubtypes, &ITopologyRule::put_AllDestinationSubtypes,
    &ITopologyRule::get_DestinationSubtype,     &ITopologyRule::put_DestinationSubtype};

HRESULT ReadSubtype(ITopologyRule* object, const SideProperties& properties, Rule::Side& side) {
  VARIANT_BOOL all_subtypes = VARIANT_TRUE;
  RETURN_IF_FAILED((object->*properties.get_all_subtypes)(&all_subtypes));
  return all_subtypes ? S_OK : (object->*properties.get_subtype)(&side.subtype.emplace());
}

HRESULT ReadClass(ITopologyRule* object, const SideProperties& properties, IFeatureClassContainer* classes,
                  Rule::Side& side) {
  LONG class_id = 0;
  RETURN_IF_FAILED((object->*properties.get_class_id)(&class_id));
  RETURN_IF_FAILED(classes->get_ClassByID(class_id, side.feature_class.Put()));
  return side.feature_class ? S_OK : E_FAIL;
}

HRESULT WriteSide(ITopologyRule* object, const SideProperties& properties, const Rule::Side& side) {
  LONG class_id = 0;
  RETURN_IF_FAILED(side.feature_class->get_ClassID(&class_id));
  RETURN_IF_FAILED((object->*properties.put_class_id)(class_id));
  RETURN_IF_FAILED((object->*properties.put_all_subtypes)(ToVariantBool(!side.subtype)));
  return side.subtype ? (object->*properties.put_subtype)(*side.subtype) : S_OK;
}

}  // namespace

Rule Rule::FromRecord(const TopologyRuleRecord& record) {
  return {record.type,
          {record.origin_class, SubtypeIf(record.origin_subtype_given, record.origin_subtype)},
          {record.destination_class, SubtypeIf(record.destination_subtype_given, record.destination_subtype)}};
}

TopologyRuleRecord Rule::ToRecord() const {
  return {.type = type,
          .origin_class = ComPtr{origin.feature_class}.Detach(),
          .destination_class = ComPtr{destination.feature_class}.Detach(),
          .origin_subtype_given = ToVariantBool(origin.subtype.has_value()),
          .destination_subtype_given = ToVariantBool(destination.subtype.has_value()),
          .origin_subtype = origin.subtype.value_or(kNoSubtypeCode),
          .destination_subtype = destination.subtype.value_or(kNoSubtypeCode)};
}

HRESULT Rule::ReadObject(ITopologyRule* object, IFeatureClassContainer* classes) {
  if (!object || !classes) return E_FAIL;
  RETURN_IF_FAILED(object->get_RuleType(&type));
  RETURN_IF_FAILED(ReadSubtype(object, kOrigin, origin));
  RETURN_IF_FAILED(ReadSubtype(object, kDestination, destination));
  RETURN_IF_FAILED(ReadClass(object, kOrigin, classes, origin));
  return TamrelUtil::DestinationClassRequired(type) ? ReadClass(object, kDestination, classes, destination) : S_OK;
}

HRESULT Rule::MakeObject(ComPtr<ITopologyRule>& object) const {
  RETURN_IF_FAILED(QvCreateInstance(CLSID_TopologyRule, object));
  RETURN_IF_FAILED(object->put_RuleType(type));
  RETURN_IF_FAILED(WriteSide(object, kOrigin, origin));
  // The host's rule about one class names it twice.
  return WriteSide(object, kDestination, destination.feature_class ? destination : Side{origin.feature_class, {}});
}

bool Rule::Concerns(IFeatureClass* feature_class) const {
  return SameObject(origin.feature_class, feature_class) || SameObject(destination.feature_class, feature_class);
}

bool Rule::HasTypeAndClassesOf(const Rule& other) const {
  return type == other.type && SameObject(origin.feature_class, other.origin.feature_class) &&
         SameObject(destination.feature_class, other.destination.feature_class);
}

bool Rule::operator==(const Rule& other) const {
  return HasTypeAndClassesOf(other) && origin.subtype == other.origin.subtype &&
         destination.subtype == other.destination.subtype;
}

HRESULT Rule::TestAgainst(const Rule& other) const {
  if (!HasTypeAndClassesOf(other)) return S_OK;
  const bool mixes_classes_and_subtypes = origin.subtype.has_value() != other.origin.subtype.has_value() ||
                                          destination.subtype.has_value() != other.destination.subtype.has_value();
  if (*this == other || mixes_classes_and_subtypes) return E_FAIL;
  const bool taken = origin.subtype == other.origin.subtype && !TamrelUtil::MultipleOriginSubtypeRulesAllowed(type);
  return taken ? kTopologyErrorSubtypeInUse : S_OK;
}

}  // namespace quor::plotra::topology
