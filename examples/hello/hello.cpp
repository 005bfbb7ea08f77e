/*
 * Loads the library and calls its exported registration function, which must come before the first
 * Create. It then puts a named layer into a group, reads it back through the group and prints both
 * names.
 */
#include <cstdio>

#include "plotra/class_ids.h"
#include "plotra/group_layer.h"
#include "qvcore/object.h"

using namespace quor;

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const auto register_server = GetProcAddress(LoadLibraryW(PLOTRA_LIBRARY), "quorDllRegisterServer");
  if (!register_server || FAILED(reinterpret_cast<HRESULT (*)()>(register_server)())) return 1;

  const auto roads = Create<ILayer>(CLSID_Corvel);
  roads->put_Name(BString{L"Roads"});
  const auto map = Create<IGroupLayer>(CLSID_GroupLayer);
  map->Add(roads);

  const auto top = Get(As<ICompositeLayer>(map), &ICompositeLayer::get_Layer, 0);
  std::printf("%ls holds %ls\n", Get(map, &ILayer::get_Name).c_str(), Get(top, &ILayer::get_Name).c_str());
}
