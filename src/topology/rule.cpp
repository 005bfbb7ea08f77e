/*
 * Turns a rule from one of its forms into another, and decides whether two rules can stand side by
 * side. A record carries class pointers and the host's object carries class IDs, so ReadObject
 * looks the classes up in a container, while MakeObject asks the classes for their IDs. Comparison
 * comes in two kinds: Matches takes a record's raw values, whereas operator== and TestAgainst go
 * by the identity of the classes and by the subtypes.
 */
#include "topology/rule.h"

#include "orlan/coded_values.h"
#include "qvcore/property.h"
#include "tamrel/topology_rules.h"

namespace quor::plotra::topology {
namespace {

// Any flag but zero counts as given, not just VARIANT_TRUE. Without the flag the code is dropped.
std::optional<LONG> SubtypeIf(bool given, LONG code) { return given ? std::optional{code} : std::nullopt; }

/// The properties that a rule object has for each of its two sides.
struct SideProperties {
  // Pointers to the getters let ReadSide serve both sides with the same steps.
  HRESULT (ITopologyRule::*get_class_id)(LONG*);
  HRESULT (ITopologyRule::*get_all_subtypes)(VARIANT_BOOL*);
  HRESULT (ITopologyRule::*get_subtype)(LONG*);
};

constexpr SideProperties kOrigin{&ITopologyRule::get_OriginClassID, &ITopologyRule::get_AllOriginSubtypes,
                                 &ITopologyRule::get_OriginSubtype};
constexpr SideProperties kDestination{&ITopologyRule::get_DestinationClassID,
                                      &ITopologyRule::get_AllDestinationSubtypes,
                                      &ITopologyRule::get_DestinationSubtype};

/// The ID of the side's class, and its subtype when the rule does not cover them all.
HRESULT ReadSide(ITopologyRule* object, const SideProperties& properties, LONG& class_id, Rule::Side& side) {
  RETURN_IF_FAILED((object->*properties.get_class_id)(&class_id));
  VARIANT_BOOL all_subtypes = VARIANT_TRUE;
  RETURN_IF_FAILED((object->*properties.get_all_subtypes)(&all_subtypes));
  // Leaves `side` as it was, so ReadObject needs a newly made Rule: a subtype from an earlier
  // reading would stay.
  if (all_subtypes) return S_OK;
  side.given = VARIANT_TRUE;
  // The subtype exists, as 0, before the host writes into it. When the call fails, the rule is
  // half read and must not be used.
  return (object->*properties.get_subtype)(&side.subtype.emplace());
}

HRESULT FindClass(IFeatureClassContainer* classes, LONG class_id, Rule::Side& side) {
  RETURN_IF_FAILED(classes->get_ClassByID(class_id, side.feature_class.Put()));
  // A call that succeeds but gives no class is a failure too.
  return side.feature_class ? S_OK : E_FAIL;
}

}  // namespace

Rule Rule::FromRecord(const TopologyRuleRecord& record) {
  return {
      record.type,
      {record.origin_class, SubtypeIf(record.origin_subtype_given, record.origin_subtype), record.origin_subtype_given},
      {record.destination_class, SubtypeIf(record.destination_subtype_given, record.destination_subtype),
       record.destination_subtype_given}};
}

TopologyRuleRecord Rule::ToRecord() const {
  // Each ComPtr here is a temporary copy, and Detach hands its reference to the record. The rule
  // keeps its own references, and whoever gets the record has to release the two in it.
  return {.type = type,
          .origin_class = ComPtr{origin.feature_class}.Detach(),
          .destination_class = ComPtr{destination.feature_class}.Detach(),
          .origin_subtype_given = origin.given,
          .destination_subtype_given = destination.given,
          .origin_subtype = origin.subtype.value_or(kNoSubtypeCode),
          .destination_subtype = destination.subtype.value_or(kNoSubtypeCode)};
}

bool Rule::Matches(const TopologyRuleRecord& record) const {
  // Classes are compared as plain pointers and flags as numbers: a rule that came with the flag 1
  // is not found with VARIANT_TRUE, which is -1. A missing subtype compares as kNoSubtypeCode, the
  // code that ToRecord writes, so a record from ToRecord matches its rule.
  return type == record.type && origin.feature_class.Get() == record.origin_class &&
         destination.feature_class.Get() == record.destination_class && origin.given == record.origin_subtype_given &&
         destination.given == record.destination_subtype_given &&
         origin.subtype.value_or(kNoSubtypeCode) == record.origin_subtype &&
         destination.subtype.value_or(kNoSubtypeCode) == record.destination_subtype;
}

HRESULT Rule::ReadObject(ITopologyRule* object, IFeatureClassContainer* classes) {
  if (!object || !classes) return E_FAIL;
  LONG origin_id = 0;
  LONG destination_id = 0;
  RETURN_IF_FAILED(object->get_RuleType(&type));
  RETURN_IF_FAILED(ReadSide(object, kOrigin, origin_id, origin));
  RETURN_IF_FAILED(ReadSide(object, kDestination, destination_id, destination));
  RETURN_IF_FAILED(FindClass(classes, origin_id, origin));
  // For a type that needs no destination the object may still name a class there, as MakeObject
  // writes the origin's ID. Looking that up would give the rule a destination class, and it would
  // no longer equal the rule it was made from.
  return TamrelUtil::DestinationClassRequired(type) ? FindClass(classes, destination_id, destination) : S_OK;
}

HRESULT Rule::MakeObject(ComPtr<ITopologyRule>& object) const {
  RETURN_IF_FAILED(QvCreateInstance(CLSID_TopologyRule, object));
  RETURN_IF_FAILED(object->put_RuleType(type));
  LONG origin_id = 0;
  // The origin must have a class by now, as it is used without a test. The destination may lack
  // one.
  RETURN_IF_FAILED(origin.feature_class->get_ClassID(&origin_id));
  RETURN_IF_FAILED(object->put_OriginClassID(origin_id));
  if (origin.subtype) {
    RETURN_IF_FAILED(object->put_AllOriginSubtypes(VARIANT_FALSE));
    RETURN_IF_FAILED(object->put_OriginSubtype(*origin.subtype));
  } else {
    RETURN_IF_FAILED(object->put_AllOriginSubtypes(VARIANT_TRUE));
    // For a rule about one class, nothing below sets this flag. With a destination class it is set
    // again from that side's own subtype.
    RETURN_IF_FAILED(object->put_AllDestinationSubtypes(VARIANT_TRUE));
  }
  // The host's rule about one class names it twice.
  if (!destination.feature_class) return object->put_DestinationClassID(origin_id);
  LONG destination_id = 0;
  RETURN_IF_FAILED(destination.feature_class->get_ClassID(&destination_id));
  RETURN_IF_FAILED(object->put_DestinationClassID(destination_id));
  RETURN_IF_FAILED(object->put_AllDestinationSubtypes(ToVariantBool(!destination.subtype)));
  return destination.subtype ? object->put_DestinationSubtype(*destination.subtype) : S_OK;
}

bool Rule::Concerns(IFeatureClass* feature_class) const {
  return SameObject(origin.feature_class, feature_class) || SameObject(destination.feature_class, feature_class);
}

bool Rule::HasTypeAndClassesOf(const Rule& other) const {
  return type == other.type && SameObject(origin.feature_class, other.origin.feature_class) &&
         SameObject(destination.feature_class, other.destination.feature_class);
}

bool Rule::operator==(const Rule& other) const {
  // `given` is left out, because 1 and VARIANT_TRUE both say that there is a subtype.
  return HasTypeAndClassesOf(other) && origin.subtype == other.origin.subtype &&
         destination.subtype == other.destination.subtype;
}

HRESULT Rule::TestAgainst(const Rule& other) const {
  // Rules of different types or about different classes never stand in each other's way.
  if (!HasTypeAndClassesOf(other)) return S_OK;
  // On either side, a rule for all subtypes cannot stand beside a rule for a single one, since the
  // first already covers the second.
  const bool mixes_classes_and_subtypes = origin.subtype.has_value() != other.origin.subtype.has_value() ||
                                          destination.subtype.has_value() != other.destination.subtype.has_value();
  if (*this == other || mixes_classes_and_subtypes) return E_FAIL;
  // Take two rules with origin subtype 1 and destination subtypes 4 and 5. They are not equal, but
  // the origin subtype is in use, so the type has to allow several rules for it. With origin
  // subtypes 1 and 2 there is no clash. Two origins without a subtype count as the same.
  const bool taken = origin.subtype == other.origin.subtype && !TamrelUtil::MultipleOriginSubtypeRulesAllowed(type);
  return taken ? kTopologyErrorSubtypeInUse : S_OK;
}

}  // namespace quor::plotra::topology
