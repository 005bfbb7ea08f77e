/*
 * Answers questions about the layer as a dataset from its bound class, or for some of them from
 * the stored name while no class is bound. Source name, type and description share AskClassOrName,
 * which pairs a question to the class with its counterpart on the name. Subset names, workspace
 * and properties are put to the class alone.
 */
#include "corvel/dataset.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

// Both member pointers fill the same type of output, so either source can answer. A bound class
// has the last word: its failure is returned, with no second try at the stored name.
template <class T>
HRESULT Dataset::AskClassOrName(HRESULT (IDataset::*of_class)(T*), HRESULT (IDatasetName::*of_name)(T*), T* out) const {
  RETURN_IF_NULL(out);
  IFeatureClass* feature_class = layer_.binding.Class();
  if (feature_class) return PassOn(feature_class, of_class, out);
  // Unbound, the stored name stands in, whatever it makes of the question.
  const auto name = As<IDatasetName>(layer_.data_source.Name());
  if (!name) return E_FAIL;
  (name.Get()->*of_name)(out);
  return S_OK;
}

HRESULT Dataset::get_Name(BSTR* name) { return layer_.properties.get_Name(name); }

HRESULT Dataset::get_NameObject(IName** name) {
  IFeatureClass* feature_class = layer_.binding.Class();
  return feature_class ? PassOn(feature_class, &IDataset::get_NameObject, name)
                       : Answer(name, layer_.data_source.Name());
}

HRESULT Dataset::get_SourceName(BSTR* name) {
  return AskClassOrName(&IDataset::get_SourceName, &IDatasetName::get_Name, name);
}

HRESULT Dataset::get_Type(quorDatasetType* type) {
  return AskClassOrName(&IDataset::get_Type, &IDatasetName::get_Type, type);
}

HRESULT Dataset::get_TypeDescription(BSTR* description) {
  return AskClassOrName(&IDataset::get_TypeDescription, &IDatasetName::get_Category, description);
}

HRESULT Dataset::get_SubsetNames(IEnumName** names) {
  return PassOn(layer_.binding.Class(), &IDataset::get_SubsetNames, names);
}

HRESULT Dataset::get_Workspace(IWorkspace** workspace) {
  return PassOn(layer_.binding.Class(), &IDataset::get_Workspace, workspace);
}

HRESULT Dataset::get_PropertySet(IPropertySet** properties) {
  return PassOn(layer_.binding.Class(), &IDataset::get_PropertySet, properties);
}

}  // namespace quor::plotra::corvel
