/*
 * Holds the Automation calls to the results that Windows gives: conversions between variant types,
 * copies, dates and safe arrays. The conversion tests run tables of cases through
 * VariantChangeTypeEx and compare results as text from Describe, which puts the type number before
 * the value so that a wrong type fails as well. The array tests follow index arithmetic, locking
 * and ownership by reading raw elements and reference counts.
 */
#include <cstring>
#include <string>
#include <vector>

#include "qvcore/variant.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

// Passed explicitly, so that the order of day and month, the decimal point and the words for true
// and false do not depend on the machine's settings.
constexpr LCID kAmericanEnglish = 0x409;

/// A value of a plain type, from the bits of `value`.
template <class T>
Variant Of(VARTYPE type, T value) {
  Variant result;
  result.vt = type;
  // The members of the union start at the same address, so copying to llVal also fills bVal,
  // fltVal or parray. T must not be larger than its eight bytes.
  std::memcpy(&result.llVal, &value, sizeof value);
  return result;
}

Variant Decimal(ULONGLONG digits, BYTE scale) {
  Variant result;
  result.decVal.Lo64 = digits;
  result.decVal.scale = scale;
  // A DECIMAL covers the whole VARIANT, and vt lies in its reserved first word, so setting the
  // type leaves digits and scale as they are. Decimal(12345, 3) is 12.345.
  result.vt = VT_DECIMAL;
  return result;
}

std::string Describe(const VARIANT& value) {
  const std::string type = std::to_string(value.vt) + ": ";
  switch (value.vt) {
    case VT_BSTR: return type + ToUtf8(value.bstrVal);
    case VT_UI1: return type + std::to_string(value.bVal);
    case VT_I2:
    // A true VARIANT_BOOL shows as -1, so a 1 in its place would be noticed.
    case VT_BOOL: return type + std::to_string(value.iVal);
    case VT_I4:
    // An unsigned 0xFFFFFFFF also prints as -1. Both sides of a comparison are printed alike, and
    // the type number keeps VT_UI4 apart from VT_I4.
    case VT_UI4: return type + std::to_string(value.lVal);
    case VT_I8:
    case VT_CY: return type + std::to_string(value.llVal);
    case VT_R4: return type + std::to_string(value.fltVal);
    case VT_R8:
    // Nine decimals hide the noise of binary fractions, yet for a date they still resolve about a
    // ten-thousandth of a second.
    case VT_DATE: return type + ToUtf8(String::Format(L"%.9f", value.dblVal));
    // Digits and scale are shown apart, so 0.5 has to arrive as 5 with scale 1; 50 with scale 2
    // would fail.
    case VT_DECIMAL: return type + std::to_string(value.decVal.Lo64) + "e-" + std::to_string(value.decVal.scale);
    // Empty and null variants have no value, so their type is all there is to compare.
    default: return type;
  }
}

// Halves go to the even neighbour, also from text: 2.5 gives 2 and 3.5 gives 4, while "2.501"
// gives 3. Doubles are written with 15 significant digits, so 0.1 + 0.2 reads "0.3". A 64-bit
// integer must not pass through a double on its way to or from text: 9007199254740993 is 2^53 + 1,
// which a double cannot hold. Currency counts ten-thousandths, so 1.25 is 12500.
TEST(VariantConversion, GivesTheValuesThatWindowsGives) {
  // Dates count days from 30 December 1899, and the fraction runs forward from midnight even when
  // the number is negative: -1.25 is 6:00 AM on the 29th. In "31/12/99" no month can be 31, so the
  // day is taken to come first.
  const struct {
    Variant from;
    Variant to;
    USHORT flags = 0;
  } cases[] = {
      {Variant{}, Variant{0}},
      {Variant{}, Variant{L""}},
      {Variant{}, Variant::Null()},
      {Variant{2.5}, Variant{2}},
      {Variant{3.5}, Variant{4}},
      {Variant{-2.51}, Variant{-3}},
      {Variant{32767.4}, Variant{SHORT{32767}}},
      {Variant{-1}, Of(VT_UI4, 0xFFFFFFFF)},
      {Variant{true}, Variant{-1.0}},
      {Variant{true}, Of(VT_UI1, BYTE{255})},
      {Variant{0.25}, Variant{true}},
      {Variant{true}, Variant{L"-1"}},
      {Variant{false}, Variant{L"False"}, VARIANT_ALPHABOOL},
      {Variant{L"tRUE"}, Variant{true}},
      {Variant{L"0"}, Variant{false}},
      {Variant{-2147483647 - 1}, Variant{L"-2147483648"}},
      {Variant{9007199254740993LL}, Variant{L"9007199254740993"}},
      {Variant{L"9007199254740993"}, Variant{9007199254740993LL}},
      {Variant{0.1 + 0.2}, Variant{L"0.3"}},
      {Variant{1.0 / 3}, Variant{L"0.333333333333333"}},
      {Variant{-0.0}, Variant{L"0"}},
      {Variant{1e15}, Variant{L"1E+15"}},
      {Variant{123456789012345.0}, Variant{L"123456789012345"}},
      {Of(VT_R4, 0.1F), Variant{L"0.1"}},
      {Variant{L" +1,234.5 "}, Variant{1234.5}},
      {Variant{L"-1.5e3"}, Variant{-1500}},
      {Variant{L".5"}, Variant{0.5}},
      {Variant{L"2.5"}, Variant{2}},
      {Variant{L"2.501"}, Variant{3}},
      {Variant{1.25}, Of(VT_CY, 12500LL)},
      {Of(VT_CY, -500LL), Variant{L"-0.05"}},
      {Variant{L"12.345"}, Decimal(12345, 3)},
      {Variant{0.5}, Decimal(5, 1)},
      {Decimal(12345, 2), Variant{123.45}},
      {Variant::Date(36525), Variant{L"12/31/1999"}},
      {Variant::Date(36525.75), Variant{L"12/31/1999 6:00:00 PM"}},
      {Variant::Date(0.5), Variant{L"12:00:00 PM"}},
      {Variant::Date(-1.25), Variant{L"12/29/1899 6:00:00 AM"}},
      {Variant::Date(-109206), Variant{L"12/31/1600"}},
      {Variant::Date(36525.75), Variant{36526}},
      {Variant{L"12/31/1999 6:00 PM"}, Variant::Date(36525.75)},
      {Variant{L"1999-12-31 18:00:00"}, Variant::Date(36525.75)},
      {Variant{L"31/12/99"}, Variant::Date(36525)},
      {Variant{L"Dec 31, 1999"}, Variant::Date(36525)},
      {Variant{L"31 December 1999"}, Variant::Date(36525)},
      {Variant{L"12:00 AM"}, Variant::Date(0)},
  };
  for (const auto& [from, to, flags] : cases) {
    SCOPED_TRACE(Describe(from));
    // Source and target are the same variant, so the conversion must finish reading the old value
    // before it replaces it.
    Variant value{from};
    EXPECT_OK(VariantChangeTypeEx(&value, &value, kAmericanEnglish, flags, to.vt));
    EXPECT_EQ(Describe(value), Describe(to));
  }
}

// Several cases sit right at a limit: 32767.5 would round to 32768, one more than a SHORT holds,
// whereas 32767.4 fits in the table above. 1LL << 31 is one more than the largest LONG. 15 is a
// number that no variant type uses.
TEST(VariantConversion, RefusesWhatDoesNotFitAndLeavesTheTargetAlone) {
  const struct {
    Variant from;
    VARTYPE type;
    HRESULT result;
  } cases[] = {
      {Variant::Null(), VT_R8, DISP_E_TYPEMISMATCH},
      {Variant::Null(), VT_BSTR, DISP_E_TYPEMISMATCH},
      {Of(VT_ERROR, E_FAIL), VT_I4, DISP_E_TYPEMISMATCH},
      {Variant{L""}, VT_R8, DISP_E_TYPEMISMATCH},
      {Variant{L"12 monkeys"}, VT_I4, DISP_E_TYPEMISMATCH},
      {Variant{L"nan"}, VT_R8, DISP_E_TYPEMISMATCH},
      {Variant{L"maybe"}, VT_BOOL, DISP_E_TYPEMISMATCH},
      {Variant{L"2/30/1999"}, VT_DATE, DISP_E_TYPEMISMATCH},
      {Variant{L"25:00"}, VT_DATE, DISP_E_TYPEMISMATCH},
      {Variant{L"1e400"}, VT_R8, DISP_E_OVERFLOW},
      {Variant{L"2147483648"}, VT_I4, DISP_E_OVERFLOW},
      {Variant{32767.5}, VT_I2, DISP_E_OVERFLOW},
      {Variant{-1}, VT_UI1, DISP_E_OVERFLOW},
      {Variant{1LL << 31}, VT_I4, DISP_E_OVERFLOW},
      {Variant{1e39}, VT_R4, DISP_E_OVERFLOW},
      {Variant{1e300}, VT_I8, DISP_E_OVERFLOW},
      {Variant{3e6}, VT_DATE, DISP_E_OVERFLOW},
      {Variant{1}, 15, DISP_E_BADVARTYPE},
  };
  for (const auto& [from, type, result] : cases) {
    SCOPED_TRACE(Describe(from));
    // Holds a string beforehand, so a conversion that clears or overwrites its target before it
    // fails is caught.
    Variant target{L"kept"};
    EXPECT_HR(VariantChangeTypeEx(&target, &from, kAmericanEnglish, 0, type), result);
    EXPECT_EQ(Describe(target), Describe(Variant{L"kept"}));
  }
}

TEST(VariantCopy, FollowsReferencesAndKeepsEmbeddedZeros) {
  Variant text{std::wstring_view{L"a\0b", 3}};
  // Holds the address of the field in text, not a string of its own, so text has to stay unchanged
  // until the copy is made.
  const Variant reference = Of(VT_BYREF | VT_BSTR, &text.bstrVal);
  Variant copy;
  ASSERT_OK(VariantCopyInd(&copy, &reference));
  // The copy is examined only after its source is freed, which shows that it has its own string.
  text.Clear();
  ASSERT_EQ(copy.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(copy.bstrVal, SysStringLen(copy.bstrVal)), std::wstring(L"a\0b", 3));
}

TEST(VariantTime, RoundsToTheSecondAndKeepsToTheCalendar) {
  SYSTEMTIME time{};
  // 0.999999 of a day is 86399.91 seconds. Rounded up it ends 29 February 2000, and the carry has
  // to reach the month.
  ASSERT_TRUE(VariantTimeToSystemTime(36585.999999, &time));
  EXPECT_THAT((std::vector{time.wYear, time.wMonth, time.wDay, time.wHour, time.wSecond}),
              ElementsAre(2000, 3, 1, 0, 0));
  // 2958465 is 31 December 9999, the last day that a DATE can express.
  EXPECT_FALSE(VariantTimeToSystemTime(2958466, &time));

  // The third field is the day of the week. Noon on the 28th is two days before day 0 with half a
  // day added to the magnitude, hence -2.5 and not -1.5.
  time = {1899, 12, 0, 28, 12, 0, 0, 0};
  DATE date = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&time, &date));
  EXPECT_EQ(date, -2.5);
}

TEST(SafeArrayCalls, IndexWithinTheirBoundsWithTheFirstIndexFastest) {
  // Each bound is a count and a lowest index: the first dimension runs from 1 to 2, the second
  // from -1 to 1.
  SAFEARRAYBOUND bounds[] = {{2, 1}, {3, -1}};
  const Variant owner = Of(VT_ARRAY | VT_I4, SafeArrayCreate(VT_I4, 2, bounds));
  LONG bound = 0;
  EXPECT_OK(SafeArrayGetLBound(owner.parray, 2, &bound));
  EXPECT_EQ(bound, -1);
  EXPECT_OK(SafeArrayGetUBound(owner.parray, 1, &bound));
  EXPECT_EQ(bound, 2);
  EXPECT_HR(SafeArrayGetUBound(owner.parray, 3, &bound), DISP_E_BADINDEX);

  LONG value = 7;
  // The element lies at (2 - 1) + (0 - -1) * 2 = 3 in memory, where the 7 turns up below.
  LONG inside[] = {2, 0};
  LONG outside[] = {3, 0};
  EXPECT_OK(SafeArrayPutElement(owner.parray, inside, &value));
  EXPECT_HR(SafeArrayPutElement(owner.parray, outside, &value), DISP_E_BADINDEX);

  LONG* data = nullptr;
  ASSERT_OK(SafeArrayAccessData(owner.parray, reinterpret_cast<void**>(&data)));
  EXPECT_THAT(std::vector(data, data + 6), ElementsAre(0, 0, 0, 7, 0, 0));
  // Access to the data locks the array, and a locked array cannot be destroyed. After the one
  // matching release, a further unlock is an error.
  EXPECT_HR(SafeArrayDestroy(owner.parray), DISP_E_ARRAYISLOCKED);
  EXPECT_OK(SafeArrayUnaccessData(owner.parray));
  EXPECT_HR(SafeArrayUnlock(owner.parray), E_UNEXPECTED);
}

TEST(SafeArrayCalls, OwnTheirElementsAndCopyThemDeeply) {
  const auto stream = Make<TestStream>();
  IUnknown* object = static_cast<IStream*>(stream.Get());
  Variant original = Of(VT_ARRAY | VT_VARIANT, SafeArrayCreateVector(VT_VARIANT, 0, 2));
  Variant elements[] = {Variant{L"text"}, Variant{object}};
  for (LONG index = 0; index < 2; ++index) {
    ASSERT_OK(SafeArrayPutElement(original.parray, &index, &elements[index]));
    // The array took a copy of the string and its own reference to the object, so the source can
    // be cleared at once.
    elements[index].Clear();
  }
  Variant copy{original};
  original.Clear();

  LONG first = 0;
  Variant element;
  ASSERT_OK(SafeArrayGetElement(copy.parray, &first, &element));
  EXPECT_STREQ(element.bstrVal, L"text");
  // The three are stream, the element in copy and this call itself. A copy that shared the
  // reference of the cleared original would give less.
  EXPECT_EQ(object->AddRef(), 3U);
  copy.Clear();
  EXPECT_EQ(object->Release(), 1U);
}

}  // namespace
}  // namespace quor::test
