// A small feature class with subtypes and domains, and a layer over it.
#pragma once

#include <vector>

#include "plotra/corvel.h"
#include "plotra/host/field_info.h"
#include "plotra/layer_table.h"
#include "tests/support/data.h"
#include "tests/support/layers.h"
#include "tests/support/test.h"

namespace quor::test {

/// Streets (0, the default) are paved or gravel, as the field says; tracks (7) only know mud, and have one lane.
inline TableSpec RoadsSpec(bool with_subtypes = true) {
  // The layer is made of points, which fits AddRoad, where a road without a "Shape" of its own is
  // put at (0, 0).
  TableSpec spec{.name = L"Roads", .shape_type = quorGeometryType::Point};
  // NOTE takes no null and is given no default here, so a new row needs a text there before it is
  // stored. AddRoad sees to that.
  spec.fields = {
      {.name = L"NAME", .length = 5},
      {.name = L"KIND", .type = quorFieldType::Integer},
      {.name = L"SURFACE",
       .type = quorFieldType::SmallInteger,
       .domain = CodedDomain(L"Surfaces", {{7, L"Paved"}, {8, L"Gravel"}})},
      {.name = L"LANES", .type = quorFieldType::Integer, .default_value = 4},
      {.name = L"NOTE", .nullable = false},
      {.name = L"PHOTO", .type = quorFieldType::Blob},
      {.name = L"LENGTH", .type = quorFieldType::Double, .editable = false},
  };
  if (with_subtypes) {
    spec.subtype_field = L"KIND";
    // A street names no defaults of its own, so its LANES come from the field, 4, while a track
    // starts with 1. The 7 that is the code of a track in KIND has nothing to do with the 7 that
    // means Paved in SURFACE.
    spec.subtypes = {{.code = 0, .name = L"Street"},
                     {.code = 7,
                      .name = L"Track",
                      .defaults = {{L"LANES", 1}},
                      .domains = {{L"SURFACE", CodedDomain(L"Tracks", {{9, L"Mud"}})}}}};
  }
  return spec;
}

class RoadsTest : public testing::Test {
 protected:
  ComPtr<ITable> NewTable(const TableSpec& spec) { return MakeTable(database_, spec); }

  static LONG IndexOf(IRow* row, const wchar_t* field) {
    return Get(Get(row, &IRow::get_Fields), &IFields::FindField, BString{field});
  }

  /// Stores a road at the origin, unless `values` has a "Shape".
  ComPtr<IFeature> AddRoad(const std::vector<std::pair<const wchar_t*, Literal>>& values) {
    const auto road = As<IFeature>(Get(roads_, &ITable::CreateRowObject));
    road->putref_Shape(MakePoint(0, 0));
    // Shape and NOTE are set ahead of the loop, so that an entry for either of them in `values`
    // replaces what is set here.
    road->put_Value(IndexOf(road, L"NOTE"), Variant{L""});
    for (const auto& [field, value] : values) EXPECT_OK(road->put_Value(IndexOf(road, field), value));
    Variant id;
    EXPECT_OK(Get(roads_, &ITable::Insert, VARIANT_FALSE)->InsertRow(road, id.Put()));
    // The id goes through text, so the integer type inside the Variant does not matter. The road
    // is then read from the table, and the caller gets the stored row instead of the one filled in
    // above.
    return As<IFeature>(Get(roads_, &ITable::GetRow, ParseInteger(*ToText(id)).value()));
  }

  // The index comes from the layer's fields and not from a row as in IndexOf, so the two must not
  // be mixed.
  ComPtr<IFieldInfo> InfoOf(const wchar_t* field) {
    const auto fields = As<ILayerFields>(layer_);
    return Get(fields, &ILayerFields::get_FieldInfo, Get(fields, &ILayerFields::FindField, BString{field}));
  }

  void Hide(std::initializer_list<const wchar_t*> fields) {
    for (const wchar_t* field : fields) InfoOf(field)->put_Visible(VARIANT_FALSE);
  }

  // Members are initialised in the order of their declaration: the table needs the database, and
  // the layer needs the table.
  ComPtr<IWorkspace> database_ = MakeWorkspace();
  ComPtr<ITable> roads_ = NewTable(RoadsSpec());
  ComPtr<ICorvel> layer_ = LayerOver(roads_);
};

}  // namespace quor::test
