/*
 * Writes a layer to a stream and reads it back, also from streams of older versions. Save and Load
 * pass through the same blocks in the same order, and each Write method must put out its values in
 * the sequence in which its Read method takes them, with a version check wherever a value is not
 * in every stream. Failures gather in the reader or writer and come out through Result at the end,
 * so steps that change the layer ask first whether the stream is still good. Most values go
 * straight into the fields of the layer's parts, past their setters.
 */
#include "corvel/persistence.h"

#include "corvel/corvel.h"
#include "corvel/id_lists.h"
#include "orlan/field_info_backup.h"
#include "orlan/name_paths.h"
#include "orlan/uid.h"
#include "plotra/selection_environment.h"

namespace quor::plotra::corvel {
namespace {

// The lowest of these is 17, so Save writes whatever came up to kLabelClassID without a check and
// tests the version from kDescription on. A lower entry would need more checks in the Write
// methods.
constexpr SHORT kStreamVersions[] = {17, 22, 23, 25, 34, 34};

/// The stream version that brought each field, or that did away with it.
enum Since : SHORT {
  kDisplayFilter = 2,
  kEffects = 3,
  kJoin = 4,
  kObsoleteText = 5,
  kFieldNames = 6,
  kRelates = 7,
  kHotlinkMacro = 8,
  kAreaOfInterest = 9,
  kSelection = 10,
  kExtensions = 11,
  kJoinOption = 12,
  kWeight = 13,
  kSelectionSymbol = 14,
  // The obsolete text is thus found in versions 5 to 15.
  kShapeAndExtent = 15,
  kNoObsoleteText = 16,
  kLabelClassID = 17,
  kDescription = 18,
  kSymbolLevels = 19,
  kLastScales = 20,
  kSymbolLevelFlag = 21,
  kFilterOption = 22,
  kHasSelection = 23,
  kPreJoinExpressions = 24,
  kPopup = 25,
  kDisplayExpression = 26,
  kPage = 27,
  // Versions 28 to 31 hold the time settings in an older form, which ReadOldTimeBlock takes.
  kOldTime = 28,
  // Of the early versions, 31 alone has the expression. Version 32 is without it, and from 33 on
  // it is there again, so a plain "at least" test would misread 32.
  kEarlyHotlinkExpression = 31,
  kTime = 32,
  kHotlinkExpression = 33,
  kAttachments = 34,
};

/// Documents before version 4 are not given a hotlink of this type.
constexpr LONG kMacroHotlink = static_cast<LONG>(quorHyperlinkType::Macro);
/// What the effects B and C were before they were saved.
constexpr SHORT kOldEffectValue = 100;

bool SavesSelection() {
  const auto environment = Create<ISelectionEnvironmentStorage>(CLSID_SelectionEnvironment);
  // Without an environment to ask, the selection is saved.
  return !environment || Get(environment, &ISelectionEnvironmentStorage::get_StorageFlag);
}

/// The first documents know only the standard class of labels.
ComPtr<IUID> LabelClassIDFor(quorTelvarVersion version, IUID* class_id) {
  const bool unknown =
      version == quorTelvarVersion0 && Get(class_id, &IUID::Compare, MakeUID(CLSID_AdvancedLabelClass));
  return unknown ? MakeUID(CLSID_LabelClass) : ComPtr<IUID>{class_id};
}

void WriteName(StreamWriter& out, IUnknown* name, const String& base, bool downgrade) {
  // The form has to be a named object that lives until the name is written; a temporary would be
  // gone before the next line.
  const SavedNameForm form{name, base, downgrade};
  out.Object(name);
}

}  // namespace

HRESULT Persistence::GetClassID(CLSID* class_id) { return layer_.GetClassID(class_id); }

HRESULT Persistence::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  WriteSource(out);
  WriteRenderer(out);
  WriteBasics(out);
  WriteFieldInfos(out);
  WriteDrawing(out);
  WriteJoin(out);
  WriteRelates(out);
  WriteState(out);
  if (out.Version() >= kDescription) WriteGeneralProperties(out);
  // From here each block stands or falls by the stream's version. Version 22 ends before this
  // line, version 25 ends with the popup, and version 34 has everything.
  if (out.Version() >= kPreJoinExpressions) layer_.WritePreJoinDefExpressions(out);
  if (out.Version() >= kPopup) WritePopup(out);
  if (out.Version() >= kDisplayExpression) out.Object(layer_.display_expression);
  if (out.Version() >= kPage) WritePage(out);
  if (out.Version() >= kTime) WriteTime(out);
  if (out.Version() >= kHotlinkExpression) out.Object(layer_.links.hotlink_expression_);
  if (out.Version() >= kAttachments) out.Bool(layer_.popup.download_attachments_);
  return out.Result();
}
CATCH_RETURN()

HRESULT Persistence::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  RETURN_IF_FAILED(in.Result());
  if (in.Version() < 0) return E_FAIL;  // the layer's version is unsigned, so this one is too new
  // The source goes first, because ReadFieldInfos and RenewShapeAndExtent look at the class that
  // it binds.
  ReadSource(in);
  ReadRenderer(in);
  ReadBasics(in);
  // The join is not known yet at this point, so the names of the fields that got default infos are
  // carried over to ReadJoin, which may have to take those infos back.
  const StringArray defaulted_fields = ReadFieldInfos(in);
  ReadDrawing(in);
  ReadJoin(in, defaulted_fields);
  // A load that ended before here leaves the flag as it was.
  if (in.Ok()) layer_.properties.SetDrawingPropertiesChanged(false);
  ReadRelates(in);
  ReadState(in);
  if (in.Version() >= kDescription) ReadGeneralProperties(in);
  if (in.Version() >= kPreJoinExpressions) layer_.ReadPreJoinDefExpressions(in);
  if (in.Version() >= kPopup) ReadPopup(in);
  // A join that is kept by name keeps the infos of its fields too.
  if (in.Ok() && !layer_.joins.StoredName()) layer_.fields.CreateFieldInfos();
  if (in.Version() >= kDisplayExpression) in.Object(layer_.display_expression);
  if (in.Version() >= kPage) ReadPage(in);
  // ReadPage fills the page settings without applying them. The definition is applied once they
  // are in place, so that the page clause can be part of it.
  in.Then([&] { return layer_.definition.ApplyStoredDefinitionExpression(); });
  if (in.Version() >= kOldTime) ReadTime(in);
  if (in.Version() == kEarlyHotlinkExpression || in.Version() >= kHotlinkExpression) {
    ComPtr<IExpressionProperties> expression;
    // Read into a local first, so that a failed read leaves the layer's expression alone. A null
    // is stored as it is, and Links::EnsureExpression makes a new object on demand.
    if (in.Object(expression).Ok()) layer_.links.hotlink_expression_ = expression;
  }
  if (in.Version() >= kAttachments) in.Bool(layer_.popup.download_attachments_);
  // Cleared once more, so that nothing that was read or applied since the join counts as a change.
  if (in.Ok()) layer_.properties.SetDrawingPropertiesChanged(false);
  return in.Result();
}
CATCH_RETURN()

// What the layer is called, and where its data is.

void Persistence::WriteSource(StreamWriter& out) const {
  const LayerSettings& settings = layer_.properties.settings_;
  out.Text(settings.name).Text(layer_.properties.data_source_type_);
  out.Bool(settings.visible).Bool(settings.show_tips).Bool(settings.cached);
  const DataSource& source = layer_.data_source;
  source.PromptForMissingLogin();
  // The downgraded form is for document version 4 exactly, not for the ones below it. WriteJoin
  // follows the same rule.
  WriteName(out, source.Name(), source.RelativeBasePath(), out.DocumentVersion() == quorTelvarVersion4);
}

void Persistence::ReadSource(StreamReader& in) {
  LayerSettings& settings = layer_.properties.settings_;
  in.Text(settings.name).Text(layer_.properties.data_source_type_);
  in.Bool(settings.visible).Bool(settings.show_tips).Bool(settings.cached);
  if (!in.Ok()) return;
  // The old join goes before another class is bound, as it was made for the earlier one. ReadJoin
  // brings the new join later.
  layer_.joins.Forget();
  // A name that cannot be read leaves the layer unbound, and the load goes on with the renderer.
  ComPtr<IName> name;
  // A second reader on the same stream keeps a failure of this one object out of `in`, which would
  // otherwise end the load.
  if (StreamReader{in.Stream()}.SkippableObject(name).Ok()) {
    layer_.data_source.OpenLoadedName(name);
  } else {
    layer_.data_source.SetName(nullptr);
  }
}

void Persistence::WriteRenderer(StreamWriter& out) const {
  const Symbology& symbology = layer_.symbology;
  // A renderer can have a data source of its own. It needs the layer's base path before it is
  // written, or its relative paths would start from another folder.
  PassOn(Get(As<ISourcedRenderer>(symbology.renderer_), &ISourcedRenderer::get_Source),
         &IDataLayer::put_RelativeBasePath, BString{layer_.data_source.RelativeBasePath()});
  out.Object(symbology.renderer_).Guid(symbology.property_page_);
}

void Persistence::ReadRenderer(StreamReader& in) {
  Symbology& symbology = layer_.symbology;
  in.Then([&] {
    // Here the failure does count: the layer is given a default renderer to be left usable, but
    // E_FAIL still ends the load.
    if (StreamReader{in.Stream()}.Object(symbology.renderer_).Ok()) return S_OK;
    symbology.renderer_.Reset();
    symbology.CreateDefaultRenderer();
    return E_FAIL;
  });
  if (in.Guid(symbology.property_page_).Ok()) symbology.SyncRendererExtension();
}

void Persistence::WriteBasics(StreamWriter& out) const {
  const Properties& properties = layer_.properties;
  const Links& links = layer_.links;
  out.Text(layer_.display_text.display_field_);
  out.Double(properties.settings_.minimum_scale).Double(properties.settings_.maximum_scale);
  out.Bool(properties.display_flag_).Count(links.hyperlinks_.size());
  for (const auto& hyperlink : links.hyperlinks_) out.Object(hyperlink);
  out.Object(layer_.selection.color_).Text(layer_.definition.expression_);
  if (links.hotlink_type_ == kMacroHotlink && out.DocumentVersion() < quorTelvarVersion4) {
    // ReadBasics takes a text and a number in any case, so an empty pair must stand in for the
    // hotlink.
    out.Text({}).Long(LONG{0});
  } else {
    out.Text(links.hotlink_field_).Long(links.hotlink_type_);
  }
}

void Persistence::ReadBasics(StreamReader& in) {
  Properties& properties = layer_.properties;
  Links& links = layer_.links;
  in.Text(layer_.display_text.display_field_);
  in.Double(properties.settings_.minimum_scale).Double(properties.settings_.maximum_scale);
  // The hyperlinks join those that the layer has.
  in.Bool(properties.display_flag_).List([&] {
    ComPtr<IHyperlink> hyperlink;
    // The list holds no nulls, as AddHyperlink and putref_Hyperlink refuse them too, so a null
    // from the stream is passed over.
    if (in.Object(hyperlink).Ok() && hyperlink) links.hyperlinks_.push_back(hyperlink);
  });
  in.Object(layer_.selection.color_).Text(layer_.definition.expression_);
  // This holds until Load applies the stored definition, after the page settings.
  if (in.Ok()) layer_.effective_definition = layer_.definition.expression_;
  in.Text(links.hotlink_field_).Long(links.hotlink_type_);
}

// The fields.

void Persistence::WriteFieldInfos(StreamWriter& out) const {
  const FieldInfoList infos = BackupFieldInfo(layer_.fields.Infos());
  out.Count(infos.size());
  for (const auto& [name, info] : infos) out.Text(name).Object(info);
}

StringArray Persistence::ReadFieldInfos(StreamReader& in) {
  if (!in.Ok()) return {};
  IFieldInfoSet* infos = layer_.fields.Infos();
  PassOn(infos, &IFieldInfoSet::Clear);
  const auto fields = layer_.fields.ShownFields();
  if (!fields) layer_.fields.MarkStale();
  LONG index = 0;
  in.List([&] {
    String name;
    ComPtr<IFieldInfo> info;
    if (in.Version() >= kFieldNames) {
      in.Text(name);
    } else {
      // Before version 6 the infos have no names and go by position: the third one belongs to the
      // field at index 2. Without a class the name stays empty, and the info is read but dropped.
      name = Get(Get(fields, &IFields::get_Field, index++), &IField::get_Name);
    }
    if (in.Object(info).Ok() && info && !name.empty()) PassOn(infos, &IFieldInfoSet::Add, BString{name}, info);
  });
  return layer_.fields.AddFieldInfos(fields);
}

// What is drawn, and how.

void Persistence::WriteDrawing(StreamWriter& out) const {
  const Effects& effects = layer_.effects;
  out.Object(layer_.symbology.label_classes_).Bool(layer_.selection.use_own_symbol_);
  out.Object(layer_.drawing.exclusion_set_);
  std::vector<ObjectID> restriction;
  // A restriction that cannot be listed must fail the save. Written as an empty list, it would be
  // read back as no restriction at all.
  out.Check(layer_.definition.ListRestriction(restriction));
  WriteIds(out, restriction);
  out.Bool(layer_.properties.scale_symbols_).Object(effects.transparency_.filter);
  // Effect C goes out ahead of effect B, and ReadDrawing relies on that.
  out.Short(effects.transparency_.percent).Short(effects.effect_c_).Short(effects.effect_b_);
}

void Persistence::ReadDrawing(StreamReader& in) {
  Effects& effects = layer_.effects;
  in.Object(layer_.symbology.label_classes_).Bool(layer_.selection.use_own_symbol_);
  in.Object(layer_.drawing.exclusion_set_);
  const std::vector<ObjectID> restriction = ReadIds(in);
  in.Then([&] {
    Definition& definition = layer_.definition;
    return restriction.empty() ? definition.putref_DefinitionSelectionSet(nullptr) : definition.RestrictTo(restriction);
  });

  ComPtr<IDisplayFilter> filter;
  in.Bool(layer_.properties.scale_symbols_);
  if (in.Version() >= kDisplayFilter) in.Object(filter);
  if (!in.Ok()) return;
  // The filter goes through its setter, unlike the other values here. The stored percent is read
  // below just to get past it.
  effects.SetDisplayFilter(filter);
  if (in.Version() >= kEffects) {
    SHORT transparency = 0;  // follows from the filter
    in.Short(transparency).Short(effects.effect_c_).Short(effects.effect_b_);
  } else {
    effects.effect_b_ = effects.effect_c_ = kOldEffectValue;
  }
}

// The other tables.

void Persistence::WriteJoin(StreamWriter& out) const {
  out.Long(layer_.joins.Option());
  // Name() also answers for a join that could not be opened, so saving a layer whose joined table
  // is missing does not lose the join.
  WriteName(out, layer_.joins.Name(), layer_.data_source.RelativeBasePath(),
            out.DocumentVersion() == quorTelvarVersion4);
}

void Persistence::ReadJoin(StreamReader& in, const StringArray& defaulted_fields) {
  // What an old stream lacks keeps these values: before version 12 a join is an outer one, and
  // before version 4 the null name means no join.
  quorJoinOption option = quorJoinOption::Outer;
  ComPtr<IName> name;
  String obsolete;
  if (in.Version() >= kJoinOption) in.Long(option);
  if (in.Version() >= kJoin) in.Object(name);
  if (in.Version() >= kObsoleteText && in.Version() < kNoObsoleteText) in.Text(obsolete);
  if (!in.Ok()) return;

  layer_.joins.OpenLoadedName(name, option);
  // Null also when the join is merely kept by name. The infos from ReadFieldInfos then stay as
  // they are.
  if (!layer_.joins.DisplayClass()) return;
  // Those fields had their infos after all, under their qualified names.
  for (const String& field : defaulted_fields) layer_.fields.Infos()->Remove(BString{field});
  // Suppose the stream has an info for Roads.NAME. The plain class showed NAME, which got a
  // default that is removed above, and now the joined fields are gone through for those that still
  // have none.
  layer_.fields.AddFieldInfos(layer_.fields.ShownFields());
}

void Persistence::WriteRelates(StreamWriter& out) const {
  const auto names = layer_.relates.Names();
  out.Count(names.size());
  for (const auto& name : names) {
    // A relate without a name could not be opened again, so the save is made to fail.
    if (!name) out.Check(E_FAIL);
    WriteName(out, name, layer_.data_source.RelativeBasePath(), false);
  }
}

void Persistence::ReadRelates(StreamReader& in) {
  // The layer's relates go even when the stream is too old to hold any, so that none from before
  // the load remain.
  if (in.Ok()) layer_.relates.Forget();
  if (in.Version() < kRelates) return;
  in.List([&] {
    ComPtr<IRelateName> name;
    in.Object(name).Then([&] { return layer_.relates.OpenLoadedName(name); });
  });
}

// The selection, and what stands in for the data while that is missing.

void Persistence::WriteState(StreamWriter& out) const {
  out.Text(layer_.links.hotlink_macro_).Object(layer_.georeference.area_of_interest_);
  // A selection that is not to be saved still takes its place in the stream, as a null set.
  WriteSelection(out, layer_.selection_set && SavesSelection() ? layer_.selection_set : nullptr);
  layer_.SaveExtensions(out);
  out.Double(layer_.info.weight_).Object(layer_.selection.symbol_);
  out.Bool(layer_.properties.selectable_).Long(layer_.binding.shape_type_).Object(layer_.georeference.cached_extent_);
  out.Object(LabelClassIDFor(out.DocumentVersion(), layer_.symbology.label_class_id_));
}

void Persistence::ReadState(StreamReader& in) {
  Selection& selection = layer_.selection;
  if (in.Version() >= kHotlinkMacro) in.Text(layer_.links.hotlink_macro_);
  if (in.Version() >= kAreaOfInterest) in.Object(layer_.georeference.area_of_interest_);
  // The check keeps a broken stream from costing the layer its present selection, which is
  // forgotten next.
  if (in.Version() >= kSelection && in.Ok()) {
    selection.Forget();
    selection.EnsureSelectionSet();
    // Worked out from the number of IDs read. From version 23 on, ReadGeneralProperties replaces
    // it by the saved flag.
    selection.has_selection_ = ToVariantBool(ReadSelection(in, layer_.selection_set) > 0);
  }
  if (in.Version() >= kExtensions) layer_.LoadExtensions(in);
  if (in.Version() >= kWeight) in.Double(layer_.info.weight_);
  if (in.Version() >= kSelectionSymbol) in.Object(selection.symbol_);
  if (in.Version() >= kShapeAndExtent) {
    in.Bool(layer_.properties.selectable_).Long(layer_.binding.shape_type_).Object(layer_.georeference.cached_extent_);
    RenewShapeAndExtent();
  }
  if (in.Version() >= kLabelClassID) in.Object(layer_.symbology.label_class_id_);
}

void Persistence::RenewShapeAndExtent() {
  IFeatureClass* feature_class = layer_.binding.Class();
  // While the data is missing, the shape type and the extent from the stream remain in use.
  if (!feature_class) return;
  layer_.binding.shape_type_ = Get(feature_class, &IFeatureClass::get_ShapeType);
  // The class is handed the saved extent before the extent is asked for below, so that it can make
  // use of it.
  PassOn(As<IQueryClass>(feature_class), &IExtentCache::putref_CachedExtent, layer_.georeference.cached_extent_);
  Get(&layer_.georeference, &IGeoDataset::get_Extent);
}

// What came after the first documents.

void Persistence::WriteGeneralProperties(StreamWriter& out) const {
  const LayerSettings& settings = layer_.properties.settings_;
  out.Text(settings.description).Bool(layer_.drawing.use_symbol_levels_);
  out.Double(settings.last_minimum_scale).Double(settings.last_maximum_scale);
  out.Bool(layer_.drawing.symbol_levels_admin_flag_).Long(layer_.definition.filter_option_);
  // One check is enough: the lowest version that gets here is 22, which already has the values
  // above.
  if (out.Version() >= kHasSelection) out.Bool(Get(&layer_.selection, &IFeatureSelection2::get_HasSelection));
}

void Persistence::ReadGeneralProperties(StreamReader& in) {
  LayerSettings& settings = layer_.properties.settings_;
  VARIANT_BOOL obsolete = VARIANT_FALSE;
  in.Text(settings.description);
  // Versions 18 and 19 have a flag here that is read just to get past it. Version 19 has the
  // symbol levels after it, and from version 20 on the flag is gone.
  if (in.Version() < kLastScales) in.Bool(obsolete);
  if (in.Version() >= kSymbolLevels) in.Bool(layer_.drawing.use_symbol_levels_);
  if (in.Version() >= kLastScales) in.Double(settings.last_minimum_scale).Double(settings.last_maximum_scale);
  if (in.Version() >= kSymbolLevelFlag) in.Bool(layer_.drawing.symbol_levels_admin_flag_);
  if (in.Version() >= kFilterOption) in.Long(layer_.definition.filter_option_);
  if (in.Version() >= kHasSelection) in.Bool(layer_.selection.has_selection_);
}

void Persistence::WritePopup(StreamWriter& out) const {
  const Popup& popup = layer_.popup;
  out.Long(popup.style_).Bool(popup.enabled_).Bool(popup.field_item_option_).Bool(popup.use_descriptions_);
  out.Text(popup.link_field_).Text(popup.link_prefix_).Text(popup.link_suffix_).Text(popup.style_sheet_);
}

void Persistence::ReadPopup(StreamReader& in) {
  Popup& popup = layer_.popup;
  in.Long(popup.style_).Bool(popup.enabled_).Bool(popup.field_item_option_).Bool(popup.use_descriptions_);
  in.Text(popup.link_field_).Text(popup.link_prefix_).Text(popup.link_suffix_).Text(popup.style_sheet_);
}

void Persistence::WritePage(StreamWriter& out) const {
  const Paging& paging = layer_.paging;
  // The page text is written with its apostrophes already doubled. ReadPage must put it straight
  // into the field, since put_PageName would double them again. The helper is not saved, so a
  // newly loaded layer adds no page clause until it is given one.
  out.Bool(paging.enabled_).Text(paging.field_).Text(paging.comparison_).Text(paging.page_text_);
}

void Persistence::ReadPage(StreamReader& in) {
  Paging& paging = layer_.paging;
  in.Bool(paging.enabled_).Text(paging.field_).Text(paging.comparison_).Text(paging.page_text_);
}

void Persistence::WriteTime(StreamWriter& out) const {
  const Timing& timing = layer_.timing;
  out.Then([&] { return timing.SaveTimeData(out.Stream()); });
  out.Then([&] { return timing.SaveTimeTableDefinition(out.Stream()); });
  out.Then([&] { return timing.SaveTimeDimensionDefinition(out.Stream()); });
  out.Then([&] { return timing.SaveTimeDataDisplay(out.Stream()); });
}

void Persistence::ReadTime(StreamReader& in) {
  Timing& timing = layer_.timing;
  if (in.Version() < kTime) return timing.ReadOldTimeBlock(in);
  // Each part starts where the one before stopped in the stream, so the order is that of
  // WriteTime, and a part that fails must keep the rest from running.
  in.Then([&] { return timing.LoadTimeData(in.Stream()); });
  in.Then([&] { return timing.LoadTimeTableDefinition(in.Stream()); });
  in.Then([&] { return timing.LoadTimeDimensionDefinition(in.Stream()); });
  in.Then([&] { return timing.LoadTimeDataDisplay(in.Stream()); });
}

}  // namespace quor::plotra::corvel
