#pragma once
// The standard font object. It answers IFont, IFontDisp and IPersistStream.

#include "platform/posix/automation.h"
#include "platform/posix/gdi.h"

inline constexpr IID IID_IFont = quor::posix::MakeGuid(0xBEF6E002, 0xA874, 0x101A, 0x8BBA'00AA00300CAB);
inline constexpr IID IID_IFontDisp = quor::posix::MakeGuid(0xBEF6E003, 0xA874, 0x101A, 0x8BBA'00AA00300CAB);
inline constexpr CLSID CLSID_StdFont = quor::posix::MakeGuid(0x0BE35203, 0x8F91, 0x11CE, 0x9DE3'00AA004BB851);

struct FONTDESC {
  UINT cbSizeofstruct;
  LPOLESTR lpstrName;
  CY cySize;
  SHORT sWeight;
  SHORT sCharset;
  BOOL fItalic;
  BOOL fUnderline;
  BOOL fStrikethrough;
};

/// Only the methods in use. The size is in points.
struct IFont : IUnknown {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Size(CY* size) = 0;
  virtual HRESULT put_Size(CY size) = 0;
  virtual HRESULT get_Bold(BOOL* bold) = 0;
  virtual HRESULT put_Bold(BOOL bold) = 0;
  virtual HRESULT get_Italic(BOOL* italic) = 0;
  virtual HRESULT put_Italic(BOOL italic) = 0;
  virtual HRESULT get_Underline(BOOL* underline) = 0;
  virtual HRESULT put_Underline(BOOL underline) = 0;
  virtual HRESULT get_Strikethrough(BOOL* strikethrough) = 0;
  virtual HRESULT put_Strikethrough(BOOL strikethrough) = 0;
  virtual HRESULT get_Weight(SHORT* weight) = 0;
  virtual HRESULT put_Weight(SHORT weight) = 0;
  virtual HRESULT get_Charset(SHORT* charset) = 0;
  virtual HRESULT put_Charset(SHORT charset) = 0;
  /// The font object owns the handle, which lasts until a property changes.
  virtual HRESULT get_hFont(HFONT* font) = 0;
  virtual HRESULT Clone(IFont** clone) = 0;
  /// S_OK when equal, else S_FALSE.
  virtual HRESULT IsEqual(IFont* other) = 0;
  /// So many logical units span so many hundredths of a millimetre.
  virtual HRESULT SetRatio(LONG logical, LONG himetric) = 0;
};

/// Here a font has no late-bound members: ask it for IFont.
struct IFontDisp : IDispatch {};

extern "C" PLATFORM_API HRESULT OleCreateFontIndirect(FONTDESC* description, REFIID iid, void** font);
