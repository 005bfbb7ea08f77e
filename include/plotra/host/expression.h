// Expressions over the fields of a row, and the label classes that carry them.
#pragma once

#include "plotra/com.h"

struct IElementSet;
struct IFeature;
struct IRow;
struct IStringArray;
struct ITable;

/// An expression that is ready to give the text of a row.
struct COM_INTERFACE(ICompiledExpression, IUnknown, "E74344C6-279E-4966-8812-BDF349BE96E5") {
  /// `layer` is the layer that shows the row, or null. A field that the row lacks answers E_FAIL.
  virtual HRESULT Evaluate(IRow* row, IUnknown* layer, BSTR* text) = 0;
};

/// Compiles expressions in which `[name]` stands for a field. Bad syntax answers E_INVALIDARG. Its class persists.
struct COM_INTERFACE(IExpressionParser, IUnknown, "AA157206-E079-11D2-9F48-00C04F6BC6A5") {
  /// Compiles a single expression. `preamble` holds statements that run before it, or is null.
  virtual HRESULT Compile(BSTR preamble, BSTR expression, ICompiledExpression** compiled) = 0;
  /// Compiles a script whose function of the given name gives the text.
  virtual HRESULT CompileNamed(BSTR script, BSTR function_name, ICompiledExpression** compiled) = 0;
};

COM_CLASS(ExpressionParser, "AA157207-E079-11D2-9F48-00C04F6BC6A5");

/// An expression with the parser that understands it, such as that of a hotlink. Its class clones and persists.
struct COM_INTERFACE(IExpressionProperties, IUnknown, "E720618B-99A9-46D7-AA6B-507898E1EA90") {
  virtual HRESULT put_Expression(BSTR expression) = 0;
  virtual HRESULT get_Expression(BSTR* expression) = 0;
  /// True for a single expression, false for a script.
  virtual HRESULT put_IsSimple(VARIANT_BOOL simple) = 0;
  virtual HRESULT get_IsSimple(VARIANT_BOOL* simple) = 0;
  virtual HRESULT get_Evaluator(IExpressionParser** evaluator) = 0;
};

COM_CLASS(ExpressionProperties, "1B848B0F-5E87-4948-841A-86201FACD925");

/// Computes a number from the fields of a feature. Its class also answers IValueExpression2.
struct COM_INTERFACE(IValueExpression, IUnknown, "3C957F4D-2120-11D4-A383-00C04F6BC619") {
  /// Bad syntax answers E_INVALIDARG and leaves no expression.
  virtual HRESULT put_Expression(BSTR expression) = 0;
  /// Fails when the result is no number, as when a field is null.
  virtual HRESULT Evaluate(IFeature* feature, double* value) = 0;
};

struct COM_INTERFACE(IValueExpression2, IUnknown, "F31B3EEF-21F7-4F20-8CC9-6476C012CDB7") {
  /// Sets a script in place of the expression; its last assignment gives the number.
  virtual HRESULT put_AdvancedExpression(BSTR script) = 0;
  /// The fields of `table` that the expression reads, each once. S_FALSE when it also reads one that is not there.
  virtual HRESULT GetFieldNames(ITable* table, IStringArray** names) = 0;
  /// A property set whose values the expression can use by their bare names, or null.
  virtual HRESULT putref_Context(IUnknown* context) = 0;
};

COM_CLASS(ValueExpression, "6E9FBA3F-2120-11D4-A383-00C04F6BC619");

enum class quorLabelPlacementKind : LONG { Point = 0, Line = 1, Polygon = 2 };

/// How many labels a polygon feature gets.
enum class quorLabelPolygonOption : LONG { Unrestricted = 0, OnePerName = 1, OnePerShape = 2, OnePerPart = 3 };

/// Where the labels of a label class go.
struct COM_INTERFACE(ILabelPlacement, IUnknown, "6B45633D-F07D-4E8E-B2CB-99AD040A3D6A") {
  virtual HRESULT get_PlacementKind(quorLabelPlacementKind* kind) = 0;
  virtual HRESULT put_PlacementKind(quorLabelPlacementKind kind) = 0;
  virtual HRESULT get_PolygonOption(quorLabelPolygonOption* option) = 0;
  virtual HRESULT put_PolygonOption(quorLabelPolygonOption option) = 0;
};

COM_CLASS(LabelPlacement, "CAE34820-4DD4-4FF7-8790-472ADB2400E0");

/// One way of labelling the features of a layer. Its class clones and persists, without its owner.
struct COM_INTERFACE(ILabelClass, IUnknown, "01004142-0D1C-11D2-A26F-080009B6F22B") {
  /// The layer being labelled, or null.
  virtual HRESULT get_Owner(IUnknown** owner) = 0;
  virtual HRESULT putref_Owner(IUnknown* owner) = 0;
};

/// A label class whose text comes from an expression.
struct COM_INTERFACE(ILabelExpressionClass, IUnknown, "01004143-0D1C-11D2-A26F-080009B6F22B") {
  virtual HRESULT putref_Placement(ILabelPlacement* placement) = 0;
  virtual HRESULT get_Placement(ILabelPlacement** placement) = 0;
  virtual HRESULT put_Expression(BSTR expression) = 0;
  virtual HRESULT get_Expression(BSTR* expression) = 0;
  /// True for a single expression, false for a script.
  virtual HRESULT put_IsSimple(VARIANT_BOOL simple) = 0;
  virtual HRESULT get_IsSimple(VARIANT_BOOL* simple) = 0;
};

COM_CLASS(LabelClass, "01004145-0D1C-11D2-A26F-080009B6F22B");
/// A kind of label class that the oldest documents do not know. The library only recognises its ID.
COM_CLASS(AdvancedLabelClass, "20664808-0D1C-11D2-A26F-080009B6F22B");

/// The label classes of a layer. Its class clones and persists.
struct COM_INTERFACE(ILabelClassCollection, IUnknown, "1D5849F2-0D33-11D2-A26F-080009B6F22B") {
  virtual HRESULT Add(ILabelClass* label_class) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  /// `placed` and `unplaced` are optional and receive the labels last made for the class, or null.
  virtual HRESULT QueryItem(LONG index, ILabelClass** label_class, IElementSet** placed, IElementSet** unplaced) = 0;
};

COM_CLASS(LabelClassCollection, "1D5849F3-0D33-11D2-A26F-080009B6F22B");
