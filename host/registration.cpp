/*
 * Makes the classes of the host and of the library creatable for a thread, and takes that back at
 * the end. Registration starts COM, loads the library, has it register itself and then creates
 * HostClasses, which registers a class object for each entry of the folders' lists. The cookie
 * kept for each entry links the steps: it is what revokes the class object, and 0 marks one that
 * is withdrawn.
 */
#include "host/registration.h"

#include <stdexcept>

#include "host/classes.h"
#include "qvcore/category.h"

namespace quor::host {
namespace {

constexpr ClassList (*kFolders[])() = {
    ClassificationClasses, DisplayClasses, ElementClasses, GeometryClasses,      LegendClasses,   SymbolClasses,
    SystemClasses,         DataClasses,    GeosClasses,    SerializationClasses, TopologyClasses,
};

}  // namespace

HostClasses::HostClasses() {
  for (const auto classes : kFolders) {
    for (const ObjectMapEntry& entry : classes()) {
      // The entry joins the list before it is registered, so that COM writes the cookie straight
      // into it and the cleanup below also revokes it when only its category fails.
      Registered& added = classes_.emplace_back(Registered{entry.class_id, entry.factory, 0});
      if (FAILED(CoRegisterClassObject(entry.class_id, entry.factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                       &added.cookie)) ||
          (entry.category && FAILED(RegisterImplementedCategory(entry.class_id, *entry.category)))) {
        for (const Registered& registered : classes_) CoRevokeClassObject(registered.cookie);
        throw std::runtime_error("cannot register the host's class " + ToUtf8(GuidToText(entry.class_id)));
      }
    }
  }
}

HostClasses::~HostClasses() {
  for (const Registered& registered : classes_) CoRevokeClassObject(registered.cookie);
}

bool HostClasses::Withdraw(REFCLSID class_id) {
  for (Registered& registered : classes_) {
    // A withdrawn entry has cookie 0 and is passed over, so a second Withdraw without a Restore
    // answers false.
    if (registered.class_id != class_id || !registered.cookie) continue;
    if (FAILED(CoRevokeClassObject(registered.cookie))) return false;
    registered.cookie = 0;
    return true;
  }
  return false;
}

void HostClasses::Restore(REFCLSID class_id) {
  for (Registered& registered : classes_) {
    if (registered.class_id == class_id && !registered.cookie) {
      CoRegisterClassObject(class_id, registered.factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registered.cookie);
    }
  }
}

Registration::Registration() {
  const HRESULT initialized = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // What was done is undone when a later step fails, since no destructor follows: the library's classes would stay in
  // the registry on Windows.
  bool registered = false;
  try {
    library_ = LoadLibraryW(String::FromUtf8(PLOTRA_LIBRARY).c_str());
    registered = library_ && SUCCEEDED(Call("quorDllRegisterServer"));
    if (!registered) throw std::runtime_error("cannot register " PLOTRA_LIBRARY);
    classes_ = std::make_unique<HostClasses>();
  } catch (...) {
    // Unregistering calls into the library, so it comes before FreeLibrary.
    if (registered) Call("quorDllUnregisterServer");
    if (library_) FreeLibrary(library_);
    if (SUCCEEDED(initialized)) CoUninitialize();
    throw;
  }
}

Registration::~Registration() {
  Call("DllCanUnloadNow");  // drops this thread's selection environment, which holds objects of the host
  // Done by hand because the member would otherwise be destroyed after CoUninitialize, too late to
  // revoke class objects.
  classes_.reset();
  Call("quorDllUnregisterServer");
  CoUninitialize();
}

HRESULT Registration::Call(const char* name) const {
  auto* function = Export<HRESULT()>(name);
  return function ? function() : E_NOTIMPL;
}

}  // namespace quor::host
