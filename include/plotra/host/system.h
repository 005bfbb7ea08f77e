// The host's general-purpose objects: arrays, UIDs, property sets, time values, timers, streams and prompts.
#pragma once

#include "plotra/com.h"
#include "plotra/host/field_info.h"

/// An ordered list of objects. An index outside the list answers E_INVALIDARG.
struct COM_INTERFACE(IArray, IUnknown, "AAFB54D9-AAF8-11D2-87F3-0000F8751720") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, IUnknown** element) = 0;
  virtual HRESULT Add(IUnknown* element) = 0;
  /// `index` may equal the count, which appends.
  virtual HRESULT Insert(LONG index, IUnknown* element) = 0;
  virtual HRESULT Remove(LONG index) = 0;
  virtual HRESULT RemoveAll() = 0;
};

COM_CLASS(Array, "8F2B6061-AB00-11D2-87F4-0000F8751720");

/// An ordered list of texts. An index outside the list answers E_INVALIDARG.
struct COM_INTERFACE(IStringArray, IUnknown, "206216C9-7253-4A4D-92DD-60329FD9D792") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, BSTR* element) = 0;
  virtual HRESULT RemoveAll() = 0;
  virtual HRESULT Add(BSTR element) = 0;
};

COM_CLASS(StringArray, "A7F92065-36CE-47B6-A463-4763DA947CC2");

/// An ordered list of numbers: class breaks, or the value source of a table histogram.
struct COM_INTERFACE(IDoubleArray, IUnknown, "A27AFAF2-C27B-4CF3-9526-A485015575F3") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT RemoveAll() = 0;
  virtual HRESULT Add(double element) = 0;
  virtual HRESULT get_Element(LONG index, double* element) = 0;
};

COM_CLASS(DoubleArray, "EC22DE20-A2E8-421F-8EE5-E74D4DD3F094");

/// An ordered list of 32-bit integers.
struct COM_INTERFACE(IIntegerList, IUnknown, "54F9FFB6-E91F-11D2-9F81-00C04F8ECE27") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, LONG* element) = 0;
  virtual HRESULT RemoveAll() = 0;
  virtual HRESULT Add(LONG element) = 0;
};

COM_CLASS(IntegerList, "98BFB808-E91F-11D2-9F81-00C04F8ECE27");

/// An ordered list of object IDs, such as those of the features whose attachments are wanted.
struct COM_INTERFACE(IObjectIDArray, IUnknown, "0AC34DFD-1B24-4EC5-9B38-0E09444B33C4") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, ObjectID* element) = 0;
  virtual HRESULT RemoveAll() = 0;
  virtual HRESULT Add(ObjectID element) = 0;
};

COM_CLASS(ObjectIDArray, "18A3AE3A-11A8-4C27-BAC9-7411312AD6E0");

/// The IDs of a layer's definition selection, in the order added, kept while the layer has no feature class.
struct COM_INTERFACE(IIDList, IUnknown, "D79BDAF1-CAA8-11D2-B2BE-0000F878229E") {
  virtual HRESULT Add(ObjectID element) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, ObjectID* element) = 0;
  virtual HRESULT RemoveAll() = 0;
};

COM_CLASS(IDList, "D79BDAF0-CAA8-11D2-B2BE-0000F878229E");

/// A class ID as an object. Its class also answers IUIDValue, IClone and IPersistStream.
struct COM_INTERFACE(IUID, IUnknown, "1714D59B-FB22-11D1-94A2-080009EEBECB") {
  /// The class ID in registry form, as a VT_BSTR.
  virtual HRESULT get_Value(VARIANT* value) = 0;
  /// Takes a VT_BSTR holding a class ID in registry form, with its braces; anything else answers E_INVALIDARG.
  virtual HRESULT put_Value(VARIANT value) = 0;
  /// True when both hold the same class ID and subtype; false for a null `other`.
  virtual HRESULT Compare(IUID* other, VARIANT_BOOL* equal) = 0;
};

/// The binary form of a UID.
struct COM_INTERFACE(IUIDValue, IUnknown, "3B916CDD-E139-11D2-9F38-00C04F6BC61A") {
  virtual HRESULT SetGuid(const GUID* guid, LONG subtype) = 0;
  /// `subtype` may be null.
  virtual HRESULT GetGuid(GUID* guid, LONG* subtype) = 0;
};

COM_CLASS(UID, "78FF7FA1-FB2F-11D1-94A2-080009EEBECB");

/// Named values in the order first set. Names are compared without regard to case. Its class clones and persists.
struct COM_INTERFACE(IPropertySet, IUnknown, "F0BA6ABC-8E9F-11D0-B4AB-0000F8037368") {
  virtual HRESULT get_Count(LONG* count) = 0;
  /// An unknown name answers E_INVALIDARG and VT_EMPTY.
  virtual HRESULT GetProperty(BSTR name, VARIANT* value) = 0;
  /// Two parallel arrays with lower bound 0: `names` is VT_ARRAY | VT_BSTR, `values` is VT_ARRAY | VT_VARIANT.
  virtual HRESULT GetAllProperties(VARIANT* names, VARIANT* values) = 0;
  /// A name that is already there keeps its place and takes the new value.
  virtual HRESULT SetProperty(BSTR name, VARIANT value) = 0;
  /// S_FALSE when the set does not hold `name`.
  virtual HRESULT RemoveProperty(BSTR name) = 0;
};

COM_CLASS(PropertySet, "588E5A11-D09B-11D1-AA7C-00C04FA33A15");

/// A span of time with both ends included. An instant starts and ends at the same time. Answers IClone.
struct COM_INTERFACE(ITimeValue, IUnknown, "4CE86E17-E819-4C72-BD98-E55AE59B0317") {
  virtual HRESULT get_StartTime(DATE* start) = 0;
  virtual HRESULT get_EndTime(DATE* end) = 0;
};

/// A time value that can be changed. Its class clones and persists.
struct COM_INTERFACE(ITimeExtent, ITimeValue, "BD724B95-018F-4367-9883-9560D92293A7") {
  /// E_INVALIDARG when `end` lies before `start`.
  virtual HRESULT SetExtent(DATE start, DATE end) = 0;
};

COM_CLASS(TimeExtent, "A972BCBB-949B-49B6-9584-D89CCC67E9A9");

/// The time zone in which a table states its times. Its class clones and persists.
struct COM_INTERFACE(ITimeReference, IUnknown, "F6CBA4A3-BC48-47BC-9F15-2A561B9E6C71") {
  /// The minutes by which the table's clock is ahead of the display's.
  virtual HRESULT get_OffsetMinutes(LONG* minutes) = 0;
  virtual HRESULT put_OffsetMinutes(LONG minutes) = 0;
};

COM_CLASS(TimeReference, "4DEB265E-9824-4F9F-AC4A-241BE54A8267");

/// A clock that runs from its creation. Its class also answers IDrawTimer.
struct COM_INTERFACE(IStopwatch, IUnknown, "095AD80D-6326-4919-9C62-17E2025F48FC") {
  /// The time on the clock, pauses left out.
  virtual HRESULT get_ElapsedSeconds(double* seconds) = 0;
};

/// Any number of timers on one stopwatch.
struct COM_INTERFACE(IDrawTimer, IUnknown, "CCB4375E-6C0D-408B-9CF1-C512F5512CC3") {
  /// Holds every timer until `Resume`.
  virtual HRESULT Pause() = 0;
  virtual HRESULT Resume() = 0;
  /// `handle` is never negative.
  virtual HRESULT StartTimer(LONG* handle) = 0;
  /// Stops the timer and answers its time. The handle is then spent: an unknown one answers E_INVALIDARG.
  virtual HRESULT ReadTimer(LONG handle, double* seconds) = 0;
};

COM_CLASS(Stopwatch, "43427EAC-5D96-4E19-9029-25DFD7D2D860");

/// Event connectors. Each answers IConnectionHelper for the one outgoing interface in its name.
COM_CLASS(WorkspaceEventsConnector, "1CE23CAB-8FC6-4116-B9F0-D921988E3A3A");
COM_CLASS(SchemaEventsConnector, "0E66A40F-9087-11D3-9F50-00C04F6BC979");
COM_CLASS(LayerEventsConnector, "D9AF98BD-916F-11D3-9F50-00C04F6BC979");

/// A block of bytes in memory. Its class also answers IStream over the same bytes.
struct COM_INTERFACE(IRecordHolder, IUnknown, "BC92995F-E736-11D0-9A93-080009EC734B") {
  /// Replaces the bytes by a copy of `bytes` and rewinds the stream.
  virtual HRESULT ImportFromMemory(const BYTE* bytes, LONG size) = 0;
  /// The holder's own bytes, valid until it is next written or released.
  virtual HRESULT GetBuffer(const BYTE** bytes, LONG* size) = 0;
};

COM_CLASS(RecordHolder, "BC929960-E736-11D0-9A93-080009EC734B");

/// Reads and writes the persisted objects of a document, such as the "Layer" stream of a layer file.
struct COM_INTERFACE(IObjectStream, IUnknown, "18A45BA7-1266-11D1-86AD-0000F8751720") {
  /// Attaches the stream that the two calls below use; without one they answer E_UNEXPECTED.
  virtual HRESULT putref_Stream(IStream* stream) = 0;
  virtual HRESULT SaveObject(IUnknown* object) = 0;
  /// Loads the next object, which must answer `iid`. A stored null answers S_OK and null.
  virtual HRESULT LoadObject(REFIID iid, IUnknown* outer, IUnknown** object) = 0;
};

COM_CLASS(ObjectStream, "043731D0-A7CF-11D1-8BD1-080009EE4E41");

/// Whether the library may ask the user a question, and over which window. All instances share one setting.
struct COM_INTERFACE(IHostPrompt, IUnknown, "5CE0F868-20F0-44F1-8CEE-A5AE711CB214") {
  /// False until the host allows it.
  virtual HRESULT get_PromptAllowed(VARIANT_BOOL* allowed) = 0;
  virtual HRESULT put_PromptAllowed(VARIANT_BOOL allowed) = 0;
  virtual HRESULT get_WindowHandle(OLE_HANDLE* window) = 0;
  virtual HRESULT put_WindowHandle(OLE_HANDLE window) = 0;
};

COM_CLASS(HostPrompt, "38390F13-6CF0-48DD-98A5-E7B68C5FEE8C");
