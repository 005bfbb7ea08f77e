// Interfaces that objects of every kind may answer.
#pragma once

#include "plotra/com.h"

/// The version of the host's document. It selects the stream version that each class writes.
enum quorTelvarVersion : LONG {
  quorTelvarVersion0,
  quorTelvarVersion1,
  quorTelvarVersion2,
  quorTelvarVersion3,
  quorTelvarVersion4,
  quorTelvarVersion5,
  quorTelvarVersion6,
  quorTelvarVersionCurrent = quorTelvarVersion6,
};

/// Answered by a stream that belongs to a document. A stream without it counts as the current version.
struct COM_INTERFACE(IDocumentStream, IUnknown, "5B0E7F3C-6D21-4A8E-9C47-1F83A2D5E690") {
  virtual HRESULT get_DocumentVersion(quorTelvarVersion* version) = 0;
};

/// Tells whether an object can be saved in a document of a given version.
struct COM_INTERFACE(IDocumentVersionSupport, IUnknown, "C9E7A782-3DDC-411F-8A66-908C579F123D") {
  virtual HRESULT IsSupportedAtVersion(quorTelvarVersion version, VARIANT_BOOL* supported) = 0;
  /// An object to save in this one's place, or null. Some classes leave `substitute` unwritten.
  virtual HRESULT ConvertToSupportedObject(quorTelvarVersion version, IUnknown** substitute) = 0;
};

/// The same question under a second IID. No class of the library offers a substitute through it.
struct COM_INTERFACE(IDocumentVersionSupportGEN, IUnknown, "BB75DA81-8DFE-4122-A9C2-86F07C539AD5") {
  virtual HRESULT IsSupportedAtVersion(quorTelvarVersion version, VARIANT_BOOL* supported) = 0;
  virtual HRESULT ConvertToSupportedObject(quorTelvarVersion version, IUnknown** substitute) = 0;
};

struct COM_INTERFACE(IClone, IUnknown, "9BFF8AEB-E415-11D0-943C-080009EEBECB") {
  /// A deep copy.
  virtual HRESULT Clone(IClone** copy) = 0;
  /// Takes over the state of `source`, which must be of the same class.
  virtual HRESULT Assign(IClone* source) = 0;
  virtual HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) = 0;
  /// Compares COM identity. S_FALSE when `other` is another object.
  virtual HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) = 0;
};

/// Answered by every object. Each request makes a new tear-off, which belongs to the object itself even when that is
/// aggregated.
struct COM_INTERFACE(IClassID, IUnknown, "9F9650F1-5F49-4041-BA0F-D10BAFF1D7BC") {
  virtual HRESULT GetClassID(CLSID* class_id) = 0;
  /// The registered, versioned ProgID.
  virtual HRESULT GetProgID(BSTR* prog_id) = 0;
};

/// Answered by the class factory of a class that has one instance for each thread.
struct COM_INTERFACE(ISingleton, IUnknown, "932AB930-A190-11D1-8467-0000F875B9C6") {
  /// Drops the calling thread's instance, unless a client still holds it.
  virtual HRESULT ReleaseSingleton() = 0;
};

/// Passes the events of a source on to a client, and keeps neither of them alive.
struct COM_INTERFACE(IConnectionHelper, IUnknown, "DD94E2FF-873B-11D3-9F69-00C04F6BC61A") {
  /// E_UNEXPECTED while connected, or when `source` has no connection points. E_NOINTERFACE unless the helper, the
  /// client and the source all know `events`.
  virtual HRESULT Connect(IUnknown* client, REFIID events, IUnknown* source) = 0;
  /// E_UNEXPECTED when not connected; E_POINTER when `source` is not the connected one.
  virtual HRESULT Disconnect(IUnknown* source) = 0;
  virtual HRESULT get_Source(IUnknown** source) = 0;
  /// Forgets the client. The helper stays advised, and drops the events.
  virtual HRESULT DetachClient() = 0;
};
