/*
 * Declares the COM interfaces, ids and functions through which components are created, connected
 * and sorted into categories. A thread first enters an apartment with CoInitializeEx; activation
 * then finds a class object, asks it for IClassFactory and has it create the instance. Interfaces
 * are plain structures of pure virtual methods, so their declaration order is the binary layout
 * that separately built libraries rely on. Object lifetime runs through AddRef and Release, while
 * memory handed across an interface uses the CoTaskMem functions.
 */
#pragma once
// COM's own interfaces, activation and component categories. Every apartment is the caller's: nothing is marshalled.

#include "platform/posix/types.h"

inline constexpr IID IID_IUnknown = quor::posix::ComGuid(0x00000000);
inline constexpr IID IID_IClassFactory = quor::posix::ComGuid(0x00000001);
inline constexpr IID IID_IEnumGUID = quor::posix::ComGuid(0x0002E000);
inline constexpr IID IID_ICatRegister = quor::posix::ComGuid(0x0002E012);
inline constexpr IID IID_ICatInformation = quor::posix::ComGuid(0x0002E013);
// The four connection point ids differ only in their first field, 0xB196B284 to 0xB196B287, so a
// slip in its last digit names another interface instead of an unknown one.
inline constexpr IID IID_IConnectionPointContainer =
    quor::posix::MakeGuid(0xB196B284, 0xBAB4, 0x101A, 0xB69C'00AA00341D07);
inline constexpr IID IID_IEnumConnectionPoints = quor::posix::MakeGuid(0xB196B285, 0xBAB4, 0x101A, 0xB69C'00AA00341D07);
inline constexpr IID IID_IConnectionPoint = quor::posix::MakeGuid(0xB196B286, 0xBAB4, 0x101A, 0xB69C'00AA00341D07);
inline constexpr IID IID_IEnumConnections = quor::posix::MakeGuid(0xB196B287, 0xBAB4, 0x101A, 0xB69C'00AA00341D07);
// CoCreateInstance serves this class itself, without a class object or registry key, and refuses
// to aggregate it.
inline constexpr CLSID CLSID_StdComponentCategoriesMgr = quor::posix::ComGuid(0x0002E005);
inline constexpr CATID CATID_Programmable = quor::posix::MakeGuid(0x40FC6ED5, 0x2438, 0x11CF, 0xA3DB'080036F12502);

// Each method takes the next slot of the virtual table, and derived interfaces continue after
// these three. Adding a virtual destructor or reordering methods would shift the slots; objects
// end through Release instead.
struct IUnknown {
  // On success the caller owns a reference to the object returned and must release it.
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};

struct IClassFactory : IUnknown {
  // `outer` is the controlling object in an aggregation and null otherwise.
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

// Needed early because a connection point and its container refer to each other.
struct IConnectionPointContainer;

struct CONNECTDATA {
  // Comes with a reference when an enumerator fills it in, so the receiver has to release it.
  IUnknown* pUnk;
  DWORD dwCookie;
};

struct IEnumConnections : IUnknown {
  virtual HRESULT Next(ULONG count, CONNECTDATA* connections, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnections** clone) = 0;
};

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  // The cookie is what Unadvise needs to end the connection. Until then the connection point
  // normally holds a reference to the sink, which can keep both sides alive.
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IEnumConnectionPoints : IUnknown {
  virtual HRESULT Next(ULONG count, IConnectionPoint** points, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnectionPoints** clone) = 0;
};

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

struct IEnumGUID : IUnknown {
  virtual HRESULT Next(ULONG count, GUID* guids, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumGUID** clone) = 0;
};

using IEnumCLSID = IEnumGUID;
using IEnumCATID = IEnumGUID;

/// Only the methods in use: categories have no descriptions here, and classes require none.
struct ICatRegister : IUnknown {
  virtual HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* categories) = 0;
  virtual HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* categories) = 0;
};

/// A class belongs when it implements any of the given categories; a count of -1 matches every class.
struct ICatInformation : IUnknown {
  // The counts are unsigned, so -1 arrives as the largest ULONG and must be recognised before the
  // array is read.
  virtual HRESULT EnumClassesOfCategories(ULONG implemented_count, const CATID* implemented, ULONG required_count,
                                          const CATID* required, IEnumGUID** classes) = 0;
  virtual HRESULT IsClassOfCategories(REFCLSID clsid, ULONG implemented_count, const CATID* implemented,
                                      ULONG required_count, const CATID* required) = 0;
  virtual HRESULT EnumImplCategoriesOfClass(REFCLSID clsid, IEnumGUID** categories) = 0;
};

// CoInitializeEx looks only at the bit of value 2: a model of 6 counts as apartment-threaded, 4 as
// multithreaded.
enum COINIT { COINIT_MULTITHREADED = 0, COINIT_APARTMENTTHREADED = 2 };
enum REGCLS { REGCLS_SINGLEUSE = 0, REGCLS_MULTIPLEUSE = 1, REGCLS_MULTI_SEPARATE = 2 };

// Activation through a class object requires this bit and otherwise reports REGDB_E_CLASSNOTREG.
// CLSCTX_ALL contains it, as 23 is odd.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 4;
inline constexpr DWORD CLSCTX_ALL = 23;

extern "C" {

PLATFORM_API HRESULT CoInitialize(void* reserved);
// Every call that succeeds, S_FALSE included, needs its own CoUninitialize. RPC_E_CHANGED_MODE
// adds no entry and must not be balanced.
PLATFORM_API HRESULT CoInitializeEx(void* reserved, DWORD model);
// The last exit from an apartment also revokes the class objects registered in it; the
// multithreaded one ends when its last thread leaves.
PLATFORM_API void CoUninitialize();

/// Looks among the registered class objects, then loads the library that the class's InprocServer32 key names.
PLATFORM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* server, REFIID iid, void** object);
// Fails with CO_E_NOTINITIALIZED when the calling thread is in no apartment. `*object` is set to
// null before anything else can fail.
PLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
/// The class object serves every thread, where Windows offers it only to the apartment that registered it.
PLATFORM_API HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags,
                                           DWORD* cookie);
// Works only from the apartment that registered the class object; from another one it returns
// RPC_E_WRONG_THREAD.
PLATFORM_API HRESULT CoRevokeClassObject(DWORD cookie);
// Lets go of a library only if its DllCanUnloadNow returns S_OK and no activation has begun in it
// meanwhile.
PLATFORM_API void CoFreeUnusedLibraries();

// These three wrap malloc, realloc and free, so freeing null does nothing.
PLATFORM_API void* CoTaskMemAlloc(SIZE_T size);
PLATFORM_API void* CoTaskMemRealloc(void* memory, SIZE_T size);
PLATFORM_API void CoTaskMemFree(void* memory);

PLATFORM_API HRESULT CoCreateGuid(GUID* guid);
PLATFORM_API int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);
// The text is allocated for the caller, who frees it with CoTaskMemFree.
PLATFORM_API HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
PLATFORM_API HRESULT StringFromIID(REFIID iid, LPOLESTR* text);
/// Takes a ProgID too.
PLATFORM_API HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
PLATFORM_API HRESULT IIDFromString(LPCOLESTR text, IID* iid);
PLATFORM_API HRESULT CLSIDFromProgID(LPCOLESTR prog_id, CLSID* clsid);
PLATFORM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* prog_id);

}  // extern "C"
