/*
 * Connects the layer to its feature class through a name, and finds that class again after loading
 * or renaming. Connect, ConnectStoredName and the rename event hand a class to Bind, which goes
 * through the controlling object, whereas a name read from a stream attaches its class to the
 * binding directly. name_ can be held without a bound class, so a name that fails to open stays
 * for ConnectStoredName to repair. opened_ says whether ConnectStoredName may accept the bound
 * class as it stands.
 */
#include "corvel/data_source.h"

#include <vector>

#include "corvel/corvel.h"
#include "corvel/name_repair.h"
#include "orlan/dataset_helpers.h"
#include "orlan/name_paths.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/host/data_errors.h"
#include "qvcore/enumerator.h"

namespace quor::plotra::corvel {
namespace {

constexpr LONG kRepairByFeatureClass = 2;

// A busy source gets one more try at once. A second busy answer goes back to the caller, like
// other failures.
HRESULT OpenPatiently(IName* name, ComPtr<IUnknown>& object) {
  const HRESULT result = name->Open(object.Put());
  return result == kDataErrorBusy ? name->Open(object.Put()) : result;
}

/// The name under which `feature_class` is found in its container, if that is called `container_name`.
ComPtr<IName> NameInContainer(IFeatureClass* feature_class, const String& container_name) {
  // A class in another container fails the comparison below and yields null. If the dataset Roads
  // became Streets, the name object of the class must already give Streets as its container here.
  const auto container = Get(As<IFeatureClassName>(NameObjectOf(feature_class)), &IFeatureClassName::get_ContainerName);
  if (!EqualsNoCase(Get(container, &IDatasetName::get_Name), container_name)) return nullptr;
  const auto members = Get(container, &IDatasetName::get_SubsetNames);
  // The search must begin at the first member, wherever the enumerator stood.
  if (members) members->Reset();
  const String class_name = DatasetName(feature_class);
  // The whole list is taken, past any gap in it.
  std::vector<ComPtr<IName>> listed;
  ForEachItem(members, [&](IName* member) { listed.push_back(member); });
  for (const auto& member : listed) {
    if (EqualsNoCase(Get(As<IDatasetName>(member), &IDatasetName::get_Name), class_name)) return member;
  }
  return nullptr;
}

}  // namespace

// Connecting.

HRESULT DataSource::Bind(IFeatureClass* feature_class) {
  // Asked before the call, which may itself bind the class and so make the answer true.
  const bool was_bound = SameObject(feature_class, layer_.binding.Class());
  const HRESULT result = PassOn(layer_.Controlling(), &ICorvel::putref_FeatureClass, feature_class);
  if (FAILED(result) || !was_bound || layer_.Controlling() == layer_.Inner()) return result;
  // An outer layer passes over the class that it has already, though that may now go by another name.
  return layer_.binding.putref_FeatureClass(feature_class);
}

// Null clears the stored name and leaves the bound class in place. A failed open returns before
// the binding or the drawing is touched.
HRESULT DataSource::Connect(IName* name) {
  if (!name) return Store(name_, nullptr);
  ComPtr<IUnknown> object;
  const HRESULT result = name->Open(object.Put());
  const auto feature_class = As<IFeatureClass>(object);
  // Hosts offer one name to all kinds of layer, so another kind of dataset is no error.
  if (FAILED(result) || !feature_class) return result;
  // Another class is a change to be drawn, even where the binding then fails.
  if (!SameObject(feature_class, layer_.binding.Class())) layer_.properties.Invalidate();
  return Bind(feature_class);
}

// Opens the name to see what it yields, so asking costs a full open. The answer is set to false
// first, and that is what a null name leaves behind.
HRESULT DataSource::get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) {
  RETURN_IF_FAILED(Answer(supported, false));
  RETURN_IF_NULL(name);
  return Answer(supported, Is<IFeatureClass>(Get(name, &IName::Open)));
}

// Returns at once if the class was opened from the stored name, and gives S_FALSE if there is no
// name. `connected` turns true only at the end, so a failure on the way leaves it false.
HRESULT DataSource::ConnectStoredName(IName* context, VARIANT_BOOL* connected) try {
  RETURN_IF_FAILED(Answer(connected, opened_ && layer_.binding.Class() != nullptr));
  if (*connected) return S_OK;
  if (!name_) return S_FALSE;

  // The old name and table name are taken before the repair, which works on name_ itself. A second
  // reference to the name could change along with it, while a copy made through a stream still
  // tells the relates what they were bound to.
  ComPtr<IUnknown> old_name;
  CloneThroughStream(name_, old_name.Put());
  const String old_table_name = layer_.dataset.SourceName();
  ComPtr<IUnknown> object;
  RETURN_IF_FAILED(ConnectFeatureClass(context, object));
  // The result is not checked: a renderer that cannot connect does not keep the layer from its
  // class.
  PassOn(layer_.symbology.Renderer(), &IDataLayer::Connect, context);
  // A stored join name can open as a relationship class. The layer's own name is then opened into
  // the same `object`, and unless that yields a feature class with a name object, the call ends in
  // E_FAIL.
  if (Is<IRelationshipClass>(object)) {
    // That was the join, which binding the class brings back.
    if (FAILED(RepairStoredName(name_, context, object)) || !Is<IFeatureClass>(object) || !NameObjectOf(object)) {
      return E_FAIL;
    }
  }
  if (const auto feature_class = As<IFeatureClass>(object)) {
    RETURN_IF_FAILED(Bind(feature_class));
    // The binding met a name that was repaired already, while the relates still hold the old one.
    layer_.relates.ReopenMoved(As<IName>(old_name), NameObjectOf(feature_class), old_table_name);
  }
  return Answer(connected, true);
}
CATCH_RETURN()

HRESULT DataSource::ConnectFeatureClass(IName* context, ComPtr<IUnknown>& object) {
  // The join name takes precedence, and name_ is opened here only without one. The caller must
  // therefore be ready for a relationship class in `object`.
  RETURN_IF_FAILED(layer_.joins.StoredName() ? layer_.joins.OpenStoredName(context, object)
                                             : RepairStoredName(name_, context, object));
  for (const auto& extension : layer_.ExtensionsAs<ILayerExtensionSource>()) {
    Get(extension, &ILayerExtensionSource::ConnectStoredName, context);
  }
  const auto feature_class = As<IFeatureClass>(object);
  // Compared while the old class is still bound, since the caller's Bind would make the two equal.
  if (feature_class && !SameObject(feature_class, layer_.binding.Class())) layer_.properties.Invalidate();
  return S_OK;
}

// Releases the class at the binding itself, not through the controlling object as Bind does.
// ConnectStoredName can later open the stored name again, because it finds no class bound.
HRESULT DataSource::Disconnect() {
  PassOn(layer_.symbology.Renderer(), &IDataExclusion2::Disconnect);
  return layer_.binding.putref_FeatureClass(nullptr);
}

HRESULT DataSource::OnDatasetRenamed(IDataset* dataset, BSTR /*old_name*/, BSTR new_name) try {
  IFeatureClass* feature_class = layer_.binding.Class();
  if (!feature_class || !dataset) return S_OK;
  ComPtr<IName> name;
  // For a feature dataset, new_name is the container's name, so the class is looked up among the
  // members. Otherwise it must equal the name that the bound class now reports: after a rename to
  // Streets, a class called streets matches, while one called Rivers leaves `name` null and the
  // binding as it was.
  if (Is<IFeatureDataset>(dataset)) {
    name = NameInContainer(feature_class, new_name);
  } else if (EqualsNoCase(DatasetName(feature_class), String{new_name})) {
    name = NameObjectOf(dataset);
  }
  // A failed reconnection is not reported to the sender of the event.
  if (name) Connect(name);
  return S_OK;
}
CATCH_RETURN()

HRESULT DataSource::InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inside) {
  return Answer(inside, workspace && SameObject(WorkspaceOf(layer_.binding.Class()), workspace));
}

HRESULT DataSource::get_RepairType(LONG* type) { return Answer(type, kRepairByFeatureClass); }

// The name in a document.

HRESULT DataSource::put_RelativeBasePath(BSTR path) try {
  relative_base_path_ = path;
  for (const auto& extension : layer_.ExtensionsAs<ILayerExtensionSource>()) extension->put_RelativeBasePath(path);
  PassOn(layer_.symbology.Renderer(), &IDataLayer::put_RelativeBasePath, path);
  return S_OK;
}
CATCH_RETURN()

void DataSource::OpenLoadedName(IName* name) {
  // Kept before any attempt to open it, so that a name whose data cannot be reached is still there
  // for a later repair.
  name_ = name;
  UpdateRelationshipClassPath(name, {}, false);
  ComPtr<IUnknown> object;
  // The tests run in order: a null name is not upgraded, and a name that fails its upgrade is not
  // opened. With opened_ false, ConnectStoredName goes through the stored name again even if a
  // class is bound.
  if (!name || FAILED(UpgradeVersion10QueryLayer(name)) || FAILED(OpenPatiently(name, object))) {
    opened_ = false;
    return;
  }
  const auto feature_class = As<IFeatureClass>(object);
  ComPtr<IDataset> container;
  // Only the success of the second call counts, and the container that it returns is not used. A
  // class that has no workspace or cannot answer is not attached, though its name is kept.
  if (WorkspaceOf(feature_class) && SUCCEEDED(feature_class->get_FeatureDataset(container.Put()))) {
    layer_.binding.AttachLoadedClass(feature_class);
  }
}

void DataSource::PromptForMissingLogin() const {
  const auto workspace_name = WorkspaceNameOf(name_);
  if (!Is<IQueryClassName>(name_) || Get(workspace_name, &IWorkspaceName::get_PathName).empty()) return;
  const auto source = As<IDatabaseConnectionSource>(WorkspaceOf(layer_.binding.Class()));
  const auto properties = Get(Get(source, &IDatabaseConnectionSource::get_Connection),
                              &IDatabaseConnection::GetConnectionProperties, nullptr);
  // Without connection properties there is nothing to judge by, and the name keeps its setting.
  if (!properties) return;
  const String password = PropertyText(properties, L"PASSWORD");
  const String user = PropertyText(properties, L"USER");
  // One missing half is enough: the user editor with an empty password turns the prompt on. With
  // both present, the setting is left as it was and not turned off.
  if (password.empty() || user.empty()) PassOn(workspace_name, &IWorkspaceNamePrompt::put_PromptForLogin, VARIANT_TRUE);
}

}  // namespace quor::plotra::corvel
