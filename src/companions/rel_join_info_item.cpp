#include "companions/rel_join_info_item.h"

namespace quor::plotra {

HRESULT RelJoinInfoItem::Init(const wchar_t* text1, const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                              const wchar_t* text5, const wchar_t* text6, const wchar_t* text7, const wchar_t* text8,
                              const wchar_t* text9, const wchar_t* text10, const wchar_t* text11, const wchar_t* text12,
                              const wchar_t* text13, const wchar_t* text14, LONG number, VARIANT_BOOL flag) try {
  texts_ = {text1, text2,  text3,  text4,  text5,  text6,  text7,    text8,
            text9, text10, text11, text12, text13, text14, Text(15), L""};
  number_ = number;
  flag_ = flag == VARIANT_TRUE;
  short_value_ = 0;
  return S_OK;
}
CATCH_RETURN()

HRESULT RelJoinInfoItem::AnswerText(size_t number, BSTR* text) {
  RETURN_IF_FAILED(Answer(text, Text(number)));
  return Text(number).empty() ? S_FALSE : S_OK;
}

}  // namespace quor::plotra
