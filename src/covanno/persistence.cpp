/*
 * Saves the annotation layer to a stream and loads it back, in one of two layouts chosen by the
 * stream's version. From version 5 on the inner layer stores itself first, then comes the layer's
 * own block, then the drawing settings. Below that, single properties of the inner layer stand
 * before and after the own block. The values carry no names in the stream, so a load step must
 * read in the very order in which its save step wrote.
 */
#include "covanno/persistence.h"

#include "covanno/coverage_annotation_layer.h"
#include "orlan/expression_helper.h"
#include "orlan/name_paths.h"
#include "orlan/or_fail.h"
#include "plotra/layer_drawing.h"

namespace quor::plotra::covanno {
namespace {

// The first stream version to have each of these.
constexpr SHORT kWithDisplayField = 2;
constexpr SHORT kWithDisplayFilter = 3;
constexpr SHORT kWithDescription = 4;
constexpr SHORT kWithInnerLayer = 5;

// The two layouts that Save can produce. Versions 3 and 4 added a filter and a description, which
// SaveLegacy does not write but LoadLegacyTrailer still reads.
constexpr SHORT kStreamVersions[] = {kWithDisplayField, kWithInnerLayer};

}  // namespace

// The layer's own class, not the inner layer's, because a loader creates the object from this ID
// before it calls Load.
HRESULT Persistence::GetClassID(CLSID* class_id) { return layer_.GetClassID(class_id); }

HRESULT Persistence::IsDirty() { return layer_.inner.persist_stream->IsDirty(); }

HRESULT Persistence::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  if (out.Version() < kWithInnerLayer) {
    SaveLegacy(out);
    return out.Result();
  }
  // The inner layer must come before the own block, as Load hands it the stream at this same
  // place.
  out.Then([&] { return layer_.inner.persist_stream->Save(stream, clear_dirty); });
  SaveOwnBlock(out);
  const Drawing& drawing = layer_.drawing;
  return out.Bool(drawing.draw_geometry_).Object(drawing.line_symbol_).Object(drawing.marker_symbol_).Result();
}
// Exceptions must not cross a COM call, so they leave as an HRESULT.
CATCH_RETURN()

HRESULT Persistence::Load(IStream* stream) try {
  RETURN_IF_NULL(stream);
  StreamReader in{stream, kStreamVersions};
  if (!in.Ok() || in.Version() < 0) return E_FAIL;
  if (in.Version() < kWithInnerLayer) {
    LoadLegacyHeader(in);
    LoadOwnBlock(in);
    LoadLegacyTrailer(in);
    return in.Result();
  }
  RETURN_IF_FAILED(layer_.inner.persist_stream->Load(stream));
  // Comes before the own block, because LoadOwnBlock throws away the field infos present by then
  // and puts the stored ones in their place.
  layer_.binding.SetUp();
  LoadOwnBlock(in);
  Drawing& drawing = layer_.drawing;
  in.Bool(drawing.draw_geometry_);
  // The member is emptied first, so that no symbol from the layer's earlier state outlasts the
  // load.
  in.Then([&] { return Store(drawing.line_symbol_, nullptr); }).Object(drawing.line_symbol_);
  in.Then([&] { return Store(drawing.marker_symbol_, nullptr); }).Object(drawing.marker_symbol_);
  return in.Result();
}
CATCH_RETURN()

void Persistence::SaveOwnBlock(StreamWriter& out) const {
  if (!out.Ok()) return;
  const auto& infos = layer_.binding.field_infos_;
  const LONG field_count = Get(Get(layer_.inner.Class(), &IClass::get_Fields), &IFields::get_FieldCount);
  out.Long(field_count);
  // The class decides the count, not the list of infos. With 5 fields and 3 infos, the stream gets
  // the number 5, three infos and two nulls.
  for (LONG index = 0; index < field_count; ++index) out.Object(HasIndex(infos, index) ? infos[index] : nullptr);
  layer_.symbols.Write(out);
  layer_.levels.Write(out);
  out.Long(layer_.generation.barrier_weight_).Long(layer_.drawing.phase_).Object(layer_.leaders.Decorated());
}

void Persistence::LoadOwnBlock(StreamReader& in) {
  auto& infos = layer_.binding.field_infos_;
  // After an earlier failure the layer keeps the infos it has.
  if (in.Ok()) infos.clear();
  in.List([&] { in.Object(infos.emplace_back()); });
  layer_.symbols.Read(in);
  layer_.levels.Read(in);

  // Any other stored phase leaves the layer's as it is.
  quorDrawPhase phase{};
  in.Long(layer_.generation.barrier_weight_).Long(phase);
  // Older streams hold a phase too, but it is read only to get past it. Version 4 thus leaves the
  // phase as it is, while LoadLegacyTrailer sets Annotation below version 3.
  if (in.Version() >= kWithInnerLayer && phase == quorDrawPhase::Annotation) layer_.drawing.phase_ = phase;
  // Each stored symbol takes the place of the layer's own, which is gone also when the stored one cannot be read.
  in.Then([&] {
    layer_.leaders.ReleaseDecorated();
    return S_OK;
  });
  if (ComPtr<ILineSymbol> leader; in.Object(leader).Ok()) layer_.leaders.SetDecorated(leader);
}

void Persistence::SaveLegacy(StreamWriter& out) const {
  ILayer* const inner = layer_.inner.layer;
  out.Text(Get(inner, &ILayer::get_Name)).Bool(Get(inner, &ILayer::get_Visible));
  out.Bool(Get(inner, &ILayer::get_ShowTips)).Bool(Get(inner, &ILayer::get_Cached));
  SaveDataSourceName(out);
  out.Double(Get(inner, &ILayer::get_MinimumScale)).Double(Get(inner, &ILayer::get_MaximumScale));
  SaveOwnBlock(out);
  ICorvel* const corvel = layer_.inner.corvel;
  out.Text(Get(corvel, &ICorvel::get_DataSourceType)).Text(ExpressionHelper::GetDisplayField(corvel));
  out.Bool(Get(corvel, &ICorvel::get_ScaleSymbols));
}

void Persistence::SaveDataSourceName(StreamWriter& out) const {
  // A save that has failed leaves the name alone.
  if (!out.Ok()) return;
  const auto name = Get(layer_.inner.data_layer, &IDataLayer::get_DataSourceName);
  // Stays in force until the function ends, and so while the name is written.
  const SavedNameForm form{name, Get(layer_.inner.data_layer, &IDataLayer::get_RelativeBasePath)};
  out.Object(name);
}

void Persistence::LoadLegacyHeader(StreamReader& in) {
  ILayer* const inner = layer_.inner.layer;
  if (String name; in.Text(name).Ok()) inner->put_Name(BString{name});
  // In the order of SaveLegacy. A flag that cannot be read is not passed on, so the inner layer
  // keeps its own.
  for (const auto put_flag : {&ILayer::put_Visible, &ILayer::put_ShowTips, &ILayer::put_Cached}) {
    if (VARIANT_BOOL flag = VARIANT_FALSE; in.Bool(flag).Ok()) (inner->*put_flag)(flag);
  }
  LoadDataSource(in);
  for (const auto put_scale : {&ILayer::put_MinimumScale, &ILayer::put_MaximumScale}) {
    if (double scale = 0; in.Double(scale).Ok()) (inner->*put_scale)(scale);
  }
}

// Data that is gone leaves the layer unbound, and the load goes on.
void Persistence::LoadDataSource(StreamReader& in) {
  ComPtr<IName> name;
  // Without a stored name the present binding stays, whereas a name that fails to open takes the
  // feature class away.
  if (!in.SkippableObject(name).Ok() || !name) return;
  ConvertToFullPath({}, name);
  ComPtr<IUnknown> opened;
  if (SUCCEEDED(name->Open(opened.Put()))) {
    // What opens as something else leaves the layer as it is.
    const auto feature_class = As<IFeatureClass>(opened);
    if (feature_class && SUCCEEDED(layer_.inner.corvel->putref_FeatureClass(feature_class))) layer_.binding.SetUp();
  } else {
    layer_.inner.corvel->putref_FeatureClass(nullptr);
  }
}

void Persistence::LoadLegacyTrailer(StreamReader& in) {
  ICorvel* const inner = layer_.inner.corvel;
  // Streams of version 0 or 1 have nothing after the own block.
  if (in.Version() >= kWithDisplayField) {
    if (String type; in.Text(type).Ok()) inner->put_DataSourceType(BString{type});
    if (String field; in.Text(field).Ok()) inner->put_DisplayField(BString{field});
    if (VARIANT_BOOL scale = VARIANT_FALSE; in.Bool(scale).Ok()) inner->put_ScaleSymbols(scale);
  }

  ComPtr<IDisplayFilter> filter;
  if (LONG unused = 0; in.Version() >= kWithDisplayFilter) in.Long(unused).Object(filter);
  if (!in.Ok()) return;
  if (in.Version() < kWithDisplayFilter) layer_.drawing.phase_ = quorDrawPhase::Annotation;
  // Below version 3 the filter is still null here, and that null is passed on as well.
  PassOn(layer_.inner.unknown, &IDisplayFilterManager::putref_DisplayFilter, filter);

  if (in.Version() < kWithDescription) return;
  OrFail(in, [&](StreamReader& last) {
    if (String text; last.Text(text).Ok()) layer_.inner.general_properties->put_LayerDescription(BString{text});
    SHORT unused = 0;
    last.Short(unused);
  });
}

}  // namespace quor::plotra::covanno
