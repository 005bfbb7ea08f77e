#pragma once

// What all feature renderers have in common, and the simple renderer.

#include "plotra/com.h"
#include "plotra/host/display.h"

struct IFeature;
struct IFeatureClass;
struct IFeatureCursor;
struct IFeatureExportInfoGenerator;
struct IFeatureIDSet;
struct IGeometry;
struct IGeometryCollection;
struct ILegendGroup;
struct IQueryFilter;
struct ISymbol;
struct ITable;

/// Turns features into symbols on a display. A layer calls `PrepareFilter`, opens a cursor with that filter and hands
/// it to `Draw`.
struct COM_INTERFACE(IFeatureRenderer, IUnknown, "40A9E884-5533-11D0-98BE-00805F7CED21") {
  /// Whether the class has shapes, and the fields that the renderer classifies by. `display` may be null. S_FALSE for
  /// a null class.
  virtual HRESULT CanRender(IFeatureClass* feature_class, IDisplay* display, VARIANT_BOOL* can_render) = 0;
  /// Finds the fields that drawing will read and adds them to `filter`, which may be null. E_FAIL when the class lacks
  /// one of them.
  virtual HRESULT PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) = 0;
  /// Draws every feature of the cursor, or counts it while a dynamic legend is being counted. `cancel` may be null.
  /// E_FAIL for a phase that the renderer does not draw.
  virtual HRESULT Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) = 0;
  /// A copy of the symbol that the feature would be drawn with, rotated and sized for it. Like every lookup, it reads
  /// the fields that the last `PrepareFilter` found. For a feature without a class, the unique-value renderer answers
  /// null and the class-breaks renderer E_FAIL.
  virtual HRESULT get_SymbolByFeature(IFeature* feature, ISymbol** symbol) = 0;
  /// True for the geography phase, and for the annotation phase of a renderer that draws over a background.
  virtual HRESULT get_RenderPhase(quorDrawPhase phase, VARIANT_BOOL* draws_in_phase) = 0;
  /// The features that `Draw` leaves out; null for none.
  virtual HRESULT putref_ExclusionSet(IFeatureIDSet* ids) = 0;
};

/// Draws every feature with one symbol. A new renderer has none yet.
struct COM_INTERFACE(ISimpleRenderer, IUnknown, "F3435800-5779-11D0-98BF-00805F7CED21") {
  /// The symbol, which is not copied, and the texts of the renderer's one legend class.
  virtual HRESULT get_Symbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(ISymbol* symbol) = 0;
  virtual HRESULT get_Label(BSTR* label) = 0;
  virtual HRESULT put_Label(BSTR label) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
};

/// Rebuilds a renderer's classes from the data of a layer.
struct COM_INTERFACE(IFeatureRendererUpdate, IUnknown, "735C4D99-E28D-4AD4-B5B9-A12C1D8319FC") {
  /// `layer` must answer ICorvel and ITable. E_FAIL when it lacks a field of the renderer, or when the renderer needs a
  /// colour ramp for the new symbols and has none. The class-breaks renderer looks for its fields in the layer's own
  /// feature class, so it cannot be rebuilt from joined ones.
  virtual HRESULT Update(IUnknown* layer) = 0;
};

/// The draw level at which a renderer draws its symbols whole.
inline constexpr LONG kAllDrawLevels = -1;

/// Draws one symbol level at a time.
struct COM_INTERFACE(ILevelRenderer, IUnknown, "DC3D8097-C1ED-11D2-9F21-00C04F6BC709") {
  /// The level of every later `Draw`: kAllDrawLevels, or one that the last `get_LevelArray` listed. Any other level
  /// draws nothing.
  virtual HRESULT put_CurrentDrawLevel(LONG level) = 0;
  /// The levels of the renderer's symbols, ascending, as VT_ARRAY | VT_I4.
  virtual HRESULT get_LevelArray(VARIANT* levels) = 0;
};

/// The legend of a renderer or a layer. The groups handed out are the live ones: editing them changes the drawing.
struct COM_INTERFACE(ILegendInfo, IUnknown, "167C5EA1-AF20-11D1-8817-080009EC732A") {
  virtual HRESULT get_LegendGroupCount(LONG* count) = 0;
  /// E_INVALIDARG for an index outside the groups.
  virtual HRESULT get_LegendGroup(LONG index, ILegendGroup** group) = 0;
  /// The host's own legend item, which is only kept and persisted; may be null.
  virtual HRESULT get_LegendItem(IUnknown** item) = 0;
  /// Whether the classes differ by the size of their symbols. Only the class-breaks renderer acts on it.
  virtual HRESULT get_SymbolsAreGraduated(VARIANT_BOOL* graduated) = 0;
  virtual HRESULT put_SymbolsAreGraduated(VARIANT_BOOL graduated) = 0;
};

/// The modes of a dynamic legend. Every value but the first two counts like kLegendCountAll.
inline constexpr LONG kLegendCountOff = 1;
inline constexpr LONG kLegendCountPresence = 2;  ///< A class counts at most one feature.
inline constexpr LONG kLegendCountAll = 3;

/// Makes a renderer count the visible features of each legend class instead of drawing them.
struct COM_INTERFACE(IDynamicLegendRenderer, IUnknown, "34B10158-671F-4EC2-8A75-A2F3710E5DCF") {
  virtual HRESULT get_SupportsDynamicLegend(VARIANT_BOOL* supported) = 0;
  /// The quorDrawPhase bits of the phases that a count must run.
  virtual HRESULT get_DynamicLegendFlags(LONG* phases) = 0;
  /// From now on `Draw` counts the features that meet `area`, as they would appear on `display`.
  virtual HRESULT SetDynamicLegendState(LONG mode, IDisplay* display, IGeometry* area) = 0;
  /// Returns to drawing, and lets go of the display and the area.
  virtual HRESULT ResetDynamicLegendState() = 0;
};

/// A renderer's legend as a flat list of classes.
struct COM_INTERFACE(IRendererClasses, IUnknown, "3F25CC56-CC66-4930-A5FD-BC981601CEA6") {
  /// A default class counts, and comes last; an exclusion class does not.
  virtual HRESULT get_ClassCount(LONG* count) = 0;
  virtual HRESULT get_Class(LONG index, BSTR* label) = 0;
  /// The where clause that selects the rows of the class from `table`. S_FALSE when none can be written.
  virtual HRESULT get_WhereClause(LONG index, ITable* table, BSTR* clause) = 0;
};

/// Symbols for callers that draw feature by feature, without the cost of a copy for each.
struct COM_INTERFACE(ILookupSymbol, IUnknown, "736A377D-A1EB-4CE4-84B9-90F9588374C2") {
  /// The renderer's own symbol, rotated and sized in place. `first_pass` is true for the first feature of a run: the
  /// unique-value renderer takes the symbols of its classes then, or once its values have changed, and keeps them for
  /// the run. Each call starts from the symbol's own angle and size.
  virtual HRESULT LookupSymbol(VARIANT_BOOL first_pass, IFeature* feature, ISymbol** symbol) = 0;
  /// Gives such a symbol its angle and size back.
  virtual HRESULT ResetLookupSymbol(ISymbol* symbol) = 0;
};

/// Finds a feature's place in the legend.
struct COM_INTERFACE(ILookupLegendClass, IUnknown, "BDB4BF86-8691-4F1C-B009-42E39035F40E") {
  /// A default class is reported as -1, -1. For a feature without a class, `class_index` is left as it was; the class-
  /// breaks renderer answers E_FAIL when it has no value, or one below the minimum.
  virtual HRESULT LookupLegendClass(IFeature* feature, LONG* group_index, LONG* class_index) = 0;
  /// The fields that decide the class.
  virtual HRESULT get_FieldCount(LONG* count) = 0;
  virtual HRESULT get_Field(LONG index, BSTR* name) = 0;
};

enum class quorSymbolRotationType : LONG {
  Geographic = 0,  ///< Degrees clockwise.
  Arithmetic = 1,  ///< Degrees counter-clockwise.
};

/// Turns each feature's marker, from the symbol's own angle, by the value of a field.
struct COM_INTERFACE(IRotationRenderer, IUnknown, "2F2047A6-42BD-11D2-AAFD-00C04FA334B3") {
  virtual HRESULT get_RotationField(BSTR* name) = 0;
  /// A name switches rotation on (see kRotateInMapPlane), an empty one off.
  virtual HRESULT put_RotationField(BSTR name) = 0;
  virtual HRESULT get_RotationType(quorSymbolRotationType* type) = 0;
  virtual HRESULT put_RotationType(quorSymbolRotationType type) = 0;
};

/// The rotation flag that applies the rotation field. Other bits are kept for hosts that draw in three dimensions.
inline constexpr LONG kRotateInMapPlane = 1;

/// Switches rotation on and off while the field stays set.
struct COM_INTERFACE(IRotationRenderer2, IUnknown, "D85E5B0C-68B3-48C8-B8D2-087806273B47") {
  /// 0 when no symbol is rotated.
  virtual HRESULT get_SymbolRotation3DFlags(LONG* flags) = 0;
  virtual HRESULT put_SymbolRotation3DFlags(LONG flags) = 0;
};

/// The size flag that applies the size expression.
inline constexpr LONG kSizeByExpression = 1;

/// Gives each feature's marker the size, in points, that an expression over its fields yields.
struct COM_INTERFACE(ISizeRenderer, IUnknown, "5BA3418A-4BA5-431A-B879-F2539C7BE5FF") {
  /// 0 when no symbol is sized.
  virtual HRESULT get_SizeRendererFlags(LONG* flags) = 0;
  virtual HRESULT put_SizeRendererFlags(LONG flags) = 0;
  /// A value expression such as "[DEPTH]". A feature for which it gives no positive number keeps the symbol's size.
  virtual HRESULT get_SizeRendererExpression(BSTR* expression) = 0;
  virtual HRESULT put_SizeRendererExpression(BSTR expression) = 0;
};

/// Draws each feature as transparent as a field says, in percent: 0 is opaque, 100 invisible.
struct COM_INTERFACE(ITransparencyRenderer, IUnknown, "FB20665D-DB1C-11D2-9F2E-00C04F6BC709") {
  virtual HRESULT get_TransparencyField(BSTR* name) = 0;
  virtual HRESULT put_TransparencyField(BSTR name) = 0;
};

/// The same two methods, under the ID by which the class-breaks renderer answers them.
struct COM_INTERFACE(ITransparencyRendererImpl, ITransparencyRenderer, "F89B3E49-1E52-4BEC-AC33-24350EE51BE9") {};

/// What a renderer or a layer needs of the display.
struct COM_INTERFACE(IDisplayAdmin, IUnknown, "12E361F0-1907-11D3-80C7-0080C79F0371") {
  /// Whether drawing installs a filter on the display.
  virtual HRESULT get_UsesFilter(VARIANT_BOOL* uses_filter) = 0;
};

/// Has export information written around every feature that is drawn.
struct COM_INTERFACE(IExportSupport, IUnknown, "F6448010-3CC8-435E-B042-540E9A328F3B") {
  /// Null ends the export.
  virtual HRESULT putref_ExportInfo(IFeatureExportInfoGenerator* generator) = 0;
};

/// What a value is turned into before it is classified. Values not listed mean `None`.
enum class quorDataNormalization : LONG {
  ByField = 0,         ///< Divided by the value of the normalization field.
  Logarithm = 1,       ///< Its logarithm to base 10.
  PercentOfTotal = 2,  ///< A percentage of the normalization total.
  None = 4,
};

/// Asks the layer for its features in descending order of a value, so that small symbols land on large ones.
struct COM_INTERFACE(IFeatureSortRenderer, IUnknown, "F46B68F2-AADC-44B1-993E-8528ACEADAB3") {
  /// Whether the order is wanted at all.
  virtual HRESULT get_SortFeatures(VARIANT_BOOL* sort) = 0;
  /// The field, and how its value is normalized.
  virtual HRESULT get_SortField(BSTR* name) = 0;
  virtual HRESULT get_SortNormalizationField(BSTR* name) = 0;
  virtual HRESULT get_SortNormalizationType(quorDataNormalization* type) = 0;
};

/// Tells the host's label placement which outlines labels should keep clear of.
struct COM_INTERFACE(IBarrierProperties, IUnknown, "01C12B91-A3FB-11D2-A2FE-080009B6F22B") {
  /// How much the barriers weigh; the scale is the host's, and 0 means none.
  virtual HRESULT get_BarrierProperty(LONG* weight) = 0;
  virtual HRESULT put_BarrierProperty(LONG weight) = 0;
  /// Adds the outlines that lie in `extent` to `barriers`.
  virtual HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent) = 0;
};

/// IBarrierProperties with a cancel tracker, which may be null.
struct COM_INTERFACE(IBarrierProperties2, IUnknown, "E2D07333-5605-4EA6-87BD-7830927452E0") {
  virtual HRESULT get_BarrierProperty(LONG* weight) = 0;
  virtual HRESULT put_BarrierProperty(LONG weight) = 0;
  virtual HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                              ITrackCancel* cancel) = 0;
};

/// Untyped access to the elements of IUniqueValueInfos and IClassBreakInfos.
struct COM_INTERFACE(IXMLObjectArrayImpl, IUnknown, "87EDD101-3431-4518-823D-F62D10CCABF6") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, IUnknown** element) = 0;
  /// Removes the first element that is this object; S_FALSE when none is.
  virtual HRESULT RemoveElement(IUnknown* element) = 0;
  /// E_NOINTERFACE for an object of another kind than the array holds.
  virtual HRESULT AddElement(IUnknown* element) = 0;
};
