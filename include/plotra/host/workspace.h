#pragma once

#include "plotra/com.h"
#include "plotra/host/table.h"

struct ITrackCancel;
struct IWorkspaceFactory;

enum class quorWorkspaceType : LONG { FileSystem = 0, LocalDatabase = 1, RemoteDatabase = 2 };

enum class quorSQLSpecialCharacter : LONG {
  /// In a LIKE pattern, any run of characters.
  WildcardMany = 1,
  /// In a LIKE pattern, any one character.
  WildcardOne = 2,
  /// What stands before and after a field name that needs quoting.
  DelimiterPrefix = 3,
  DelimiterSuffix = 4,
};

/// A database or a folder that holds datasets. It also answers IDataset and, for IWorkspaceEvents,
/// IConnectionPointContainer. While a workspace or one of its datasets is open, opening it again gives the same object.
struct COM_INTERFACE(IWorkspace, IUnknown, "A793AEF6-8D11-43C0-8D3A-ACD8D955883F") {
  /// "DATABASE" holds the path; a remote database also has "SERVER", "INSTANCE", "USER" and "PASSWORD".
  virtual HRESULT get_ConnectionProperties(IPropertySet** properties) = 0;
  virtual HRESULT get_WorkspaceFactory(IWorkspaceFactory** factory) = 0;
  virtual HRESULT get_Path(BSTR* path) = 0;
  virtual HRESULT get_Type(quorWorkspaceType* type) = 0;
};

struct COM_INTERFACE(IWorkspaceFactory, IUnknown, "F173FC16-D63A-11D1-AA81-00C04FA33A15") {
  /// `window` owns any dialog that the factory shows; 0 for none.
  virtual HRESULT OpenFromFile(BSTR path, OLE_HANDLE window, IWorkspace** workspace) = 0;
  virtual HRESULT get_WorkspaceType(quorWorkspaceType* type) = 0;
  /// The factory's own class ID.
  virtual HRESULT GetClassIDObject(IUID** id) = 0;
};

/// Opens a folder of shapefiles.
COM_CLASS(ShapefileWorkspaceFactory, "A06ADB96-D95C-11D1-AA81-00C04FA33A15");
/// Opens a database file, or a folder with a database, of the reference host.
COM_CLASS(DatabaseWorkspaceFactory, "E308B341-0150-4A54-9B96-670CA19AF28B");
/// Its classes filter by the time of an IQueryFilterTime, so they need no time clause.
COM_CLASS(FeatureServiceWorkspaceFactory, "C81194E7-4DAA-418B-8C83-2942E65D2B8C");
/// The feature datasets of these two are coverages: they are opened to find their classes. Those of the second
/// have the property "Precision".
COM_CLASS(CoverageWorkspaceFactory, "1D887452-D9F2-11D1-AA81-00C04FA33A15");
COM_CLASS(CompactCoverageWorkspaceFactory, "6DE812D2-9AB6-11D2-B0D7-0000F8780820");
/// The library's layer factories leave its datasets to others.
COM_CLASS(ExternalWorkspaceFactory, "9E2C27CE-62C6-11D2-9AED-00C04FA33299");
/// Its annotation shares the code page of the external workspaces.
COM_CLASS(ImportedWorkspaceFactory, "D9B4FA40-D6D9-11D1-AA81-00C04FA33A15");

/// A query over tables of one workspace.
struct COM_INTERFACE(IQueryDefinition, IUnknown, "4A84E265-FB96-451C-B35C-F1EDC3C3674C") {
  virtual HRESULT get_TableList(BSTR* tables) = 0;
  /// Table names separated by commas. The first is a feature class.
  virtual HRESULT put_TableList(BSTR tables) = 0;
  virtual HRESULT get_WhereClause(BSTR* clause) = 0;
  virtual HRESULT put_WhereClause(BSTR clause) = 0;
};

/// Opens the datasets of a workspace. Names are compared without case; kDataErrorNotFound for an unknown one.
struct COM_INTERFACE(IFeatureWorkspace, IUnknown, "D9CAB491-3F69-11D1-B095-0000F8780820") {
  virtual HRESULT OpenTable(BSTR name, ITable** table) = 0;
  virtual HRESULT OpenFeatureClass(BSTR name, IFeatureClass** feature_class) = 0;
  virtual HRESULT OpenFeatureDataset(BSTR name, IDataset** dataset) = 0;
  virtual HRESULT CreateQueryDefinition(IQueryDefinition** query) = 0;
  /// An IFeatureClassContainer whose one class, called `name`, has the features of the query's first table for which
  /// the where clause holds.
  virtual HRESULT OpenQueryContainer(BSTR name, IQueryDefinition* query, IUnknown** container) = 0;
};

/// Marks a workspace without IFeatureWorkspace whose tables can be joined all the same.
struct COM_INTERFACE(IJoinableWorkspace, IUnknown, "2D289EA0-E56E-44E9-BDB7-1BC829222CC3") {};

/// Marks a dataset that contains feature classes.
struct COM_INTERFACE(IFeatureDataset, IUnknown, "D4803EE3-79F4-11D0-97FC-0080C7F79481") {};

/// The feature classes of a workspace, a feature dataset or a topology.
struct COM_INTERFACE(IFeatureClassContainer, IUnknown, "3B439634-CFC3-11D1-AEAD-0000F80372B4") {
  virtual HRESULT get_Class(LONG index, IFeatureClass** feature_class) = 0;
  virtual HRESULT get_ClassByName(BSTR name, IFeatureClass** feature_class) = 0;
  /// `id` is what IAliasedClass::get_ClassID answers.
  virtual HRESULT get_ClassByID(LONG id, IFeatureClass** feature_class) = 0;
  virtual HRESULT get_ClassCount(LONG* count) = 0;
};

/// Opens a member of a feature dataset by its type and name.
struct COM_INTERFACE(IFeatureDatasetOpener, IUnknown, "D1E706BC-6EEE-11D4-9F55-00C04F79927C") {
  virtual HRESULT OpenDataset(quorDatasetType type, BSTR name, IDataset** dataset) = 0;
};

/// How a workspace spells names in SQL. A part that a name lacks is empty; an out-pointer for a part may be null.
struct COM_INTERFACE(ISQLSyntax, IUnknown, "18E2854E-EDC8-11D2-AAEF-00C04FA37849") {
  virtual HRESULT QualifyTableName(BSTR database, BSTR owner, BSTR table, BSTR* name) = 0;
  virtual HRESULT QualifyColumnName(BSTR table, BSTR column, BSTR* name) = 0;
  virtual HRESULT ParseTableName(BSTR name, BSTR* database, BSTR* owner, BSTR* table) = 0;
  virtual HRESULT ParseColumnName(BSTR name, BSTR* database, BSTR* owner, BSTR* table, BSTR* column) = 0;
  virtual HRESULT GetSpecialCharacter(quorSQLSpecialCharacter character, BSTR* text) = 0;
};

/// What a workspace tells its listeners, after the change.
struct COM_INTERFACE(IWorkspaceEvents, IUnknown, "DA10C1C4-09A3-11D4-9FAA-00C04F6BDF0C") {
  virtual HRESULT OnDatasetCreated(IDataset* dataset) = 0;
  virtual HRESULT OnDatasetRenamed(IDataset* dataset, BSTR old_name, BSTR new_name) = 0;
  virtual HRESULT OnDatasetDeleted(IDataset* dataset) = 0;
};

/// Optional on a workspace: its searches end early once the tracker says so. Null takes the tracker away.
struct COM_INTERFACE(IWorkspaceCancel, IUnknown, "4E3A0D23-6213-4B78-9A2F-B9286D34E3D3") {
  virtual HRESULT putref_TrackCancel(ITrackCancel* cancel) = 0;
};

/// Marks a workspace whose feature datasets are coverages.
struct COM_INTERFACE(ICoverageWorkspace, IUnknown, "730E2FF7-E3B4-11D2-9F30-00C04F79927C") {};

/// Marks the factory of remote workspaces that are databases rather than feature services.
struct COM_INTERFACE(IEnterpriseWorkspaceFactory, IUnknown, "AB4A2D7A-055B-11D2-AA97-00C04FA33A15") {};

/// Optional on a workspace that shows one version of a database.
struct COM_INTERFACE(IVersionedWorkspace, IUnknown, "1A945841-B381-11D1-9CE6-0000F8780619") {
  virtual HRESULT get_VersionName(BSTR* name) = 0;
  virtual HRESULT get_VersionDescription(BSTR* description) = 0;
};

struct COM_INTERFACE(IDatabaseConnection, IUnknown, "A3DCA5EE-DBC2-46D5-A974-7B50BC73B852") {
  /// What the connection was opened with. `keys`, a list separated by commas, picks some properties; null takes all.
  virtual HRESULT GetConnectionProperties(BSTR keys, IPropertySet** properties) = 0;
};

/// Optional on a workspace that reaches its database through a login.
struct COM_INTERFACE(IDatabaseConnectionSource, IUnknown, "EED692F3-04E5-42D8-A232-4AAD0085E471") {
  virtual HRESULT get_Connection(IDatabaseConnection** connection) = 0;
};
