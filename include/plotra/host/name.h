#pragma once

#include "plotra/com.h"
#include "plotra/host/workspace.h"

/// Says where an object can be found. A name persists (IPersistStream) and clones (IClone).
struct COM_INTERFACE(IName, IUnknown, "4BA33331-D55F-11D1-8882-0000F877762D") {
  /// A dataset's name, or the path of a workspace or file.
  virtual HRESULT get_NameString(BSTR* text) = 0;
  /// Looks the object up anew. Fails, with null, when it is not there.
  virtual HRESULT Open(IUnknown** object) = 0;
};

struct COM_INTERFACE(IEnumName, IUnknown, "EF237A51-CB69-11D2-9F26-00C04F6BC69E") {
  /// S_FALSE and null at the end.
  virtual HRESULT Next(IName** name) = 0;
  virtual HRESULT Reset() = 0;
};

/// A name that stands in for another.
struct COM_INTERFACE(IProxyName, IUnknown, "E29B3C76-E7B2-458E-8732-E929391DA234") {
  virtual HRESULT get_TargetName(IName** target) = 0;
};

/// The name of a file, such as a shapefile or a layer file.
struct COM_INTERFACE(IFileName, IUnknown, "53DA75E0-D01A-11D2-9F27-00C04F6BC69E") {
  virtual HRESULT put_Path(BSTR path) = 0;
  virtual HRESULT get_Path(BSTR* path) = 0;
};

struct COM_INTERFACE(IWorkspaceName, IUnknown, "BCD9FB56-4D5C-4AC8-B6A9-1B09C684954B") {
  virtual HRESULT get_PathName(BSTR* path) = 0;
  /// A relative path is taken from the directory that is current when the name is opened.
  virtual HRESULT put_PathName(BSTR path) = 0;
  virtual HRESULT put_WorkspaceFactoryID(REFCLSID factory) = 0;
  virtual HRESULT get_WorkspaceFactory(IWorkspaceFactory** factory) = 0;
  virtual HRESULT putref_ConnectionProperties(IPropertySet* properties) = 0;
  /// As IWorkspace::get_ConnectionProperties.
  virtual HRESULT get_ConnectionProperties(IPropertySet** properties) = 0;
  virtual HRESULT get_Type(quorWorkspaceType* type) = 0;
};

/// Optional on a workspace name: TRUE makes it ask the user for the login that it does not hold.
struct COM_INTERFACE(IWorkspaceNamePrompt, IUnknown, "5A35000F-E371-11D1-AA82-00C04FA33A15") {
  virtual HRESULT put_PromptForLogin(VARIANT_BOOL prompt) = 0;
};

struct COM_INTERFACE(IDatasetName, IUnknown, "89E75917-C287-11D1-AA77-00C04FA33A15") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Type(quorDatasetType* type) = 0;
  /// As IDataset::get_TypeDescription.
  virtual HRESULT get_Category(BSTR* category) = 0;
  /// The name's own workspace name, not a copy; null for the name of a join or a memory relationship class.
  virtual HRESULT get_WorkspaceName(IWorkspaceName** workspace) = 0;
  virtual HRESULT putref_WorkspaceName(IWorkspaceName* workspace) = 0;
  /// The names of the datasets inside this one.
  virtual HRESULT get_SubsetNames(IEnumName** names) = 0;
};

struct COM_INTERFACE(IFeatureClassName, IUnknown, "3C5BBE8F-C9C3-11D1-AA7C-00C04FA33A15") {
  /// The name of the feature dataset that holds the class; null when it stands alone.
  virtual HRESULT get_ContainerName(IDatasetName** container) = 0;
  /// A name with a container opens only a class inside that container.
  virtual HRESULT putref_ContainerName(IDatasetName* container) = 0;
  virtual HRESULT get_FeatureKind(quorFeatureKind* kind) = 0;
};

struct COM_INTERFACE(IFeatureDatasetName, IUnknown, "89E7591A-C287-11D1-AA77-00C04FA33A15") {
  /// The names of the feature classes inside.
  virtual HRESULT get_MemberNames(IEnumName** names) = 0;
};

struct COM_INTERFACE(ITopologyName, IUnknown, "505B6FDD-9E6E-42F9-B705-53355B2F1DEF") {
  virtual HRESULT get_FeatureDatasetName(IDatasetName** dataset) = 0;
  virtual HRESULT putref_FeatureDatasetName(IDatasetName* dataset) = 0;
};

/// The name of any other member of a feature dataset.
struct COM_INTERFACE(IFeatureDatasetNameHolder, IUnknown, "F0294B3E-F11D-4857-A932-B468F5ABC02B") {
  virtual HRESULT get_FeatureDatasetName(IDatasetName** dataset) = 0;
};

/// Optional on the name of a feature dataset.
struct COM_INTERFACE(ITypedSubsetNames, IUnknown, "721DB11A-1001-44DC-9670-8577E824AFF2") {
  virtual HRESULT GetNamesOfType(quorDatasetType type, IEnumName** names) = 0;
};

/// The name of a class that its workspace has numbered; see IAliasedClass::get_ClassID.
struct COM_INTERFACE(INumberedName, IUnknown, "7FC83CFA-09C4-11D4-A05E-00C04F6BDD84") {
  virtual HRESULT get_Number(LONG* number) = 0;
};

/// Marks the name of a container that has to be opened before its feature classes are known.
struct COM_INTERFACE(IClassCollectionName, IUnknown, "CEB75D36-9A95-11D2-AACF-00C04FA37B82") {};

/// Marks a name that the feature layer factory refuses.
struct COM_INTERFACE(IUnmappableName, IUnknown, "49C71E97-1CE0-4836-A1FB-02089C9F34CA") {};

/// Marks the name of a class whose rows are the result of a query in a database with logins.
struct COM_INTERFACE(IQueryClassName, IUnknown, "EF234C65-4FC8-473F-8CA1-94B3DBC39B5B") {};

COM_CLASS(FileName, "1D683B2E-9B08-42B1-872F-9B336B42D2F5");
COM_CLASS(WorkspaceName, "7C2DC447-89A2-43DF-882A-1B5A50A4C3A0");
COM_CLASS(TableName, "6665F386-7DFA-4D8B-A435-4B81814B0589");
COM_CLASS(FeatureClassName, "11554419-2446-4F3B-AF79-C86B4CD2D6D6");
COM_CLASS(FeatureDatasetName, "198846CF-CA42-11D1-AA7C-00C04FA33A15");
COM_CLASS(TopologyName, "9FCA50EC-C413-440C-B453-49A591440096");
