// A topology: some feature classes of one feature dataset, the rules that their shapes must keep, and the places
// where they do not.
#pragma once

#include "plotra/com.h"
#include "plotra/host/table.h"

struct IIntegerList;

/// What a rule demands of the features of its origin class.
enum class quorTopologyRuleType : LONG {
  /// No feature is smaller than the cluster tolerance. Every topology demands this, with or without a rule.
  MinimumSize = 0,
  NoOverlap = 1,
  NoGaps = 2,
  NoLooseEnds = 3,
  // These compare with a destination class.
  LiesWithin = 4,
  KeepsApart = 5,
  SharesOutline = 6,
};

/// Marks a rule of any kind.
struct COM_INTERFACE(IRule, IUnknown, "236F4DE4-4761-11D2-9932-0000F80372B4") {};

struct COM_INTERFACE(IEnumRule, IUnknown, "76F9849E-84C3-11D2-AB61-000000000000") {
  /// S_FALSE and null at the end.
  virtual HRESULT Next(IRule** rule) = 0;
  virtual HRESULT Reset() = 0;
};

/// A rule, with its classes by IAliasedClass::get_ClassID. A new one covers all subtypes. It also answers IRule.
struct COM_INTERFACE(ITopologyRule, IUnknown, "A53B59A5-2EFC-41C4-9769-C0FAA13E62E9") {
  virtual HRESULT get_OriginClassID(LONG* id) = 0;
  virtual HRESULT put_OriginClassID(LONG id) = 0;
  virtual HRESULT get_OriginSubtype(LONG* code) = 0;
  virtual HRESULT put_OriginSubtype(LONG code) = 0;
  /// A rule about one class names it twice.
  virtual HRESULT get_DestinationClassID(LONG* id) = 0;
  virtual HRESULT put_DestinationClassID(LONG id) = 0;
  virtual HRESULT get_DestinationSubtype(LONG* code) = 0;
  virtual HRESULT put_DestinationSubtype(LONG code) = 0;
  virtual HRESULT get_RuleType(quorTopologyRuleType* type) = 0;
  virtual HRESULT put_RuleType(quorTopologyRuleType type) = 0;
  /// While this is TRUE the subtype means nothing.
  virtual HRESULT get_AllOriginSubtypes(VARIANT_BOOL* all) = 0;
  virtual HRESULT put_AllOriginSubtypes(VARIANT_BOOL all) = 0;
  virtual HRESULT get_AllDestinationSubtypes(VARIANT_BOOL* all) = 0;
  virtual HRESULT put_AllDestinationSubtypes(VARIANT_BOOL all) = 0;
};

COM_CLASS(TopologyRule, "8AD43889-F2A4-43B2-83DC-6D1D38DDBCC8");

/// A topology also answers IDataset, IGeoDataset, IFeatureClassContainer (for the classes that take part) and the
/// interfaces from here down to ILockable.
struct COM_INTERFACE(ITopology, IUnknown, "C08348E2-5AC1-4D88-A2D0-B675317BB6CD") {
  /// The distance within which two points count as one, in the units of the data.
  virtual HRESULT get_ClusterTolerance(double* tolerance) = 0;
  virtual HRESULT get_FeatureDataset(IDataset** dataset) = 0;
  /// The number of the topology within its workspace.
  virtual HRESULT get_TopologyID(LONG* id) = 0;
  virtual HRESULT get_SecondaryTolerance(double* tolerance) = 0;
};

struct COM_INTERFACE(ITopologyNames, IUnknown, "DF74B7C6-022C-4F0D-BCB1-B2A1969A9BE0") {
  /// The text that the topology was created with.
  virtual HRESULT get_Keyword(BSTR* keyword) = 0;
};

/// Every class that belongs to the topology, those that hold its errors and dirty areas too: see ITopologyMember.
struct COM_INTERFACE(ITopologyClassList, IUnknown, "BCA129D0-6171-48A3-AD5B-62A9F88BAB98") {
  virtual HRESULT get_Class(LONG index, IFeatureClass** feature_class) = 0;
  virtual HRESULT get_ClassCount(LONG* count) = 0;
};

struct COM_INTERFACE(ITopologyRules, IUnknown, "B65D9FEE-6D67-47FD-AC13-06BDE90A1B34") {
  /// Copies of the rules, which answer ITopologyRule.
  virtual HRESULT get_Rules(IEnumRule** rules) = 0;
};

struct COM_INTERFACE(ITopologyDefinition, IUnknown, "66549112-5913-45F0-B5D9-0D232C2EC75C") {
  /// Replaces the whole definition, or on failure none of it. Each list has one integer for each class.
  virtual HRESULT SetDefinition(IEnumFeatureClass* classes, IIntegerList* first_integers, IIntegerList* second_integers,
                                IEnumRule* rules, double cluster_tolerance, double secondary_tolerance) = 0;
};

struct COM_INTERFACE(ITopologyErrors, IUnknown, "F619203C-E3B3-4382-8404-52F75FDBC114") {
  /// The errors that are points, polylines or polygons. The field "IsException" is 1 for an error that the user has
  /// accepted, and 0 for the others.
  virtual HRESULT get_ErrorClass(quorGeometryType type, IFeatureClass** feature_class) = 0;
  /// Which of the three classes are worth searching.
  virtual HRESULT GetErrorKinds(VARIANT_BOOL* points, VARIANT_BOOL* lines, VARIANT_BOOL* areas) = 0;
};

struct COM_INTERFACE(IEnumDirtyArea, IUnknown, "92C11FF8-E541-41B8-915F-8AFF0BC4FBBF") {
  /// S_FALSE and null at the end.
  virtual HRESULT Next(IFeature** area) = 0;
};

struct COM_INTERFACE(IDirtyAreaSearch, IUnknown, "E4EFBABD-ACB1-4632-AEF4-041521ED0BAE") {
  /// The dirty areas that lie to `envelope` as `relation` says, in the topology's spatial reference.
  virtual HRESULT Search(IEnvelope* envelope, quorSpatialRelation relation, IEnumDirtyArea** areas) = 0;
};

/// The polygons within which the rules have not been tested since the last edit.
struct COM_INTERFACE(ITopologyDirtyAreas, IUnknown, "BEC70D6D-952A-43FA-8DC5-02FA0F250785") {
  virtual HRESULT get_DirtyAreaClass(IFeatureClass** feature_class) = 0;
  virtual HRESULT get_DirtyAreaSearch(IDirtyAreaSearch** search) = 0;
};

enum class quorLockMode : LONG { Shared = 1, Exclusive = 2 };

/// Whoever has the dataset open holds a shared lock on it.
struct COM_INTERFACE(ILockable, IUnknown, "DCA648E5-0FBB-11D3-80A5-00C04F686238") {
  /// An exclusive lock keeps others from opening the dataset; kDataErrorBusy while one of them has it open.
  virtual HRESULT ChangeLock(quorLockMode mode) = 0;
};

/// Optional on a topology: TRUE when it may be changed only while its workspace's IWorkspaceState answers TRUE.
struct COM_INTERFACE(ITopologyState, IUnknown, "4A1FB361-B863-11D1-9CE7-0000F8780619") {
  virtual HRESULT get_StateFlag(VARIANT_BOOL* flag) = 0;
};

struct COM_INTERFACE(IWorkspaceState, IUnknown, "F2DCDCCB-186E-11D3-9F40-00C04F6BDDD9") {
  virtual HRESULT get_StateFlag(VARIANT_BOOL* flag) = 0;
};

/// Answered by a feature class that can belong to a topology. One with either marker does not take part in it.
struct COM_INTERFACE(ITopologyMember, IUnknown, "C5BBE252-8284-4D1C-A344-E39441305360") {
  /// -1 when it belongs to none.
  virtual HRESULT get_TopologyID(LONG* id) = 0;
  /// TRUE for a class that holds the topology's errors.
  virtual HRESULT get_FirstMarker(VARIANT_BOOL* marker) = 0;
  /// TRUE for the class that holds its dirty areas.
  virtual HRESULT get_SecondMarker(VARIANT_BOOL* marker) = 0;
};

/// What a topology keeps for a class that takes part. The meaning of the values is the host's.
struct COM_INTERFACE(ITopologyClassSettings, IUnknown, "FB93B289-790E-42B6-9DD3-8F0C0728DA9F") {
  virtual HRESULT get_RealValue(double* value) = 0;
  virtual HRESULT get_FirstInteger(LONG* value) = 0;
  virtual HRESULT get_SecondInteger(LONG* value) = 0;
  virtual HRESULT get_Flag(VARIANT_BOOL* flag) = 0;
};

/// Answered by a feature dataset that can hold topologies.
struct COM_INTERFACE(IDatasetTopologies, IUnknown, "C2A33A05-ADAB-4FC9-938C-CB0E14476686") {
  /// The least tolerance that makes sense for the dataset's coordinates.
  virtual HRESULT get_BaseClusterTolerance(double* tolerance) = 0;
  /// A topology without classes or rules. `count` is the most errors that one test of the rules may find; -1 for all.
  virtual HRESULT CreateTopology(BSTR name, double cluster_tolerance, double secondary_tolerance, LONG count,
                                 BSTR keyword, ITopology** topology) = 0;
  virtual HRESULT get_BaseSecondaryTolerance(double* tolerance) = 0;
};

/// Optional on a feature dataset that has parts of the host's own kinds, whose classes may take part in a topology.
struct COM_INTERFACE(IExtensionDatasets, IUnknown, "23869B3A-1AD9-468B-9E52-6FDC3C261FDA") {
  /// The container answers IExtensionCount and IExtensionDatasetList.
  virtual HRESULT get_Container(quorDatasetType type, IUnknown** container) = 0;
};

struct COM_INTERFACE(IExtensionCount, IUnknown, "162ED925-3069-4480-85DE-FB44B511EF4D") {
  virtual HRESULT get_Count(quorDatasetType type, LONG* count) = 0;
};

struct COM_INTERFACE(IExtensionDatasetList, IUnknown, "C826E861-DBFA-4B86-95FE-8352E287E284") {
  virtual HRESULT get_Count(quorDatasetType type, LONG* count) = 0;
  /// The dataset answers IExtensionDataset and, for its classes, ITopologyClassList.
  virtual HRESULT get_Item(quorDatasetType type, LONG index, IDataset** dataset) = 0;
};

struct COM_INTERFACE(IExtensionDataset, IUnknown, "F9E240B1-D806-4388-AFDE-B1A5D354171F") {};

/// The host's layer for such a part. It also answers ILayer.
struct COM_INTERFACE(IExtensionLayer, IUnknown, "7F1AB670-5CA9-44D1-B42D-12AA868FC757") {
  virtual HRESULT putref_Dataset(IExtensionDataset* dataset) = 0;
};

COM_CLASS(ExtensionLayer, "FA1DCB12-8B9A-48C8-BD46-5D0064B4A1A7");

/// Where this class is installed and answers this interface, topology layers show dirty areas whatever the user's
/// settings say.
struct COM_INTERFACE(IDirtyAreaProbe, IUnknown, "14542288-F941-11D3-A67F-0008C7DF97B9") {};
COM_CLASS(DirtyAreaProbe, "E1740EC5-9513-11D2-A2DF-0000F8774FB5");
