/// The layer that shows the errors of a topology, and the editor of a topology's definition.
#pragma once

#include "plotra/com.h"
#include "plotra/host/topology.h"

struct IFeatureRenderer;

/// Draws a topology in seven categories: area, line and point errors (0 to 2), the exceptions of the same kinds (3 to
/// 5) and dirty areas (6). Any other index gives DISP_E_BADINDEX.
struct COM_INTERFACE(ITopologyLayer, IUnknown, "FB6337E3-610A-4BC2-9142-760D954C22EB") {
  /// Null while the layer is unbound.
  virtual HRESULT get_Topology(ITopology** topology) = 0;
  /// Renderers that are set already carry over. Null unbinds.
  virtual HRESULT putref_Topology(ITopology* topology) = 0;
  /// Null for a category that is not drawn.
  virtual HRESULT get_Renderer(LONG category, IFeatureRenderer** renderer) = 0;
  virtual HRESULT putref_Renderer(LONG category, IFeatureRenderer* renderer) = 0;
};

/// Which errors the host's tools may select. The layer only keeps and persists the choice.
struct COM_INTERFACE(ITopologyErrorSelection, IUnknown, "82E0D83A-8BC3-4EEE-9CC9-95775AB39BA9") {
  /// Binding lists `MinimumSize` and then each type that the topology's rules have, all selected. An index outside the
  /// list gives DISP_E_BADINDEX.
  virtual HRESULT get_RuleTypeCount(LONG* count) = 0;
  virtual HRESULT get_RuleType(LONG index, quorTopologyRuleType* type) = 0;
  virtual HRESULT put_RuleTypeSelected(LONG index, VARIANT_BOOL selected) = 0;
  virtual HRESULT get_RuleTypeSelected(LONG index, VARIANT_BOOL* selected) = 0;
  /// Two flags whose meaning is the host's. Both start TRUE.
  virtual HRESULT get_SelectionFlagA(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_SelectionFlagA(VARIANT_BOOL flag) = 0;
  virtual HRESULT get_SelectionFlagB(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_SelectionFlagB(VARIANT_BOOL flag) = 0;
};

/// A flag that the layer keeps for the host. It starts FALSE and is not persisted.
struct COM_INTERFACE(IDataLayerBackground, IUnknown, "56EC8556-503F-4BE5-ADF9-BAF2EDD8911F") {
  virtual HRESULT get_Background(VARIANT_BOOL* background) = 0;
  virtual HRESULT put_Background(VARIANT_BOOL background) = 0;
};

/// A rule as ITopologyInfo takes and gives it. A subtype that is not given reads as -1: the rule covers them all.
struct TopologyRuleRecord {
  quorTopologyRuleType type;
  IFeatureClass* origin_class;
  /// Null when the type needs none.
  IFeatureClass* destination_class;
  VARIANT_BOOL origin_subtype_given;
  VARIANT_BOOL destination_subtype_given;
  LONG origin_subtype;
  LONG destination_subtype;
};

/// The workspace's release does not know rules of that type.
constexpr HRESULT kTopologyErrorUnsupportedRule = static_cast<HRESULT>(0x8004198E);
/// The type allows only one rule for each origin subtype.
constexpr HRESULT kTopologyErrorSubtypeInUse = static_cast<HRESULT>(0x80041980);

/// The definition of a topology, read from one or made from nothing. Nothing reaches the database before Commit.
/// Classes are compared by COM identity. An index outside the classes or the rules gives DISP_E_BADINDEX.
struct COM_INTERFACE(ITopologyInfo, IUnknown, "E3B97D85-8520-4F03-B658-943BAADDD1D3") {
  /// Only stored, but TRUE gives E_FAIL while the topology could not be changed: see ILockable and ITopologyState.
  virtual HRESULT put_OptionFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT get_OptionFlag(VARIANT_BOOL* flag) = 0;
  /// Where a new topology goes. Both tolerances become what suits the dataset.
  virtual HRESULT putref_FeatureDataset(IDataset* dataset) = 0;
  virtual HRESULT get_FeatureDataset(IDataset** dataset) = 0;
  /// Reads everything from the topology. When that fails, Commit answers E_FAIL until a later call succeeds.
  virtual HRESULT putref_Topology(ITopology* topology) = 0;
  virtual HRESULT get_Topology(ITopology** topology) = 0;
  /// Null without a feature dataset.
  virtual HRESULT get_Workspace(IWorkspace** workspace) = 0;
  /// E_FAIL for an empty name.
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// Only a new topology takes the keyword.
  virtual HRESULT put_Keyword(BSTR keyword) = 0;
  virtual HRESULT get_Keyword(BSTR* keyword) = 0;
  virtual HRESULT put_ClusterTolerance(double tolerance) = 0;
  virtual HRESULT get_ClusterTolerance(double* tolerance) = 0;
  virtual HRESULT RemoveAllRules() = 0;
  /// Removes the rules too.
  virtual HRESULT RemoveAllClasses() = 0;
  /// E_FAIL when it is there already. Its values start as 1, 1, 5.0 and FALSE.
  virtual HRESULT AddClass(IFeatureClass* feature_class) = 0;
  virtual HRESULT put_ClassFirstInteger(LONG index, LONG value) = 0;
  virtual HRESULT get_ClassFirstInteger(LONG index, LONG* value) = 0;
  virtual HRESULT put_ClassSecondInteger(LONG index, LONG value) = 0;
  virtual HRESULT get_ClassSecondInteger(LONG index, LONG* value) = 0;
  /// Like the class's flag, the real value is never committed.
  virtual HRESULT put_ClassRealValue(LONG index, double value) = 0;
  virtual HRESULT get_ClassRealValue(LONG index, double* value) = 0;
  virtual HRESULT get_Class(LONG index, IFeatureClass** feature_class) = 0;
  /// S_FALSE and -1 when it is not there. `index` may be null.
  virtual HRESULT FindClass(IUnknown* feature_class, LONG* index) = 0;
  /// Removes the rules that start or end at the class too.
  virtual HRESULT RemoveClass(LONG index) = 0;
  virtual HRESULT get_ClassCount(LONG* count) = 0;
  virtual HRESULT get_RuleCount(LONG* count) = 0;
  /// E_FAIL without a feature dataset, for a rule that is there already, and where rules of one type between the same
  /// classes would mix whole classes and subtypes. See also the two errors above.
  virtual HRESULT AddRule(const TopologyRuleRecord* rule) = 0;
  virtual HRESULT RemoveRule(LONG index) = 0;
  /// As FindClass.
  virtual HRESULT FindRule(const TopologyRuleRecord* rule, LONG* index) = 0;
  /// The caller releases the record's classes.
  virtual HRESULT GetRule(LONG index, TopologyRuleRecord* rule) = 0;
  /// Creates the topology or changes it, if anything was changed here. A new one that cannot be defined is deleted.
  virtual HRESULT Commit() = 0;
  virtual HRESULT put_SecondaryTolerance(double tolerance) = 0;
  virtual HRESULT get_SecondaryTolerance(double* tolerance) = 0;
  virtual HRESULT put_ClassFlag(LONG index, VARIANT_BOOL flag) = 0;
  virtual HRESULT get_ClassFlag(LONG index, VARIANT_BOOL* flag) = 0;
};

struct COM_INTERFACE(ITopologyLayerImpl, IUnknown, "06E40388-78EA-49A8-ABC5-253066BE5905") {
  /// The definition of the bound topology: one object until another topology is bound, and null while none is.
  virtual HRESULT get_TopologyInfo(ITopologyInfo** info) = 0;
};
