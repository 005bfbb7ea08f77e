// The names in the XML of the renderers and their records.
#pragma once

namespace quor::plotra {

// Types
inline constexpr const wchar_t* c_bstr_xml_SimpleRenderer = L"SimpleRenderer";
// Code refers to the constant, but its text is what stands in the XML. Changing a text changes the
// format, and documents written with the former name would no longer match.
inline constexpr const wchar_t* c_bstr_xml_UniqueValueRenderer = L"UniqueValueRenderer";
inline constexpr const wchar_t* c_bstr_xml_UniqueValueInfo = L"UniqueValueInfo";
inline constexpr const wchar_t* c_bstr_xml_ClassBreaksRenderer = L"ClassBreaksRenderer";
inline constexpr const wchar_t* c_bstr_xml_ClassBreakInfo = L"ClassBreakInfo";
// XMLObjectArray builds the type name of an array as "ArrayOf" followed by its element name. For
// elements named UniqueValueInfo that gives exactly this text, so the two names have to change
// together.
inline constexpr const wchar_t* c_bstr_xml_ArrayOfUniqueValueInfo = L"ArrayOfUniqueValueInfo";
// The same rule ties this name to ClassBreakInfo.
inline constexpr const wchar_t* c_bstr_xml_ArrayOfClassBreakInfo = L"ArrayOfClassBreakInfo";

// Elements
inline constexpr const wchar_t* c_bstr_xml_BackgroundSymbol = L"BackgroundSymbol";
// Differs by one letter from the type name ClassBreakInfo, and a mix-up would still compile.
inline constexpr const wchar_t* c_bstr_xml_ClassBreakInfos = L"ClassBreakInfos";
inline constexpr const wchar_t* c_bstr_xml_ClassMaximumValue = L"ClassMaximumValue";
// A different tag from MinimumValue below; neither can stand in for the other.
inline constexpr const wchar_t* c_bstr_xml_ClassMinimumValue = L"ClassMinimumValue";
inline constexpr const wchar_t* c_bstr_xml_Count = L"Count";
inline constexpr const wchar_t* c_bstr_xml_DefaultLabel = L"DefaultLabel";
inline constexpr const wchar_t* c_bstr_xml_DefaultSymbol = L"DefaultSymbol";
inline constexpr const wchar_t* c_bstr_xml_Description = L"Description";
// Field without a number is a name of its own, not a short form of Field1.
inline constexpr const wchar_t* c_bstr_xml_Field = L"Field";
inline constexpr const wchar_t* c_bstr_xml_Field1 = L"Field1";
inline constexpr const wchar_t* c_bstr_xml_Field2 = L"Field2";
inline constexpr const wchar_t* c_bstr_xml_Field3 = L"Field3";
inline constexpr const wchar_t* c_bstr_xml_FieldDelimiter = L"FieldDelimiter";
inline constexpr const wchar_t* c_bstr_xml_Label = L"Label";
inline constexpr const wchar_t* c_bstr_xml_MinimumValue = L"MinimumValue";
inline constexpr const wchar_t* c_bstr_xml_NormalizationField = L"NormalizationField";
inline constexpr const wchar_t* c_bstr_xml_NormalizationTotal = L"NormalizationTotal";
inline constexpr const wchar_t* c_bstr_xml_NormalizationType = L"NormalizationType";
inline constexpr const wchar_t* c_bstr_xml_RotationField = L"RotationField";
inline constexpr const wchar_t* c_bstr_xml_RotationType = L"RotationType";
inline constexpr const wchar_t* c_bstr_xml_Symbol = L"Symbol";
inline constexpr const wchar_t* c_bstr_xml_TransparencyField = L"TransparencyField";
// The plural is an element name, whereas ArrayOfUniqueValueInfo above is a type name.
inline constexpr const wchar_t* c_bstr_xml_UniqueValueInfos = L"UniqueValueInfos";
inline constexpr const wchar_t* c_bstr_xml_Value = L"Value";

}  // namespace quor::plotra
