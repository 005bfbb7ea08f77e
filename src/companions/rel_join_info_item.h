#pragma once

#include <array>

#include "plotra/class_ids.h"
#include "plotra/rel_join_info.h"
#include "qvcore/object.h"

namespace quor::plotra {

class RelJoinInfoItem final : public Object<RelJoinInfoItem, IRelJoinInfoItem> {
 public:
  static constexpr CLSID kClassID = CLSID_RelJoinInfoItem;
  static constexpr const wchar_t* kClassName = L"RelJoinInfoItem";

  // IRelJoinInfoItem
  HRESULT Init(const wchar_t* text1, const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
               const wchar_t* text5, const wchar_t* text6, const wchar_t* text7, const wchar_t* text8,
               const wchar_t* text9, const wchar_t* text10, const wchar_t* text11, const wchar_t* text12,
               const wchar_t* text13, const wchar_t* text14, LONG number, VARIANT_BOOL flag) override;
  HRESULT get_Text1(BSTR* text) override { return AnswerText(1, text); }
  HRESULT get_Text2(BSTR* text) override { return AnswerText(2, text); }
  HRESULT get_Text3(BSTR* text) override { return AnswerText(3, text); }
  HRESULT get_Text4(BSTR* text) override { return AnswerText(4, text); }
  HRESULT get_Text5(BSTR* text) override { return AnswerText(5, text); }
  HRESULT get_Text6(BSTR* text) override { return AnswerText(6, text); }
  HRESULT get_Text7(BSTR* text) override { return AnswerText(7, text); }
  HRESULT get_Text8(BSTR* text) override { return AnswerText(8, text); }
  HRESULT get_Text9(BSTR* text) override { return AnswerText(9, text); }
  HRESULT get_Text10(BSTR* text) override { return AnswerText(10, text); }
  HRESULT get_Text11(BSTR* text) override { return AnswerText(11, text); }
  HRESULT get_Text12(BSTR* text) override { return AnswerText(12, text); }
  HRESULT get_Text13(BSTR* text) override { return AnswerText(13, text); }
  HRESULT get_Text14(BSTR* text) override { return AnswerText(14, text); }
  HRESULT get_Text15(BSTR* text) override { return AnswerText(15, text); }
  HRESULT get_Text16(BSTR* text) override { return AnswerText(16, text); }
  HRESULT put_Text15(const wchar_t* text) override { return Store(Text(15), text); }
  HRESULT put_Text16(const wchar_t* text) override { return Store(Text(16), text); }
  HRESULT ClearText14() override { return Store(Text(14), L""); }
  HRESULT get_Number(LONG* number) override { return Answer(number, number_); }
  HRESULT get_Flag(VARIANT_BOOL* flag) override { return Answer(flag, flag_); }
  HRESULT put_ShortValue(USHORT value) override { return Store(short_value_, value); }
  HRESULT get_ShortValue(USHORT* value) override { return Answer(value, short_value_); }

 private:
  /// The texts are numbered from 1.
  String& Text(size_t number) { return texts_[number - 1]; }
  HRESULT AnswerText(size_t number, BSTR* text);

  std::array<String, 16> texts_;
  LONG number_ = 1;
  bool flag_ = false;
  USHORT short_value_ = 0;
};

}  // namespace quor::plotra
