#include "host/registration.h"

#include <stdexcept>

#include "host/classes.h"
#include "qvcore/category.h"

namespace quor::host {
namespace {

constexpr ClassList (*kFolders[])() = {
    ClassificationClasses, DisplayClasses, ElementClasses,       GeometryClasses,
    LegendClasses,         SymbolClasses,  SystemClasses,        DataClasses,
    GeosClasses,           SerializationClasses, TopologyClasses,
};

}  // namespace

Registration::Registration() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  library_ = LoadLibraryW(String::FromUtf8(PLOTRA_LIBRARY).c_str());
  if (!library_ || FAILED(Call("quorDllRegisterServer"))) throw std::runtime_error("cannot register " PLOTRA_LIBRARY);
  RegisterHostClasses();
}

Registration::~Registration() {
  Call("DllCanUnloadNow");  // drops this thread's selection environment, which holds objects of the host
  for (const DWORD cookie : cookies_) CoRevokeClassObject(cookie);
  Call("quorDllUnregisterServer");
  CoUninitialize();
}

HRESULT Registration::Call(const char* name) const {
  auto* function = Export<HRESULT()>(name);
  return function ? function() : E_NOTIMPL;
}

void Registration::RegisterHostClasses() {
  for (const auto classes : kFolders) {
    for (const ObjectMapEntry& entry : classes()) {
      if (FAILED(CoRegisterClassObject(entry.class_id, entry.factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                       &cookies_.emplace_back())) ||
          (entry.category && FAILED(RegisterImplementedCategory(entry.class_id, *entry.category)))) {
        throw std::runtime_error("cannot register the host's class " + ToUtf8(GuidToText(entry.class_id)));
      }
    }
  }
}

}  // namespace quor::host
