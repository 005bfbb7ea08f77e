#pragma once

#include "plotra/com.h"

/// A record in which a host describes one relate or join. The library only stores it. A text getter answers S_FALSE
/// when its text is empty.
struct COM_INTERFACE(IRelJoinInfoItem, IUnknown, "4083D4AA-097B-423D-A142-0D10F3A454F9") {
  /// Also empties text 16 and zeroes the short value; text 15 stays. Only VARIANT_TRUE itself sets the flag.
  virtual HRESULT Init(const wchar_t* text1, const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                       const wchar_t* text5, const wchar_t* text6, const wchar_t* text7, const wchar_t* text8,
                       const wchar_t* text9, const wchar_t* text10, const wchar_t* text11, const wchar_t* text12,
                       const wchar_t* text13, const wchar_t* text14, LONG number, VARIANT_BOOL flag) = 0;
  virtual HRESULT get_Text13(BSTR* text) = 0;
  virtual HRESULT get_Text2(BSTR* text) = 0;
  virtual HRESULT get_Text1(BSTR* text) = 0;
  virtual HRESULT get_Text3(BSTR* text) = 0;
  virtual HRESULT get_Text4(BSTR* text) = 0;
  virtual HRESULT get_Text5(BSTR* text) = 0;
  virtual HRESULT get_Text6(BSTR* text) = 0;
  virtual HRESULT get_Text7(BSTR* text) = 0;
  virtual HRESULT get_Text8(BSTR* text) = 0;
  virtual HRESULT get_Text9(BSTR* text) = 0;
  virtual HRESULT get_Text10(BSTR* text) = 0;
  virtual HRESULT get_Text11(BSTR* text) = 0;
  virtual HRESULT get_Text12(BSTR* text) = 0;
  virtual HRESULT get_Text15(BSTR* text) = 0;
  virtual HRESULT put_Text15(const wchar_t* text) = 0;
  virtual HRESULT get_Text14(BSTR* text) = 0;
  virtual HRESULT get_Number(LONG* number) = 0;
  virtual HRESULT get_Flag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT ClearText14() = 0;
  virtual HRESULT get_Text16(BSTR* text) = 0;
  virtual HRESULT put_Text16(const wchar_t* text) = 0;
  virtual HRESULT put_ShortValue(USHORT value) = 0;
  virtual HRESULT get_ShortValue(USHORT* value) = 0;
};
