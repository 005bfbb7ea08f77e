// How Plotra declares its COM interfaces, classes and categories.
#pragma once

#include "platform/windows_api.h"

/// A row's identifier in its table.
using ObjectID = LONGLONG;

namespace quor {

/// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX". Anything else does not compile.
consteval GUID GuidFromText(const char (&text)[37]) {
  const char* next = text;
  const auto hex = [&next](int digits) {
    unsigned value = 0;
    if (*next == '-') ++next;
    for (; digits > 0; --digits, ++next) {
      const bool decimal = *next >= '0' && *next <= '9';
      if (!decimal && (*next < 'A' || *next > 'F')) throw "not an upper-case hexadecimal digit";
      value = value * 16 + static_cast<unsigned>(decimal ? *next - '0' : *next - 'A' + 10);
    }
    return value;
  };
  GUID guid{hex(8), static_cast<WORD>(hex(4)), static_cast<WORD>(hex(4)), {}};
  for (auto& byte : guid.Data4) byte = static_cast<BYTE>(hex(2));
  return guid;
}

/// Selects the description of interface `I` by argument-dependent lookup.
template <class I>
struct InterfaceTag {};

template <class I>
concept ComInterface = requires {
  InterfaceId(InterfaceTag<I>{});
};

template <ComInterface I>
constexpr const IID& IidOf() {
  return InterfaceId(InterfaceTag<I>{});
}

}  // namespace quor

/// Ties an interface to its IID_ constant and to the interface it derives from.
#define COM_DESCRIBE(Name, Parent)                                                                     \
  [[maybe_unused]] constexpr const IID& InterfaceId(::quor::InterfaceTag<Name>) { return IID_##Name; } \
  [[maybe_unused]] constexpr Parent* InterfaceParent(::quor::InterfaceTag<Name>) { return nullptr; }

/// Declares an interface and its IID_ constant: `struct COM_INTERFACE(IFoo, IUnknown, "...") { ... };`
#define COM_INTERFACE(Name, Parent, iid)                       \
  Name;                                                        \
  inline constexpr IID IID_##Name = ::quor::GuidFromText(iid); \
  COM_DESCRIBE(Name, Parent)                                   \
  struct Name : Parent

#define COM_CLASS(Name, clsid) inline constexpr CLSID CLSID_##Name = ::quor::GuidFromText(clsid)
#define COM_CATEGORY(Name, catid) inline constexpr GUID CATID_##Name = ::quor::GuidFromText(catid)

COM_DESCRIBE(IUnknown, void)
COM_DESCRIBE(IClassFactory, IUnknown)
COM_DESCRIBE(IDispatch, IUnknown)
COM_DESCRIBE(IStream, IUnknown)
COM_DESCRIBE(IStorage, IUnknown)
COM_DESCRIBE(IPersist, IUnknown)
COM_DESCRIBE(IPersistStream, IPersist)
COM_DESCRIBE(IConnectionPoint, IUnknown)
COM_DESCRIBE(IConnectionPointContainer, IUnknown)
COM_DESCRIBE(IEnumConnections, IUnknown)
COM_DESCRIBE(IEnumConnectionPoints, IUnknown)
COM_DESCRIBE(IErrorInfo, IUnknown)
COM_DESCRIBE(ICreateErrorInfo, IUnknown)
COM_DESCRIBE(ISupportErrorInfo, IUnknown)
COM_DESCRIBE(ICatRegister, IUnknown)
COM_DESCRIBE(ICatInformation, IUnknown)
COM_DESCRIBE(IFont, IUnknown)
COM_DESCRIBE(IFontDisp, IDispatch)
